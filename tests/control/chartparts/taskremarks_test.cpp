/*
 * Gives and removes remarks on selected works and checks the numbers the works carry and the list
 * text built from them. Both calls take the view's selection, the plan's works and the texts to
 * rewrite, so each step selects a work first and then looks at all three numbers.
 */
#include "chartparts/taskremarks.h"

#include "planbuilder.h"
#include "views/cdwlt.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

struct RemarkFixture
{
    RemarkFixture()
    {
        plan.works({{1, 0}, {2, 0}, {3, 0}});
        for (const CTaskPtr &work : plan.all)
            work->Name = QStringLiteral("W") + QString::number(work->Id);
    }
    void select(int32_t id)
    {
        // A new list each time, so the selection is exactly this one work.
        view.SeleDTasks = std::make_shared<CTasks>();
        view.SeleDTasks->Add(plan.at(id));
    }
    QList<int32_t> orders() const
    {
        QList<int32_t> result;
        for (const CTaskPtr &work : plan.all)
            result << work->RemarkOrder;
        return result;
    }

    PlanBuilder plan;
    CDWLT view;
    QStringList remarks;
};

TEST(TaskRemarks, NumbersFollowThePlanOrderAndTheListIsRewritten)
{
    RemarkFixture f;
    f.select(3);
    ASSERT_TRUE(AddTaskRemark(f.view, f.plan.all, f.remarks));
    f.select(1);
    ASSERT_TRUE(AddTaskRemark(f.view, f.plan.all, f.remarks));

    // Work 3 was marked first, yet work 1 precedes it in the plan and pushes it to number 2.
    EXPECT_EQ(f.orders(), (QList<int32_t>{1, 0, 2})) << "a remark given before the others takes number 1";
    ASSERT_EQ(f.remarks.size(), RemarkTextCount);
    EXPECT_EQ(f.remarks[DwltRemarkListIndex], QStringLiteral("注1:W1\r注2:W3\r"));

    AddTaskRemark(f.view, f.plan.all, f.remarks);
    EXPECT_EQ(f.orders(), (QList<int32_t>{1, 0, 2})) << "giving it again changes nothing";

    // Work 1 is still the selected one here.
    ASSERT_TRUE(DelTaskRemark(f.view, f.plan.all, f.remarks));
    f.select(3);
    DelTaskRemark(f.view, f.plan.all, f.remarks);
    EXPECT_EQ(f.orders(), (QList<int32_t>{0, 0, 0}));
    EXPECT_EQ(f.remarks[DwltRemarkListIndex], QString());
}

TEST(TaskRemarks, NothingSelectedChangesNothing)
{
    RemarkFixture f;
    // A number out of sequence would show up as changed if the works were renumbered in spite of
    // the empty selection.
    f.plan.at(2)->RemarkOrder = 5;
    EXPECT_FALSE(AddTaskRemark(f.view, f.plan.all, f.remarks));
    EXPECT_EQ(f.orders(), (QList<int32_t>{0, 5, 0}));
    EXPECT_TRUE(f.remarks.isEmpty());
}

} // namespace
} // namespace varo
