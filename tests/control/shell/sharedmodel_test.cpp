/*
 * Places two controls in one process and checks what they share and what each holds alone. The
 * project, tasks, bar chart and print set are common to both, while each control has a working
 * database of its own. Destroying one control must leave the model linked and usable for the
 * other, and destroying the last must release it, so that a later control begins with an empty
 * plan.
 */
#include "controlfixture.h"

#include "device/printset.h"
#include "model/cproject.h"
#include "model/ctasks.h"
#include "shell/taskgridwidget.h"
#include "state/sharedmodel.h"
#include "state/controlstate.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace varo {

TEST(SharedModel, ASecondControlSharesThePlanButNotTheWorkingDatabase)
{
    const auto first = placedControl();
    const auto second = placedControl();
    EXPECT_EQ(first->gProject(), second->gProject());
    EXPECT_EQ(first->gTasks(), second->gTasks());
    EXPECT_EQ(first->gHDT(), second->gHDT());
    EXPECT_EQ(first->gPrintSet(), second->gPrintSet());
    // Both databases have to exist at the same time under different paths, or one control's
    // teardown would delete the file the other works on.
    EXPECT_NE(first->state().WorkingDatabasePath(), second->state().WorkingDatabasePath());
    EXPECT_TRUE(QFile::exists(first->state().WorkingDatabasePath()));
    EXPECT_TRUE(QFile::exists(second->state().WorkingDatabasePath()));
}

class TeardownOrder : public ::testing::TestWithParam<bool>
{
};

// Whichever control goes first, it takes only its own files with it; the
// other keeps the model and works on, and the last one releases the model.
TEST_P(TeardownOrder, TheOtherControlKeepsWorking)
{
    auto first = placedControl();
    auto second = placedControl();
    // After the swap `first` is the control created second, so the steps below cover both orders
    // of destruction.
    if (GetParam())
        std::swap(first, second);
    // Both paths are read before the reset, since the state that supplies them goes with the
    // control.
    const QString firstFile = first->state().WorkingDatabasePath();
    const QString folder = QFileInfo(firstFile).absolutePath();
    first.reset();
    EXPECT_FALSE(QFile::exists(firstFile));
    EXPECT_FALSE(QFileInfo::exists(folder));
    ASSERT_TRUE(SharedModel::exists());
    // The links inside the shared model must still lead to the objects the surviving control hands
    // out.
    EXPECT_EQ(second->gHDT()->mTasks, second->gTasks());
    EXPECT_EQ(second->gPrintSet()->mHDT, second->gHDT());
    second->RecalcAndRefresh();
    second->ShowHDT();
    EXPECT_EQ(second->Rows(), 2);
    const QString secondFile = second->state().WorkingDatabasePath();
    EXPECT_TRUE(QFile::exists(secondFile));
    second.reset();
    EXPECT_FALSE(SharedModel::exists());
    EXPECT_FALSE(QFile::exists(secondFile));
}

INSTANTIATE_TEST_SUITE_P(EitherFirst, TeardownOrder, ::testing::Bool());

TEST(SharedModel, ANewModelAfterTheLastControlStartsAfresh)
{
    // Declared outside the block so that the old task list can still be compared with the new one
    // after the first control is gone.
    CTasksPtr before;
    {
        const auto control = placedControl();
        before = control->gTasks();
        // One work makes the old list non-empty; the count of 0 below then shows that nothing was
        // carried over.
        auto work = std::make_shared<CTask>();
        work->Id = 7;
        before->Add(work);
    }
    const auto control = placedControl();
    EXPECT_NE(control->gTasks(), before);
    EXPECT_EQ(control->gTasks()->Count(), 0);
}

} // namespace varo
