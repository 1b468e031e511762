#include "opsplan.h"
#include "planops/workids.h"
#include "db/database.h"
#include "vberrortesting.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

class WorkIdsTest : public OpsPlan
{
protected:
    //! Changes the ids of the works listed, in order, then completes every change: one batch.
    void renumber(std::initializer_list<std::pair<int32_t, int32_t>> changes)
    {
        std::vector<CTaskPtr> works;
        for (auto [from, to] : changes) {
            works.push_back(at(from));
            CTasksPtr list;
            ChangeTaskId(state, state, works.back(), QString::number(to), false, list);
            EXPECT_EQ(list, state.Tasks);
        }
        for (const CTaskPtr &work : works)
            FinishTaskIdChange(state, state, work);
    }

    QStringList namesByRow() { return tableRows(u"ID, Name"_qs, u"ID"_qs); }
};

TEST_F(WorkIdsTest, NewIdsFillAGapBelowTheReferenceOrGoToTheNextTenAboveEveryIdInUse)
{
    const struct
    {
        std::vector<int32_t> ids;
        int32_t reference; // 0: none
        int32_t clipboardId; // 0: no clipboard
        int32_t rowOnlyId; // 0: none; a row of the table without a work
        int32_t expected;
    } cases[] = {
        {{}, 0, 0, 0, 10},           {{10, 20, 35}, 0, 0, 0, 40},  {{10, 20, 30}, 20, 0, 0, 15},
        {{10, 20, 30}, 10, 0, 0, 5}, {{10, 11, 30}, 11, 0, 0, 40}, {{1, 30}, 1, 0, 0, 40},
        {{10, 20}, 0, 50, 0, 60},    {{10, 20}, 0, 0, 70, 80},     {{10, 20}, 20, 0, 15, 30},
        {{10, 20}, 20, 15, 0, 30},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "reference " << c.reference << ", expected " << c.expected);
        state.Tasks->Destroy();
        state.ClipboardTasks.reset();
        state.liveDatabase().execute(u"DELETE FROM 工作表"_qs);
        for (int32_t id : c.ids) {
            auto work = std::make_shared<CTask>();
            work->Id = id;
            state.Tasks->Add(work);
        }
        if (c.clipboardId) {
            state.ClipboardTasks = std::make_shared<CTasks>();
            auto cut = std::make_shared<CTask>();
            cut->Id = c.clipboardId;
            state.ClipboardTasks->Add(cut);
        }
        if (c.rowOnlyId)
            state.liveDatabase().execute(u"INSERT INTO 工作表 (ID, WBS) VALUES (?, 'cut001')"_qs, {c.rowOnlyId});
        EXPECT_EQ(NewTaskIdBefore(state, state, c.reference ? at(c.reference) : nullptr), c.expected);
    }
}

TEST_F(WorkIdsTest, NoIdIsLeftAboveTheLargest)
{
    build({{2147483640, 0}});
    EXPECT_EQ(errorNumberOf([&] { NewTaskIdBefore(state, state); }), VbError::Overflow);
}

// Entries naming the old id, alone or with a type, are redirected and
// marked until the naming work's own change completes (a batch changes
// every work); longer ids that merely contain it are left alone.
TEST_F(WorkIdsTest, AChangeRedirectsEveryEntryNamingTheWorkAndMarksIt)
{
    build({{10, 0}, {20, 0}, {30, 0}});
    at(10)->join1 = u"10;20;120FS2;205;"_qs;
    at(30)->join = u"20SS3;20FF-1;"_qs;
    save();
    CTasksPtr list;
    ChangeTaskId(state, state, at(20), u"50"_qs, false, list);
    EXPECT_EQ(at(10)->join1, u"10;@50;120FS2;205;"_qs);
    EXPECT_EQ(at(30)->join, u"@50SS3;@50FF-1;"_qs);
    ASSERT_TRUE(state.Tasks->contains(u"-50"_qs));
    const CTaskPtr changed = state.Tasks->Item(u"-50"_qs);
    EXPECT_EQ(changed->Id, -50);
    FinishTaskIdChange(state, state, changed);
    EXPECT_EQ(listed(), (QList<int32_t>{10, 50, 30}));
    EXPECT_EQ(namesByRow(), (QStringList{u"10 工作 10"_qs, u"30 工作 30"_qs, u"50 工作 20"_qs}));
}

// A batch whose new ids reuse old ones: every row follows its own work,
// relations follow the renumbering, and keys keep their places in the
// list and among the children.
TEST_F(WorkIdsTest, RenumberingInOneBatchKeepsRowsRelationsAndOrder)
{
    build({{20, 0}, {1, 20}, {10, 20}, {3, 0}});
    link(20, 3);
    link(1, 10);
    at(3)->join1 = u"1SS2;"_qs;
    at(1)->join = u"3SS2;"_qs;
    save();
    renumber({{20, 1}, {1, 2}, {10, 3}, {3, 4}});
    EXPECT_EQ(listed(), (QList<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(outline(), (QStringList{u"1 001 1"_qs, u"2 001.001 2"_qs, u"3 001.002 2"_qs, u"4 002 1"_qs}));
    EXPECT_EQ(namesByRow(), (QStringList{u"1 工作 20"_qs, u"2 工作 1"_qs, u"3 工作 10"_qs, u"4 工作 3"_qs}));
    EXPECT_EQ(at(1)->join1, u"4;"_qs);
    EXPECT_EQ(at(2)->join, u"4SS2;"_qs);
    EXPECT_EQ(at(2)->join1, u"3;"_qs);
    EXPECT_EQ(at(3)->join, u"2;"_qs);
    EXPECT_EQ(at(4)->join, u"1;"_qs);
    EXPECT_EQ(at(4)->join1, u"2SS2;"_qs);
    EXPECT_EQ(at(1)->childTasks->Item(1), at(2));
    EXPECT_EQ(at(2)->Parent(), at(1));
    EXPECT_TRUE(state.idChanges.inChange.isEmpty());
}

TEST_F(WorkIdsTest, AChainOfChangesInOneBatchEndsOnTheLastIds)
{
    build({{10, 0}, {20, 0}, {5, 0}, {6, 0}});
    link(5, 10);
    link(6, 20);
    save();
    state.changes().clear();
    renumber({{10, 20}, {20, 30}, {5, 5}, {6, 6}});
    EXPECT_EQ(at(5)->join1, u"20;"_qs);
    EXPECT_EQ(at(6)->join1, u"30;"_qs);
    // The rows to write again: under the new ids, and those of the redirected lists.
    const WorkChanges::Ids marked {20, 30, 5, 6};
    EXPECT_EQ(state.changes().ids(), marked);
}

// A batch within a list of its own (an import) redirects in one pass what
// its changes one by one redirect: an entry naming an id by its decimal
// text, alone or before its type, ended by ";" unless a type follows. Ids
// that merely begin alike, other texts, marked entries and the naming
// work's own id stay; an entry given twice is redirected twice.
TEST_F(WorkIdsTest, ABatchRedirectsInOnePassWhatItsChangesOneByOneRedirect)
{
    const std::vector<int32_t> oldIds {1, 12, 123, 7};
    const std::vector<int64_t> newIds {200, 202, 204, 206};
    const struct
    {
        QString list; // of work 7
        QString redirected;
    } cases[] = {
        {u"1;12;123;"_qs, u"@200;@202;@204;"_qs},
        {u"123;12;1;"_qs, u"@204;@202;@200;"_qs},
        {u"12FS2;1SS-3;123FF;"_qs, u"@202FS2;@200SS-3;@204FF;"_qs},
        {u"123SF1.5;1FS;12SS;"_qs, u"@204SF1.5;@200FS;@202SS;"_qs},
        {u"1234;11;2;120;"_qs, u"1234;11;2;120;"_qs},
        {u"5;12"_qs, u"5;12"_qs},
        {u"5;12FS"_qs, u"5;@202FS"_qs},
        {u"@12;012;+12; 12;12 ;12.0;"_qs, u"@12;012;+12; 12;12 ;12.0;"_qs},
        {u"12fs;12X;12e0;"_qs, u"12fs;12X;12e0;"_qs},
        {u"7;7FS1;"_qs, u"7;7FS1;"_qs},
        {u"12;12;1;1;"_qs, u"@202;@202;@200;@200;"_qs},
        {u"1FS;;12;"_qs, u"@200FS;;@202;"_qs},
        {QString(), QString()},
    };
    auto loadedList = [&](const QString &list) {
        auto loaded = std::make_shared<CTasks>();
        for (const int32_t id : oldIds) {
            auto work = std::make_shared<CTask>();
            work->Id = id;
            work->BLevel = 1;
            loaded->Add(work);
        }
        loaded->Item(u"7"_qs)->join = list;
        loaded->Item(u"7"_qs)->join1 = list;
        loaded->Item(u"1"_qs)->join1 = u"7;1;"_qs;
        return loaded;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list.toStdString());
        CTasksPtr batch = loadedList(c.list);
        const std::vector<CTaskPtr> works = batch->works();
        ChangeTaskIds(state, state, works, newIds, batch);
        CTasksPtr oneByOne = loadedList(c.list);
        const std::vector<CTaskPtr> each = oneByOne->works();
        for (size_t i = 0; i < each.size(); ++i)
            ChangeTaskId(state, state, each[i], QString::number(newIds[i]), true, oneByOne);
        for (const std::vector<CTaskPtr> &changed : {works, each}) {
            EXPECT_EQ(changed[3]->join, c.redirected);
            EXPECT_EQ(changed[3]->join1, c.redirected);
            EXPECT_EQ(changed[0]->join1, u"@206;1;"_qs);
            for (size_t i = 0; i < changed.size(); ++i)
                EXPECT_EQ(changed[i]->Id, -newIds[i]);
        }
    }
}

TEST_F(WorkIdsTest, WithItsOwnListTheChangeLeavesThePlanListAndTheTable)
{
    build({{10, 0}, {20, 10}});
    save();
    auto imported = std::make_shared<CTasks>();
    imported->Add(at(20));
    const QStringList rowsBefore = rows();
    ChangeTaskId(state, state, at(20), u"70"_qs, true, imported);
    EXPECT_EQ(state.Tasks->Item(u"20"_qs)->Id, -70);
    EXPECT_TRUE(at(10)->childTasks->contains(u"-70"_qs));
    EXPECT_EQ(rows(), rowsBefore);
}

TEST_F(WorkIdsTest, ABadNewIdOrAWorkNotKeyedByItsIdChangesNothing)
{
    build({{10, 0}, {20, 10}, {30, 0}});
    link(20, 30);
    save();
    const QStringList before = picture();
    const CTaskPtr stray = std::make_shared<CTask>();
    stray->Id = 30;
    const struct
    {
        CTaskPtr work;
        QString newId;
        int error;
    } cases[] = {
        {at(20), u"x"_qs, VbError::TypeMismatch},    {at(20), u"2.5"_qs, VbError::TypeMismatch},
        {at(20), u"0"_qs, VbError::Overflow},        {at(20), u"2147483648"_qs, VbError::Overflow},
        {stray, u"40"_qs, VbError::InvalidArgument},
    };
    for (const auto &c : cases) {
        CTasksPtr list;
        EXPECT_EQ(errorNumberOf([&] { ChangeTaskId(state, state, c.work, c.newId, false, list); }), c.error)
            << c.newId.toStdString();
        EXPECT_EQ(picture(), before);
    }
}

TEST_F(WorkIdsTest, IdsBeyondSixteenBitsChangeLikeAnyOther)
{
    build({{10, 0}, {20, 10}, {30, 0}});
    link(20, 30);
    save();
    renumber({{10, 10}, {20, 40000}, {30, 30}});
    EXPECT_EQ(at(40000)->Parent(), at(10));
    EXPECT_EQ(at(30)->join, u"40000;"_qs);
    EXPECT_EQ(namesByRow(), (QStringList{u"10 工作 10"_qs, u"30 工作 30"_qs, u"40000 工作 20"_qs}));
}

} // namespace
} // namespace varo
