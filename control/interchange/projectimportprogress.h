#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <cstdint>

namespace varo {

/*!
 * What a Microsoft Project import tells while it runs, phase by phase: the
 * import dialog shows it on its labels and progress bar. Every member does
 * nothing by default.
 */
class VARO_CHART_EXPORT ProjectImportProgress
{
public:
    virtual ~ProjectImportProgress();

    //! The project's calendar is read over \a days days.
    virtual void calendarStarted(int32_t days);
    //! The works are made from \a steps tasks and more.
    virtual void worksStarted(int32_t steps);
    //! One work is made from the task named \a name.
    virtual void workStarted(const QString &name);
    virtual void relationsStarted();
    //! Everything is read; the plan is being replaced.
    virtual void finished();
};

} // namespace varo
