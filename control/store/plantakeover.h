#pragma once

#include "varo_chart_export.h"

#include "model/ccalendar.h"
#include "model/cfworks.h"
#include "model/cnodes.h"
#include "model/cproject.h"
#include "model/ctasks.h"

#include <QString>
#include <functional>
#include <memory>

namespace varo {

class KeptFileContent;
class VbError;
class PlanDocument;
class Transaction;
class WorkRecordSink;

//! A whole plan read aside from the plan it is to replace, whatever it was read from.
struct PlanReadAside
{
    //! Name, start and id ceiling; the calculation fills in the rest.
    CProjectPtr project;
    CCalendarPtr calendar;
    //! Every work, each under its parent, siblings chained.
    CTasksPtr works;
    std::shared_ptr<CNodes> nodes;
    std::shared_ptr<CFworks> dummyWorks;
};

//! How the works read reach the works table, and what a replacement brings besides the plan read aside.
struct PlanTakeOver
{
    /*!
     * Readies the control's works table for the works read (emptied, or
     * holding the rows the read wrote) within \a transaction, marks in the
     * change set the works whose rows must be written, and gives the store
     * the calculation saves through.
     */
    std::function<std::shared_ptr<WorkRecordSink>()> readyWorks;
    //! The works table's transaction, committed once the works read are calculated and saved.
    Transaction &transaction;
    //! What the plan takes of the project read besides its name, start and id ceiling; before what the calculation gave it.
    std::function<void(CProject &)> project;
    //! What the plan file read last holds besides the plan once the plan is replaced.
    std::shared_ptr<const KeptFileContent> keptTables;
    //! What else the read brings, taken once the plan is.
    std::function<void()> more;
};

/*!
 * Runs \a calculation, one of a plan read or imported, and gives its result
 * (false when it refused the plan: a loop, no works). A plan it cannot take
 * (times past the last date, a calendar without a working day) raises the
 * VbError it raised with the message a plan file read tells: a bare
 * standard description ("溢出") as times out of the date range. Database
 * failures are raised as they are.
 */
VARO_CHART_EXPORT bool CalculateOrRefuse(const std::function<bool()> &calculation);

/*!
 * Replaces the plan of \a state by \a read, whatever it was read from (a
 * plan file, an XML document, a Microsoft Project file): the works read are
 * calculated and saved into the works table in one transaction, and only
 * then does the plan take over the name and start, the id ceiling (never
 * lowered), what else \a how takes of the project, what the calculation gave
 * it, the calendar, works, nodes and dummy works, the kept tables of \a how,
 * and what more the read brings. Reports once, when the plan is in place;
 * the calculation's messages wait until then too.
 *
 * Passes on a works table that cannot be written, leaving the plan, its
 * change set, its works table and its file as they were, and of the
 * messages only the failure told; so does a plan the calculation cannot take
 * (times past the last date). A plan the calculation refuses (a loop) is
 * taken as read, after a warning.
 */
VARO_CHART_EXPORT void TakeOverPlan(PlanDocument &state, const PlanReadAside &read, const PlanTakeOver &how);

/*!
 * What the user is told of a plan the calculation could not take, for the
 * \a error it raised: "进度计划不能计算：" and why, a bare error (overflow)
 * said to be times beyond the date range.
 */
VARO_CHART_EXPORT QString CalculationRefusal(const VbError &error);

} // namespace varo
