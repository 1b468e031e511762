/*
 * Builds the plans that store tests save and load again. Both builders pass their works through
 * fillEveryMember, whose values mostly derive from the id, so that a lost or swapped column shows
 * when members are compared. threeLevelPlan then sets kinds and relations by hand on top of the
 * filled values.
 */
#include "storeplan.h"

#include "generatedplan.h"

namespace varo {

namespace {

// The id must be set before the call, because the values are computed from it. Name, WBS, BLevel,
// childNum, join and join1 are left as they are.
void fillEveryMember(CTask &work)
{
    const int32_t id = work.Id;
    // Distinct, exactly representable values derived from the id.
    const float f = float(id) + 0.25f;
    work.kind = 一般工作;
    // The offsets differ from member to member: for id 10, shortTime is 11.25 and PlanTime 12.25.
    work.shortTime = f + 1;
    work.PlanTime = f + 2;
    work.TES = f + 3;
    work.TEF = f + 4;
    work.TLS = f + 5;
    work.TLF = f + 6;
    work.FF = f + 7;
    work.FT = f + 8;
    work.forceType = 1;
    work.forceTime = 45300.5 + id;
    work.forceTime1 = 45200.75 + id;
    work.planS = f + 9;
    work.planE = f + 10;
    work.factS = 45310.0 + id;
    work.factE = 45320.0 + id;
    work.power = 3;
    work.Break = true;
    work.BreakInfo = QStringLiteral("break %1").arg(id);
    work.percent1 = 0.5f;
    work.percent2 = 0.75f;
    work.Flow = 2;
    work.FlowInfo = QStringLiteral("1,2;3,4");
    work.template_ = QStringLiteral("tpl");
    work.wkAmount = f + 11;
    work.Unit = QStringLiteral("m³");
    work.Space = QStringLiteral("A-1");
    work.MinSpace = f + 12;
    work.MaxWker = id + 13;
    work.wkerNum = id + 14;
    work.rationCount = f + 15;
    work.wkerRate = QStringLiteral("rate");
    work.layerInfo = QStringLiteral("layer");
    work.LayerID = id + 16;
    // With both kinds of quote in it, this text would break SQL that pasted the value in instead
    // of binding it.
    work.remark = QStringLiteral("it's \"quoted\"");
    work.waitTime1 = f + 17;
    work.waitTime2 = f + 18;
    work.wkTime = f + 19;
    work.drawNum = 1;
    work.Cx2 = id + 20;
    work.Cy2 = id + 21;
    work.ContractID = QStringLiteral("C-%1").arg(id);
    work.Ns = id + 22;
    work.Ne = id + 23;
    work.drawY = id + 24;
    work.PaintTES = f + 25;
    work.PaintTLS = f + 26;
    work.Dept = QStringLiteral("土建");
    work.Wdirt = QStringLiteral("东");
    work.Qaim = QStringLiteral("优良");
    work.FlowNo = 7;
    // Both values occur in threeLevelPlan: works 20 and 40 are read-only, while 10, 30 and 50 are
    // not.
    work.readOnly = id % 20 == 0;
    work.adjustS = f + 27;
    work.adjustE = f + 28;
    work.QualityID = QStringLiteral("Q-%1").arg(id);
    work.SafetyID = QStringLiteral("S-%1").arg(id);
    work.TechnicsID = QStringLiteral("T-%1").arg(id);
    work.adjustTime = f + 29;
}

CTaskPtr addWork(CTasks &plan, int32_t id, const QString &wbs, const CTaskPtr &parent, const CTaskPtr &previous)
{
    const CTaskPtr work = addGeneratedWork(plan, id, wbs, parent, previous);
    fillEveryMember(*work);
    return work;
}

} // namespace

CTasksPtr threeLevelPlan()
{
    auto plan = std::make_shared<CTasks>();
    const CTaskPtr top = addWork(*plan, 10, QStringLiteral("001"), nullptr, nullptr);
    const CTaskPtr middle = addWork(*plan, 20, QStringLiteral("001.001"), top, nullptr);
    const CTaskPtr leaf = addWork(*plan, 30, QStringLiteral("001.001.001"), middle, nullptr);
    const CTaskPtr second = addWork(*plan, 40, QStringLiteral("001.002"), top, middle);
    const CTaskPtr last = addWork(*plan, 50, QStringLiteral("002"), nullptr, top);
    // This has to follow the addWork calls, since the filler gives each work the kind 一般工作.
    top->kind = 摘要工作;
    middle->kind = 摘要工作;
    // A relation is entered at both ends and must be changed at both: 30 names 40 in join1 and 40
    // names 30 in join, and likewise 40 and 50 with SS2.
    leaf->join1 = QStringLiteral("40;");
    second->join = QStringLiteral("30;");
    second->join1 = QStringLiteral("50SS2;");
    last->join = QStringLiteral("40SS2;");
    return plan;
}

CTasksPtr filledPlan(int works)
{
    return generatedPlan(works, {}, fillEveryMember);
}

} // namespace varo
