/*
 * Checks a CDWLT view without the drawing fixture: its state when new, what Copy takes over, which
 * times GetTaskTime picks for a style, and the totals MaxRows and SeleCount. Objects are put
 * straight into the collections of the view, so neither a plan nor a window is involved.
 */
#include "views/cdwlt.h"

#include <gtest/gtest.h>

namespace varo {

TEST(CDWLT, StartsWithEmptyCollectionsAndAnInfoBar)
{
    CDWLT d;
    EXPECT_EQ(d.mInfoBarW, 250);
    EXPECT_EQ(d.DrawNodes, nullptr);
    // Counts cannot be negative, so a sum of 0 proves that every collection listed here is empty.
    EXPECT_EQ(d.dNodes->Count() + d.dFws->Count() + d.DPICS->Count() + d.DTXTS->Count() + d.dResumes->Count()
                  + d.SeleNodes->Count() + d.SeleDTasks->Count() + d.SelePICS->Count() + d.SeleTXTS->Count()
                  + d.SeleFwS->Count() + d.DBarTXTS->Count() + d.mTasks->Count(),
              0);
    EXPECT_EQ(d.MaxRows(), 1);
}

TEST(CDWLT, CopySharesNotesAndSelectionsButNotTheAxis)
{
    CDWLT a;
    CDWLT b;
    b.RulerSet->Ruler(0)->setUnitX(12);
    b.McR = 9;
    b.HdFree = QStringLiteral("SCH,"); // not copied
    b.mInfoBarW = 100;                // not copied
    a.Copy(b);
    EXPECT_EQ(a.DTXTS, b.DTXTS);
    EXPECT_EQ(a.dNodes, b.dNodes);
    EXPECT_EQ(a.SeleFwS, b.SeleFwS);
    EXPECT_NE(a.dResumes, b.dResumes);
    EXPECT_EQ(a.McR, 9);
    EXPECT_TRUE(a.HdFree.isEmpty());
    EXPECT_EQ(a.mInfoBarW, 250);
    // Changed after the copy: a keeps 12, so the ruler was taken over by value, whereas the note
    // and node collections are the same objects in both views.
    b.RulerSet->Ruler(0)->setUnitX(30);
    EXPECT_EQ(a.RulerSet->Ruler(0)->UnitX(), 12);
}

TEST(CDWLT, TimeStylePicksTheDrawingTimes)
{
    CTask task;
    task.PlanTime = 2;
    task.drwPS = 1;
    task.drwPF = 2;
    task.drwES = 3;
    task.drwEF = 4;
    task.PaintFacts = 9;
    CDWLT d;
    struct Case
    {
        int16_t style;
        float planTime;
        float s, e;
    };
    // Style 3 reads PaintFacts for both ends. A work without duration ends where it starts, so
    // style 1 gives 3 and 3 instead of 3 and 4.
    for (const Case &c : {Case {5, 2, 1, 2}, Case {1, 2, 3, 4}, Case {3, 2, 9, 9}, Case {1, 0, 3, 3}}) {
        d.TStyle = c.style;
        task.PlanTime = c.planTime;
        float s = 0;
        float e = 0;
        d.GetTaskTime(task, s, e);
        EXPECT_EQ(std::make_pair(s, e), std::make_pair(c.s, c.e)) << c.style;
    }
}

TEST(CDWLT, MaxRowsReachesPastTheLowestWorkOrNoteBottom)
{
    struct Case
    {
        float zoom;
        float noteTop;
        int32_t noteHeight; // window pixels; a row is 20 at zoom 1
        int32_t rows;
    };
    // A work on row 12 and a text note whose bottom lies at 15.2, 15.6, 15.3 or 3 rows.
    const Case cases[] = {{1, 15, 4, 16}, {1, 15, 12, 17}, {2, 15, 12, 16}, {1, 2, 20, 13}};
    // The lower of the work row and the note bottom is rounded, then 1 is added. 12 pixels are 0.6
    // rows at zoom 1, so 15.6 gives 16 + 1 = 17; at zoom 2 they are 0.3 rows, so 15.3 gives 16.
    // OffsetY does not enter the result.
    for (const Case &c : cases) {
        CDWLT d;
        d.RowHeight = 300;
        d.OffsetY = 35;
        d.setPFDSX(c.zoom);
        auto task = std::make_shared<CTask>();
        task->Id = 1;
        task->drawY = 12;
        d.mTasks->Add(task);
        d.DTXTS->Add(QStringLiteral("n"), 0, c.noteTop, 10, c.noteHeight, 0, QString(), 9);
        EXPECT_EQ(d.MaxRows(), c.rows) << c.zoom << " " << c.noteHeight;
    }
}

TEST(CDWLT, SeleCountLeavesNotesOut)
{
    CDWLT d;
    auto task = std::make_shared<CTask>();
    task->Id = 4;
    d.SeleDTasks->Add(task);
    d.SeleFwS->Add(1, 2, 0, 0, QString());
    QString key = QStringLiteral("7");
    d.SeleNodes->Add(0, 0, key);
    d.SeleTXTS->Add(QStringLiteral("n"), 0, 0, 1, 1, 0, QString(), 9);
    EXPECT_EQ(d.SeleCount(), 3);
}

} // namespace varo
