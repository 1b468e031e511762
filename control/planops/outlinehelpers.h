#pragma once

#include "varo_chart_export.h"

#include "model/ctask.h"

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

namespace varo {

struct InteractionState;
class PlanDocument;
struct ViewSettings;

/*!
 * Sets \a work's progress from its children, weighted by duration
 * (percent1, rounded to 2 decimals), its progress days (waitTime1) as the
 * drawing times give them, and passes the change up to its ancestors; then
 * dates a started work's actual start and a finished work's actual finish
 * when they are not set. Children without duration leave the work and its
 * ancestors as they were. A null work does nothing.
 */
VARO_CHART_EXPORT void RollUpPercent(PlanDocument &state, const CTaskPtr &work);

/*!
 * RollUpPercent over the whole outline, for a plan whose works' progress
 * came in together (a plan read): every summary from its children, the
 * lower summaries first, so each is set once; then what changed is
 * reported, unless an operation holds the reports.
 */
VARO_CHART_EXPORT void RollUpAllPercents(PlanDocument &state);

/*!
 * Gives \a work and its descendants the code prefix \a newPrefix in place of
 * \a oldPrefix, one level less (\a levelMode 1), one more (2) or the same,
 * and with \a toTable writes each work's code, level and drawNum into its
 * row of the works table, in one transaction (without, it marks their rows
 * in the change set for the next save). \a oldPrefix must be a whole
 * leading code of every work of the subtree ("001" covers "001" and
 * "001.002", not "0010"): otherwise it raises 5 and changes nothing.
 */
VARO_CHART_EXPORT void RecodeWbsSubtree(PlanDocument &state, InteractionState &interaction, const CTaskPtr &work,
                                        const QString &oldPrefix, const QString &newPrefix, uint8_t levelMode,
                                        bool toTable);

//! A work to take a new code, with its subtree.
struct Recoding
{
    CTaskPtr work;
    QString newCode;
};

/*!
 * Gives each work of \a recodings that holds another code (case aside) and
 * its descendants the new code in place of the work's present one, in
 * memory only, as RecodeWbsSubtree does with level mode 0, and adds them to
 * \a recoded in outline order. The works are taken in turn: a work listed
 * twice, or one within another's subtree, is recoded as its code stands
 * after those before it. When a subtree is not under its work's code, it
 * raises 5; works apart then keep their codes. Each work is touched
 * (OperationScope) before its code changes.
 */
VARO_CHART_EXPORT void RecodeSubtrees(PlanDocument &state, std::span<const Recoding> recodings,
                                      std::vector<CTask *> &recoded);

/*!
 * Opens (\a mode 1) or closes (2) \a summary's row in the grid: records in
 * each child's drawNum (in memory and in the works table) the row it is
 * shown in from \a row on, the children read from the table in code order,
 * or 0 for every work of the shown subtree, and marks a change of the
 * outline, from whose report the grid shows the rows and the summary's marker. A
 * child row of \a summary whose work is missing from the plan raises 5
 * before anything changes; the table's writes go back with any later
 * failure.
 */
VARO_CHART_EXPORT void ExpandCollapseSummaryRow(PlanDocument &state, const CTaskPtr &summary, uint8_t mode,
                                                int32_t row);

/*!
 * The user opens (\a mode 1) or closes (2) the grid row of \a summary,
 * which stands above \a row: ExpandCollapseSummaryRow, reported once when
 * done as a change of the shown outline, and the network is laid out anew
 * when next shown.
 */
VARO_CHART_EXPORT void ToggleSummaryRow(PlanDocument &document, ViewSettings &settings, const CTaskPtr &summary,
                                        uint8_t mode, int32_t row);

} // namespace varo
