#include "swltscene.h"

#include "model/ctask.h"
#include "views/cswlt.h"

#include <functional>

namespace varo {
namespace {

class DrawSwltRelationsTest : public SwltDrawing
{
protected:
    QList<QList<int>> lines() const
    {
        QList<QList<int>> out;
        for (const auto &call : rec.calls(u"line"_qs))
            out << call.args;
        return out;
    }
    //! The type label and the interval label with their positions and turn (tenths of a degree).
    struct Label
    {
        QString text;
        int x, y, escapement;
        bool operator==(const Label &) const = default;
    };
    QList<Label> labels() const
    {
        QList<Label> out;
        for (const auto &call : rec.calls(u"text"_qs))
            out << Label{call.text, call.args[0], call.args[1], call.font.escapement};
        return out;
    }
};

TEST_F(DrawSwltRelationsTest, LinesJoinTheSidesOrCornersTheBoxesTurnToEachOther)
{
    // P at (200, 100); W 113, H 57: halves 56.5 (to even 56) across and 28 down.
    struct Case
    {
        const char *name;
        int sx, sy;
        QList<int> line;
    };
    const Case cases[] = {
        {"successor right, same row", 400, 100, {313, 128, 400, 128}},
        {"successor left, same row", 0, 100, {200, 128, 113, 128}},
        {"successor right and below", 400, 200, {313, 157, 400, 200}},
        {"successor right and above", 400, 0, {313, 100, 400, 57}},
        {"successor left and below", 0, 200, {200, 157, 113, 200}},
        {"successor left and above", 0, 0, {200, 100, 113, 57}},
        {"successor below, columns overlap", 250, 200, {256, 157, 306, 200}},
        {"successor above, columns overlap", 150, 0, {256, 100, 206, 57}},
        {"boxes overlap both ways", 210, 110, {313, 128, 210, 138}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        all.Destroy();
        rec.clear();
        placed(1, 200, 100)->join1 = u"2;"_qs;
        placed(2, k.sx, k.sy);
        DrawSwltRelations(meta, scene(target, QSize(800, 600)));
        ASSERT_FALSE(lines().isEmpty());
        EXPECT_EQ(lines().first(), k.line);
    }
}

TEST_F(DrawSwltRelationsTest, OnlyALineBetweenTwoCriticalWorksIsCritical)
{
    struct Case
    {
        float pFloat, sFloat;
        uint32_t color;
    };
    for (const Case &k : {Case{0, 0, Red}, Case{0, 2, Blue}, Case{2, 0, Blue}, Case{1, 1, Blue}}) {
        all.Destroy();
        rec.clear();
        placed(1, 0, 0, k.pFloat)->join1 = u"2;"_qs;
        placed(2, 200, 0, k.sFloat);
        at(2)->TES = 3; // a gap: labels are drawn
        DrawSwltRelations(meta, scene());
        ASSERT_EQ(lines().size(), 1);
        const auto line = rec.calls(u"line"_qs).first();
        EXPECT_LE(line.pen.width, 1);
        EXPECT_EQ(line.pen.color, k.color);
        EXPECT_EQ(rec.calls(u"polygon"_qs).first().brush.color, k.color);
        EXPECT_EQ(rec.calls(u"text"_qs).first().textColor, k.color);
    }
}

TEST_F(DrawSwltRelationsTest, LabelsShowTypeLagAndIntervalUnlessAPlainEntryLeavesNoGap)
{
    struct Case
    {
        const char *entry;
        float sTES, sTEF;
        QStringList texts;
    };
    // P: TES 0, TEF 4.
    const Case cases[] = {
        {"2;", 4, 6, {}},
        {"2;", 6, 8, {u"FTS=0"_qs, u"LAG=2"_qs}},
        {"2FS0;", 4, 6, {u"FTS=0"_qs, u"LAG=0"_qs}},
        {"2SS2;", 2, 6, {u"STS=2"_qs, u"LAG=0"_qs}},
        {"2SS2;", 5, 6, {u"STS=2"_qs, u"LAG=3"_qs}},
        {"2FF-1;", 1, 3, {u"FTF=-1"_qs, u"LAG=0"_qs}},
        {"2SF1.5;", 1, 3, {u"STF=1.5"_qs, u"LAG=2"_qs}}, // 1.5 to even 2
        {"2ss2;", 5, 6, {u"sTs=2"_qs, u"LAG=3"_qs}},
        {"2XY3;", 5, 6, {u"XTY=3"_qs, u"LAG=0"_qs}},
        {"2FS0.4;", 4, 6, {u"FTS=0.4"_qs, u"LAG=0"_qs}}, // -0.4 shows without a sign
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.entry);
        all.Destroy();
        rec.clear();
        const CTaskPtr p = placed(1, 0, 0);
        p->join1 = QString::fromUtf8(k.entry);
        p->TES = 0;
        p->TEF = 4;
        const CTaskPtr s = placed(2, 200, 0);
        s->TES = k.sTES;
        s->TEF = k.sTEF;
        DrawSwltRelations(meta, scene());
        EXPECT_EQ(lines().size(), 1);
        EXPECT_EQ(texts(), k.texts);
    }
}

TEST_F(DrawSwltRelationsTest, LabelsStandAboveAndBelowTheMiddleTurnedWithTheLine)
{
    // Characters 5 x 16: "STS=2" and "LAG=3" are 25 wide; h is 16.
    struct Case
    {
        const char *name;
        int px, py, sx, sy;
        QList<Label> labels;
    };
    const Case cases[] = {
        // Right along the row from (113, 28) to (300, 28): centred at 206.5 - 12.5.
        {"to the right", 0, 0, 300, 0, {{u"STS=2"_qs, 194, 11, 0}, {u"LAG=3"_qs, 194, 29, 0}}},
        // Left from (300, 28) to (113, 28): turned 180 degrees, cos -1.
        {"to the left", 300, 0, 0, 0, {{u"STS=2"_qs, 219, 43, 1800}, {u"LAG=3"_qs, 219, 29, 1800}}},
        // Straight down from (56, 57) to (56, 200): no run across, both at the start.
        {"down", 0, 0, 0, 200, {{u"STS=2"_qs, 56, 57, -900}, {u"LAG=3"_qs, 56, 57, -900}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        all.Destroy();
        rec.clear();
        placed(1, k.px, k.py)->join1 = u"2SS2;"_qs;
        placed(2, k.sx, k.sy)->TES = 5;
        DrawSwltRelations(meta, scene());
        EXPECT_EQ(labels(), k.labels);
    }
    // A slanted line: from (113, 57) down-right to (300, 143), theta = -atan(86 / 187).
    all.Destroy();
    rec.clear();
    placed(1, 0, 0)->join1 = u"2SS2;"_qs;
    placed(2, 300, 143)->TES = 5;
    DrawSwltRelations(meta, scene());
    ASSERT_EQ(labels().size(), 2);
    EXPECT_EQ(labels()[0].escapement, -247);
    // Centre (206.5, 100) moved back half the text along the line and one text height above it.
    EXPECT_EQ(labels()[0].x, 202);
    EXPECT_EQ(labels()[0].y, 79);
}

TEST_F(DrawSwltRelationsTest, ARecordingGetsTheLabelsWhenThePictureOnlyLendsItsFont)
{
    gfx::RecordingSurface lender;
    DrawObject picture(&lender);
    placed(1, 0, 0)->join1 = u"2SS2;"_qs;
    placed(2, 300, 0)->TES = 5;
    DrawSwltRelations(meta, scene(picture));
    EXPECT_EQ(texts(), (QStringList{u"STS=2"_qs, u"LAG=3"_qs}));
    EXPECT_TRUE(lender.calls(u"text"_qs).isEmpty());
}

TEST_F(DrawSwltRelationsTest, DrawingChangesNoWorkAndPassesOverWhatItCannotPlace)
{
    const CTaskPtr p = placed(1, 0, 0);
    p->join1 = u"2;99;3;4;99999999999;"_qs;
    const CTaskPtr unplaced = placed(2, -1, 50);
    const CTaskPtr hidden = placed(3, 200, -5);
    const CTaskPtr collapsed = placed(4, 200, 100);
    collapsed->drawNum = 0;
    collapsed->join1 = u"1;"_qs;
    DrawSwltRelations(meta, scene());
    // Only the line to the work without a grid row, which still has its place.
    EXPECT_EQ(lines(), (QList<QList<int>>{{113, 57, 200, 100}}));
    EXPECT_EQ(unplaced->Cx2, -1);
    EXPECT_EQ(hidden->Cy2, -5);
}

TEST_F(DrawSwltRelationsTest, LinesThatCannotReachTheTargetAreNotDrawn)
{
    view->OffsetX = 500;
    view->OffsetY = 500;
    placed(1, 1500, 1500)->join1 = u"2;3;"_qs;
    placed(2, 1700, 1500); // both boxes far right and below
    placed(3, 0, 0);       // up left: the line crosses the target
    at(2)->TES = 4;
    DrawSwltRelations(meta, scene());
    EXPECT_EQ(lines(), (QList<QList<int>>{{1000, 1000, -387, -443}}));
}

TEST_F(DrawSwltRelationsTest, EveryDrawingFollowsThePlanAsItIsThen)
{
    placed(1, 0, 0)->join1 = u"2;"_qs;
    placed(2, 200, 0);
    DrawSwltRelations(meta, scene());
    // The successor moved by hand, then replaced by another work of its id elsewhere.
    at(2)->Cy2 = 100;
    DrawSwltRelations(meta, scene());
    all.Remove(2);
    placed(2, 0, 200);
    DrawSwltRelations(meta, scene());
    EXPECT_EQ(lines(), (QList<QList<int>>{{113, 28, 200, 28}, {113, 57, 200, 100}, {56, 57, 56, 200}}));
}

TEST_F(DrawSwltRelationsTest, RelationsKeptBetweenDrawingsFollowEveryChangeOfThePlan)
{
    // Lines and boxes as recorded: what a drawing that keeps nothing must match.
    const auto recorded = [this] {
        QStringList out;
        for (const auto &call : rec.calls()) {
            QStringList args;
            for (int a : call.args)
                args << QString::number(a);
            out << call.name + u' ' + args.join(u',') + u' ' + call.text + u' ' + QString::number(call.pen.color);
        }
        return out;
    };
    struct Case
    {
        const char *name;
        std::function<void(DrawSwltRelationsTest &)> change;
    };
    const Case cases[] = {
        {"a successor moved", [](DrawSwltRelationsTest &t) { t.at(3)->Cy2 = 200; }},
        {"a successor unplaced", [](DrawSwltRelationsTest &t) { t.at(3)->Cx2 = -1; }},
        {"a predecessor taken off the network", [](DrawSwltRelationsTest &t) { t.at(1)->drawNum = 0; }},
        {"a relation added", [](DrawSwltRelationsTest &t) { t.link(4, 2); }},
        {"a relation removed", [](DrawSwltRelationsTest &t) { t.at(1)->RemoveJoin1(u"2"_qs); }},
        {"an entry rewritten", [](DrawSwltRelationsTest &t) { t.at(1)->join1 = u"3SS2;2;"_qs; }},
        {"the work an entry names added", [](DrawSwltRelationsTest &t) { t.placed(5, 300, 200); }},
        {"a successor removed", [](DrawSwltRelationsTest &t) { t.all.Remove(2); }},
        {"a successor renamed", [](DrawSwltRelationsTest &t) { t.at(2)->Name = u"Renamed"_qs; }},
        {"a successor renumbered",
         [](DrawSwltRelationsTest &t) {
             t.at(2)->Id = 7;
             t.all.rekey(u"2"_qs);
         }},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        all.Destroy();
        placed(1, 0, 0)->join1 = u"2;3;5;"_qs; // 5 names no work yet
        placed(2, 200, 0)->TES = 3;
        placed(3, 200, 100);
        placed(4, 0, 200);
        rec.clear();
        drawAll();
        const QStringList before = recorded();
        k.change(*this);
        rec.clear();
        drawAll();
        const QStringList kept = recorded();
        EXPECT_NE(kept, before);
        view->mLinks.clear();
        rec.clear();
        drawAll();
        EXPECT_EQ(kept, recorded());
    }
}

TEST_F(DrawSwltRelationsTest, LinesToBoxesFarAwayAtALargeScaleAreDrawnWithoutOverflow)
{
    // At zoom 3 a box is 339 x 171 and a box at x = 1e9 lies at 3e9, beyond 32 bits.
    view->setPFDSX(3);
    placed(1, 10, 10)->join1 = u"2SS2;3;"_qs;
    placed(2, 1000000000, 10)->TES = 5;
    placed(3, 1000000000, 1000000000);
    placed(4, 1000000000, 20)->join1 = u"1;"_qs;
    DrawSwltRelations(meta, scene());
    const QList<QList<int>> drawn = lines();
    ASSERT_EQ(drawn.size(), 3);
    // Rightward along P's row, down to the right, and back from the far box to P's right side.
    EXPECT_EQ(drawn[0].mid(0, 2), (QList<int>{369, 115}));
    EXPECT_EQ(drawn[0][3], 115);
    EXPECT_GT(drawn[0][2], 400);
    EXPECT_EQ(drawn[1].mid(0, 2), (QList<int>{369, 201}));
    EXPECT_GT(drawn[1][3], 300);
    EXPECT_EQ(drawn[2].mid(2, 2), (QList<int>{369, 115}));
    EXPECT_GT(drawn[2][0], 400);
    // The labels stand halfway along the line, far off the target.
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(DrawSwltRelationsTest, SuccessorsAreFoundHoweverWidelyTheIdsAreSpread)
{
    struct Case
    {
        int32_t predecessor, successor;
    };
    for (const Case &k : {Case{1, 2}, Case{2, 1}, Case{10, 20000}, Case{7, 2000000000}}) {
        SCOPED_TRACE(k.successor);
        all.Destroy();
        rec.clear();
        placed(k.predecessor, 0, 0)->join1 = QString::number(k.successor) + u";"_qs;
        placed(k.successor, 200, 0);
        placed(5, 0, 100)->join1 = u"6;"_qs; // names no work
        DrawSwltRelations(meta, scene());
        EXPECT_EQ(lines(), (QList<QList<int>>{{113, 28, 200, 28}}));
    }
}

} // namespace
} // namespace varo
