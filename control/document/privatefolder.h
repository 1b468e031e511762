#pragma once

#include <QString>

namespace varo {

/*!
 * A control's private working folder: "varo-XXXXXX" in the temporary
 * folder, mode 0700, made on construction and removed with everything in
 * it on destruction.
 *
 * The folder holds a file "owner" that its control keeps locked (flock)
 * while it lives; the lock is the system's and ends with the process, so a
 * folder whose owner can be locked belongs to a control that was killed or
 * crashed and never removed it. removeAbandoned() removes those, and only
 * those: a folder of a live control, in this process or another, of
 * another user, or of anything else named alike is left alone.
 */
class PrivateFolder
{
public:
    //! Makes the folder; raises when the temporary folder takes none.
    PrivateFolder();
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;

    const QString &path() const { return m_path; }

    //! Removes the private folders in the temporary folder whose control has gone without removing its own.
    static void removeAbandoned();

private:
    void remove() noexcept;

    QString m_path;
    //! Open on the folder's "owner", holding its lock.
    int m_owner = -1;
};

} // namespace varo
