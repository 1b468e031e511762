#pragma once

#include "varo_chart_export.h"

#include <QString>

struct sqlite3;

namespace varo {

/*!
 * A new plan file written beside the file it is to replace (the one a link
 * points to, where the target is a link), under a temporary name in the same
 * folder, so that the old file stays whole until the new one is complete.
 * replaceTarget() flushes it to disk and renames it over the target in one
 * step; a staged file that never got there removes itself, so a failed save
 * leaves nothing behind.
 *
 * A target that is no regular file (a FIFO, a device, a socket, a folder,
 * or a link to one), or beside which the journal or the write-ahead log is
 * one, is refused before anything opens it. A read-only target is refused. An existing target is taken with SQLite's
 * own exclusive lock from the start until it is replaced, so no other
 * program is writing it meanwhile; a target another program holds, or one
 * beside which a hot journal or a write-ahead log lies (what another program
 * wrote and SQLite would roll into the file, the new one once renamed), is
 * refused. Each staged file holds an advisory lock while its save runs:
 * staged files of the same target whose save was killed hold none, and are
 * removed; what is so named but no regular file of this user's is left
 * alone, unopened.
 */
class VARO_CHART_EXPORT StagedPlanFile
{
public:
    /*!
     * Creates an empty database file beside \a target; raises when the
     * folder takes no new file, or with a message naming the target when
     * another program holds it or left a journal beside it.
     */
    explicit StagedPlanFile(const QString &target);
    ~StagedPlanFile();
    StagedPlanFile(const StagedPlanFile &) = delete;
    StagedPlanFile &operator=(const StagedPlanFile &) = delete;

    //! The temporary file, to be written and closed before replaceTarget().
    const QString &path() const { return m_path; }
    /*!
     * Puts the staged file in the target's place, with the target's
     * permissions when there is one: a reader finds either the old file or
     * the new one, whole. Raises when the flush or the rename fails; the
     * target is then as it was.
     */
    void replaceTarget();

private:
    void refuseUnfitTarget() const;
    void removeLeftovers() const;
    void createStaged();
    void lockTarget();
    void unlockTarget() noexcept;

    QString m_target;
    QString m_path;
    //! Open on the staged file, holding its advisory lock.
    int m_staged = -1;
    //! A connection to the target holding its exclusive lock; null when there is no target.
    sqlite3 *m_lock = nullptr;
    bool m_replaced = false;
};

} // namespace varo
