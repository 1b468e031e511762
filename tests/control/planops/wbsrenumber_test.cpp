#include "opsplan.h"
#include "planops/wbsrenumber.h"
#include "db/database.h"
#include "vberrortesting.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

class WbsRenumberTest : public OpsPlan
{
protected:
    //! Takes \a id out of the plan and the table, as a deletion leaves them.
    void drop(int32_t id)
    {
        const CTaskPtr work = at(id);
        if (const CTaskPtr parent = work->Parent())
            parent->childTasks->Remove(id);
        state.Tasks->Remove(id);
        state.liveDatabase().execute(u"DELETE FROM 工作表 WHERE ID = ?"_qs, {id});
    }

    //! The sibling chain from \a first on, as ids.
    static QList<int32_t> chainFrom(CTaskPtr first)
    {
        QList<int32_t> ids;
        for (CTaskPtr w = first; w; w = w->NextTask()) {
            if (w->NextTask() && w->NextTask()->PreviousTask() != w)
                ADD_FAILURE() << "chain broken after " << w->Id;
            ids << w->Id;
        }
        return ids;
    }
};

// 001, (002 gone), 003 with 003.001, 004: the gap closes on the level, and
// the subtree asked for is renumbered below too.
TEST_F(WbsRenumberTest, ALevelClosesItsGapsInTableOrderAndRenumbersTheSubtreeAskedFor)
{
    for (const int32_t subtreeId : {0, -1, 30}) {
        SCOPED_TRACE(subtreeId);
        clear();
        build({{10, 0}, {20, 0}, {30, 0}, {31, 30}, {32, 30}, {40, 0}});
        save();
        drop(20);
        drop(31);
        at(30)->childNum = 9;
        RenumberWbsFromDatabase(state, state, QString(), subtreeId);
        const bool below = subtreeId != 0;
        const QString code32 = below ? u"002.001"_qs : u"002.002"_qs;
        EXPECT_EQ(outline(),
                  (QStringList{u"10 001 1"_qs, u"30 002 1"_qs, u"32 "_qs + code32 + u" 2"_qs, u"40 003 1"_qs}));
        EXPECT_EQ(rows(), outline());
        EXPECT_EQ(chainFrom(at(10)), (QList<int32_t>{10, 30, 40}));
        EXPECT_EQ(at(30)->childNum, below ? 1 : 9);
    }
}

// A flow row keeps its code and stays out of the chain but counts as a
// child; a row without its work takes no number.
TEST_F(WbsRenumberTest, FlowRowsAndRowsWithoutWorksTakeNoNumber)
{
    build({{10, 0}, {20, 10}, {30, 10}, {40, 10}, {50, 10}});
    at(20)->Flow = 99;
    save();
    state.Tasks->Remove(30);
    at(10)->childTasks->Remove(30);
    RenumberWbsFromDatabase(state, state, u"001"_qs, 0);
    EXPECT_EQ(outline(), (QStringList{u"10 001 1"_qs, u"20 001.001 2"_qs, u"40 001.001 2"_qs, u"50 001.002 2"_qs}));
    EXPECT_EQ(chainFrom(at(40)), (QList<int32_t>{40, 50}));
    EXPECT_EQ(at(40)->PreviousTask(), nullptr);
    RenumberWbsFromDatabase(state, state, QString(), 10);
    EXPECT_EQ(at(10)->childNum, 4);
}

// Enough works that the subtrees are gathered and recoded on several
// threads: every work keeps its place under its summary, in memory and in
// the table.
TEST_F(WbsRenumberTest, ALevelOfManyLargeSubtreesIsRecodedWhole)
{
    std::vector<std::pair<int32_t, int32_t>> works;
    for (int32_t top = 1; top <= 30; ++top) {
        works.push_back({top * 1000, 0});
        for (int32_t child = 1; child <= 300; ++child)
            works.push_back({top * 1000 + child, top * 1000});
    }
    build(works);
    save();
    for (int32_t child = 1; child <= 300; ++child)
        drop(1000 + child);
    drop(1000);
    RenumberWbsFromDatabase(state, state, QString(), 0);
    EXPECT_EQ(at(30000)->WBS, u"029"_qs);
    EXPECT_EQ(at(17123)->WBS, u"016.123"_qs);
    EXPECT_EQ(rows(), outline());
    EXPECT_EQ(chainFrom(at(2000)).size(), 29);
}

// From the thousandth on, works of a level have codes of four digits, which come after 999, not after 100.
TEST_F(WbsRenumberTest, FourDigitCodesKeepTheirPlaceAfterThreeDigitOnes)
{
    std::vector<std::pair<int32_t, int32_t>> works;
    QList<int32_t> kept;
    for (int32_t id = 1; id <= 1002; ++id) {
        works.push_back({id, 0});
        if (id != 2)
            kept << id;
    }
    build(works);
    save();
    drop(2);
    RenumberWbsFromDatabase(state, state, QString(), 0);
    EXPECT_EQ(at(101)->WBS, u"100"_qs);
    EXPECT_EQ(at(1000)->WBS, u"999"_qs);
    EXPECT_EQ(at(1001)->WBS, u"1000"_qs);
    EXPECT_EQ(at(1002)->WBS, u"1001"_qs);
    EXPECT_EQ(chainFrom(at(1)), kept);
}

TEST_F(WbsRenumberTest, SubtreeIdsBeyondSixteenBitsAreRenumberedBelow)
{
    build({{5, 0}, {40000, 0}, {40001, 40000}, {40002, 40000}});
    save();
    drop(5);
    drop(40001);
    RenumberWbsFromDatabase(state, state, QString(), 40000);
    EXPECT_EQ(outline(), (QStringList{u"40000 001 1"_qs, u"40002 001.001 2"_qs}));
    EXPECT_EQ(rows(), outline());
}

// The second work to move cannot be recoded: the first one's new code goes
// back too, in memory and in the table.
TEST_F(WbsRenumberTest, AFailureHalfwayLeavesEveryCodeAndLinkAsItWas)
{
    build({{10, 0}, {20, 0}, {30, 0}, {40, 0}, {41, 40}});
    save();
    drop(20);
    at(41)->WBS = u"009.001"_qs;
    const QStringList before = picture();
    EXPECT_EQ(errorNumberOf([&] { RenumberWbsFromDatabase(state, state, QString(), -1); }), VbError::InvalidArgument);
    EXPECT_EQ(picture(), before);
}

TEST_F(WbsRenumberTest, SortingByCodeOrdersTheListAndEveryChildList)
{
    CTasks list;
    build({{10, 0}, {20, 10}, {30, 10}, {40, 0}});
    at(10)->WBS = u"002"_qs;
    at(40)->WBS = u"001"_qs;
    at(20)->WBS = u"002.002"_qs;
    at(30)->WBS = u"002.001"_qs;
    list.Add(at(10));
    list.Add(at(40));
    SortTasksByWbs(list);
    EXPECT_EQ(list.Item(1), at(40));
    EXPECT_EQ(list.Item(2), at(10));
    EXPECT_EQ(at(10)->childTasks->Item(1), at(30));
    EXPECT_EQ(at(10)->childTasks->Item(2), at(20));

    QString key = u"x"_qs;
    list.Add(at(20), key);
    EXPECT_EQ(errorNumberOf([&] { SortTasksByWbs(list); }), VbError::InvalidArgument);
    EXPECT_EQ(list.Item(1), at(40));
}

} // namespace
} // namespace varo
