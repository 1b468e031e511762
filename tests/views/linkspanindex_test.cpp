#include "views/linkspanindex.h"

#include <gtest/gtest.h>

namespace varo {

namespace {

/*!
 * Works 1 to 300 in rows 1 to 300 (0-based rows 0 to 299), every one a
 * relation from the work before it; work 250 also from work 10 (rows 9 to
 * 249), work 40 from a flow sub-work, work 60 from a work the plan lacks.
 * Works 270 and 280 are flow sub-works, 290 has no row.
 */
class LinkSpanIndexTest : public ::testing::Test
{
protected:
    LinkSpanIndexTest()
    {
        for (int32_t id = 1; id <= 300; ++id) {
            auto work = std::make_shared<CTask>();
            work->Id = id;
            work->HdtRow = id;
            if (id > 1)
                work->join = QString::number(id - 1) + u';';
            plan.Add(work);
            shown.Add(work);
        }
        work(250).join += QStringLiteral("10SS2;");
        work(40).join = QStringLiteral("270;");
        work(60).join = QStringLiteral("5;999;");
        work(270).Flow = 2;
        work(280).Flow = 2;
        work(290).HdtRow = -1;
    }

    CTask &work(int32_t id) { return *plan.Item(QString::number(id)); }

    //! The ids of the works visited for rows \a first to \a last.
    std::vector<int32_t> visited(int64_t first, int64_t last, std::optional<uint64_t> revision = 1)
    {
        std::vector<int32_t> ids;
        for (int32_t position : index.visits(shown, &plan, revision, first, last))
            ids.push_back(shown.Item(position)->Id);
        return ids;
    }

    CTasks plan;
    CTasks shown;
    LinkSpanIndex index;
};

} // namespace

TEST_F(LinkSpanIndexTest, VisitsTheWorksWhoseRowsOrLinesMeetTheBand)
{
    struct Case
    {
        int64_t first;
        int64_t last;
        std::vector<int32_t> ids;
    };
    const Case cases[] = {
        // Rows 99 and 100: works 100 to 102 (102 from row 100), the long line, 290's line from
        // row 288 up to its own row -2, and the works always visited.
        {99, 100, {40, 60, 100, 101, 102, 250, 270, 271, 280, 281, 290}},
        {0, 1, {1, 2, 3, 40, 60, 270, 271, 280, 281, 290}},
        {500, 600, {40, 60, 270, 271, 280, 281}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(visited(c.first, c.last), c.ids) << c.first;
}

TEST_F(LinkSpanIndexTest, IsBuiltAgainWhenAListOrTheWorksRevisionChanges)
{
    ASSERT_EQ(visited(150, 150), (std::vector<int32_t> {40, 60, 151, 152, 250, 270, 271, 280, 281, 290}));
    // Unreported changes of a work's row stay unseen while the revision stays...
    work(200).HdtRow = 151;
    EXPECT_EQ(visited(150, 150).size(), 10u);
    // ...and are seen with a new one: work 200 in row 151, and 201's line from there.
    EXPECT_EQ(visited(150, 150, 2).size(), 12u);
    work(200).HdtRow = 200;
    work(200).join = QStringLiteral("150;");

    shown.Remove(151);
    EXPECT_EQ(visited(150, 150, 2), (std::vector<int32_t> {40, 60, 152, 200, 250, 270, 271, 280, 281, 290}));
    // A line from a work the plan no longer holds.
    plan.Remove(151);
    work(153).join = QStringLiteral("151;");
    EXPECT_EQ(visited(150, 150, 2), (std::vector<int32_t> {40, 60, 152, 153, 200, 250, 270, 271, 280, 281, 290}));

    // Without a revision every query builds the index.
    work(200).join.clear();
    EXPECT_EQ(visited(150, 150, std::nullopt).size(), 10u);
    work(200).join = QStringLiteral("150;");
    EXPECT_EQ(visited(150, 150, std::nullopt).size(), 11u);
}

// A host edits the works it reaches directly, reporting nothing.
TEST_F(LinkSpanIndexTest, IsBuiltAgainWhenAWorksRelationListChanges)
{
    ASSERT_EQ(visited(150, 150).size(), 10u);
    work(200).join = QStringLiteral("150;");
    EXPECT_EQ(visited(150, 150).size(), 11u);
    work(200).join.clear();
    EXPECT_EQ(visited(150, 150).size(), 10u);
    work(200).join += QStringLiteral("150;");
    EXPECT_EQ(visited(150, 150).size(), 11u);
}

} // namespace varo
