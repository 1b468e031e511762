#pragma once

#include "varo_chart_export.h"

#include "document/plandocument.h"

#include <memory>

namespace varo {

class Database;

/*!
 * Makes a plan file the live database of a control for the length of one
 * command, and the control's working database live again when it ends,
 * whether the command ran through or raised. Routines that work on the live
 * database (settings, calendar, rulers, works) thus read or write the plan
 * file meanwhile. The working database stays open aside, with its works
 * cursor and what that remembers, and any transaction it has open.
 */
class VARO_CHART_EXPORT LivePlanFile
{
public:
    //! Makes \a file live; raises when it has no works table, the working database live again.
    LivePlanFile(PlanDocument &state, std::unique_ptr<Database> file);
    ~LivePlanFile();
    LivePlanFile(const LivePlanFile &) = delete;
    LivePlanFile &operator=(const LivePlanFile &) = delete;

private:
    void restoreWorkingDatabase() noexcept;

    PlanDocument &m_state;
    PlanDocument::LiveConnection m_working;
};

} // namespace varo
