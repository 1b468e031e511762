#pragma once

#include "model/ctasks.h"

#include <QString>
#include <tuple>

namespace varo {

/*!
 * A three-level plan for the store tests: 001 (summary) over 001.001
 * (summary) over 001.001.001, then 001.002 and the top-level 002, with
 * relations and a distinct value in every stored member.
 */
CTasksPtr threeLevelPlan();

//! A generated plan of \a works works for the larger store tests, every member filled.
CTasksPtr filledPlan(int works);

//! Every member a work keeps in its row, for comparing a work with its reloaded copy.
inline auto storedMembers(const CTask &t)
{
    return std::tuple(t.Id, t.Name, t.WBS, t.BLevel, int(t.kind), t.childNum, t.shortTime, t.PlanTime, t.TES, t.TEF,
                      t.TLS, t.TLF, t.FF, t.FT, t.forceType, t.forceTime, t.forceTime1, t.planS, t.planE, t.factS,
                      t.factE, t.power, t.Break, t.BreakInfo, t.percent1, t.percent2, t.Flow, t.FlowInfo,
                      t.template_, t.wkAmount, t.Unit, t.Space, t.MinSpace, t.MaxWker, t.wkerNum, t.rationCount,
                      t.wkerRate, t.layerInfo, t.LayerID, t.remark, t.waitTime1, t.waitTime2, t.wkTime, t.drawNum,
                      t.Cx2, t.Cy2, t.join, t.join1, t.ContractID, t.Ns, t.Ne, t.drawY, t.PaintTES, t.PaintTLS,
                      t.Dept, t.Wdirt, t.Qaim, t.FlowNo, t.readOnly, t.adjustS, t.adjustE, t.QualityID,
                      t.SafetyID, t.TechnicsID, t.adjustTime);
}

} // namespace varo
