/*
 * Builds a small plan in memory with hand-set values: nested works, a calendar, a note on the bar
 * chart and one node and one dummy in the network. The constructor makes the works, links parents
 * to children, fills in their fields and only then adds them to the list. Nothing here calculates
 * a schedule, so times, links and child counts agree only as far as they are written to. content()
 * bundles the result with fixed settings for the XML plan code.
 */
#include "smallplan.h"

namespace varo {

namespace {

CTaskPtr newWork(int32_t id, const QString &name, const QString &wbs, int16_t level)
{
    auto work = CTask::create();
    work->Id = id;
    work->Name = name;
    work->WBS = wbs;
    work->BLevel = level;
    return work;
}

// Ties both directions of the link. The count is read back from the list, so it must follow the
// Add.
void adopt(const CTaskPtr &parent, const CTaskPtr &child)
{
    parent->childTasks->Add(child);
    child->setParent(parent);
    parent->childNum = int16_t(parent->childTasks->Count());
}

void summarise(CTask &work)
{
    work.kind = 摘要工作;
    work.PlanTime = 4;
    work.TEF = 4;
    work.TLF = 4;
    work.drwPF = 4;
}

// Gives nearly every field a value unlike its neighbours': fractions, negatives, a line break,
// leading zeros in "007". join1 is the other end of the main work's join "30FS2;", so the two
// change together.
void fillDetailed(CTask &w)
{
    w.Break = true;
    w.join1 = QStringLiteral("40000FS2;");
    w.MinSpace = 1.5f;
    w.rationCount = 0.3333333f;
    w.template_ = QStringLiteral("T1");
    w.Unit = QStringLiteral("m3");
    w.wkerRate = QStringLiteral("8");
    w.BreakInfo = QStringLiteral("雨");
    w.ContractID = QStringLiteral("007");
    w.Cx2 = -5;
    w.Cy2 = 7;
    w.drawY = 100000;
    w.drawNum = -1;
    w.factS = 45356.5;
    w.forceTime = 45357.25;
    w.forceTime1 = 45355;
    w.forceType = 1;
    w.FF = 0.125f;
    w.FT = 0.375f;
    w.layerInfo = QStringLiteral("L1");
    w.LayerID = 2;
    w.Ns = 1;
    w.Ne = 2;
    w.MaxWker = 12;
    w.wkerNum = 10;
    w.PlanTime = 3.5f;
    w.percent1 = 33.33333f;
    w.planE = 3.5f;
    w.power = 2;
    w.remark = QStringLiteral("备注\n第二行");
    w.Space = QStringLiteral("A区");
    w.TEF = 3.5f;
    w.TLF = 4;
    w.TLS = 0.5f;
    w.wkAmount = 1.5e7f;
    w.wkTime = 0.0001f;
    w.waitTime1 = 0.00001f;
    w.waitTime2 = -2;
    w.PaintTLS = 0.5f;
    w.Dept = QStringLiteral("施工队");
    w.Wdirt = QStringLiteral("东");
    w.Qaim = QStringLiteral("合格");
    w.NameOffset = {1, 2, 3, 4};
    w.readOnly = true;
    w.drwPF = 3.5f;
}

} // namespace

SmallPlan::SmallPlan()
{
    project.Name = QStringLiteral("样例 & <计划>");
    project.StartDate = 45355; // 4 March 2024
    calendar.AddRestDay(45360);
    calendar.AddRestDay(45386);
    // Weekly rest runs over fourteen days, 0 to 13: day 0 rests but day 7 does not, so the two
    // weeks differ.
    for (const int16_t day : {0, 6, 13})
        calendar.SetWeeklyRest(day, true);

    const CTaskPtr top = newWork(10, QStringLiteral("基础工程"), QStringLiteral("001"), 1);
    const CTaskPtr middle = newWork(20, QStringLiteral("土方"), QStringLiteral("001.001"), 2);
    const CTaskPtr leaf = newWork(30, QStringLiteral("开挖 <A&B>"), QStringLiteral("001.001.001"), 3);
    const CTaskPtr second = newWork(40000, QStringLiteral("主体"), QStringLiteral("002"), 1);
    // Has level 2 but no parent: no work here has the WBS 009.
    const CTaskPtr orphan = newWork(50, QStringLiteral("孤立"), QStringLiteral("009.001"), 2);
    adopt(top, middle);
    adopt(middle, leaf);
    summarise(*top);
    summarise(*middle);
    fillDetailed(*leaf);
    second->kind = 里程碑;
    second->join = QStringLiteral("30FS2;");
    second->ContractID = QStringLiteral("A7");
    second->TES = second->TEF = second->TLS = second->TLF = 6;
    second->drwPS = second->drwPF = 6;
    // The leaf goes in before its parent, so list order is not outline order.
    for (const CTaskPtr &work : {top, leaf, middle, second, orphan})
        works.Add(work);

    barChart.DTXTS->Add(QStringLiteral("说明\n第二行"), 45360.5f, 12.5f, 100, 40, 0xFFFFFF, QStringLiteral("宋体"), 9,
                        NoteStyle {0, false, true});
    auto node = std::make_shared<CNode>();
    node->n = 70000;
    node->Nx = 2.5f;
    node->Ny = 3;
    node->Text = QStringLiteral("1");
    node->color = 255;
    node->Stype = 1;
    QString key;
    network.dNodes->AddEx(node, key);
    auto dummy = std::make_shared<CFwork>();
    dummy->Id = 1;
    // Starts at the node above by its number, 70000, which is beyond 16 bits.
    dummy->S = 70000;
    dummy->E = 2;
    dummy->Y = 3;
    dummy->c = 0x808080;
    dummy->Mrel = QStringLiteral("FS");
    key.clear();
    network.dFws->AddEx(dummy, key);
}

// The id must be one of the plan's works, as the result is dereferenced unchecked. Changes made
// through it alter the plan itself.
CTask &SmallPlan::work(int32_t id) const
{
    return *works.Item(QString::number(id));
}

XmlPlanContent SmallPlan::content() const
{
    return {project,
            calendar,
            works,
            barChart,
            network,
            {QStringLiteral("LOG,NAM,HOL,"), 5, QStringLiteral("1,2,3,4,5,6,7,8,9,10"), QString(),
             QStringLiteral("月;1;天;1;")},
            QStringLiteral("{GID-1}")};
}

} // namespace varo
