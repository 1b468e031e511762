#pragma once

#include "varo_core_export.h"

#include <QIODevice>
#include <QString>
#include <memory>

namespace varo {

/*!
 * A file written in place of \a target whole or not at all, the way every
 * file the control writes is saved: into a new file beside it (beside the
 * file a link names, where the target is a link to one), forced to disk and
 * renamed over the old one only once complete, with the old one's
 * permissions. A new file that never got there removes itself.
 *
 * A target that is there but is no regular file (a FIFO, a device, a
 * socket, a folder, or a link to one) or is read-only is refused before
 * anything opens or writes it: the rename would put the file in place of a
 * device, and opening a FIFO waits for a reader for ever. Every failure is
 * told in the user's language, naming the target.
 */
class VARO_CORE_EXPORT FileReplacement
{
public:
    explicit FileReplacement(const QString &target);
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    //! Why \a target may not be written, told; empty when it may. A few stat() calls, nothing opened.
    static QString refusal(const QString &target);
    //! True when something is at \a path, a link followed, and it is no regular file.
    static bool isThereButNotRegular(const QString &path);
    //! The file \a target names: the one a link points to, so the rename replaces that file and not the link.
    static QString fileNamedBy(const QString &target);

    //! Creates the new file; false, with failure(), when the target is refused or its folder takes no new file.
    bool open();
    //! The new file, to be written after open(); a failed write is told by commit().
    QIODevice &device();
    //! The new file's name after open(), for a writer that opens it by name itself; what it writes there commit() cannot check.
    const QString &newFileName() const { return m_path; }
    //! Puts what was written in the target's place; false, with failure(), when it could not be: the target is then as it was.
    bool commit();
    //! Why open() or commit() failed, naming the target.
    const QString &failure() const { return m_failure; }

private:
    class Device;
    bool fail(const QString &what, int systemError);

    QString m_target;
    //! The file written: the one a link names.
    QString m_file;
    QString m_path;
    std::unique_ptr<Device> m_device;
    int m_fd = -1;
    bool m_committed = false;
    QString m_failure;
};

} // namespace varo
