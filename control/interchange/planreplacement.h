#pragma once

#include "varo_chart_export.h"

#include "store/plantakeover.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace varo {

class PlanDocument;
class RowsInTable;
class Transaction;

/*!
 * The works rows a replacement wrote into the emptied works table as it
 * read the works, in the transaction it began, which the replacement
 * commits; \a unlike names the works whose rows do not hold them as they
 * stand, or that have none.
 */
struct WorkRowsWritten
{
    Transaction &transaction;
    RowsInTable &rows;
    std::vector<int32_t> unlike;
};

/*!
 * Replaces the plan of \a state by \a read as a plan file read does
 * (TakeOverPlan): the works read are calculated and written into the
 * emptied works table in one transaction, and only then does the plan take
 * over the name and start, the id ceiling (never lowered), the calendar,
 * works, nodes and dummy works, and \a more what else the read brings. Of
 * what the file read last held besides the plan, what held works goes with
 * the works table emptied; the rest (other tables, settings, the other
 * charts' rulers) stays the file's, so a plan replaced by its own document
 * saves as it did. Reports once, when the plan is in place.
 *
 * With \a written, the works rows are those written as the works were
 * read: only those of the works it names and of those the calculation
 * changes are written again (all of them when that is most).
 *
 * Passes on a works table that cannot be written, leaving the plan, its
 * works table and its file as they were. A plan the calculation cannot
 * take is taken as read, after a warning.
 */
VARO_CHART_EXPORT void ReplacePlanWith(PlanDocument &state, const PlanReadAside &read,
                                       const std::function<void()> &more = {}, WorkRowsWritten *written = nullptr);

} // namespace varo
