#pragma once

#include "varo_chart_export.h"

#include <QString>

namespace varo {

/*!
 * A new plan file written beside the file it is to replace, under a
 * temporary name in the same folder, so that the old file stays whole until
 * the new one is complete. replaceTarget() flushes it to disk and renames it
 * over the target in one step; a staged file that never got there removes
 * itself, so a failed save leaves nothing behind.
 */
class VARO_CHART_EXPORT StagedPlanFile
{
public:
    //! Creates an empty database file beside \a target; raises when the folder takes no new file.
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
    QString m_target;
    QString m_path;
    bool m_replaced = false;
};

} // namespace varo
