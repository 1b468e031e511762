/*
 * Tests both sides of the text exchange with the layout engine. The writer turns works into the
 * engine's input and lists the works it expects back; the reader turns the engine's output into
 * nodes, placements and dummy works held apart from the plan. Larger texts are compared with data
 * files, short ones are written out in the tests, and damaged copies of a good result show what
 * the reader refuses.
 */
#include "netplan.h"

#include "netdraw/dwltlayoutreader.h"
#include "netdraw/dwltlayoutwriter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varo {
namespace {

class LayoutFile : public NetPlan
{
protected:
    //! Every kind of line the writer knows: relations of each form, floats, a milestone, a summary's
    //! own block, a collapsed summary, a work left out and a flow block.
    void buildSmallPlan()
    {
        // The type and the lag follow the id: work 3 starts 1.5 days after work 1 starts. The next
        // line has a type in small letters and a negative lag.
        shown(1, 0, 3)->join1 = u"2;3SS1.5;"_qs;
        shown(2, 3, 5.25f, 1.5f)->join1 = u"4ff-1;"_qs;
        shown(3, 1.5f, 6, 0.5f)->join1 = u"4;"_qs;
        shown(31, 1.5f, 3, 0, 3)->join1 = u"32;"_qs;
        shown(32, 3, 6, 2.5f, 3);
        const CTaskPtr milestone = shown(4, 6, 6, 3);
        // No work of this plan has the id 99, so the relation leads nowhere.
        milestone->join1 = u"99;"_qs;
        // This flow value keeps work 5 out of the input, so it is not among the expected works
        // either.
        shown(5, 0, 1)->Flow = 99;
        shown(6, 0, 2);
        shown(61, 0, 2, 0, 6)->drawNum = 0;
        const CTaskPtr flow = shown(7, 0, 5);
        // A flow block has 1 on its summary and 2 on the works inside, each with a number list of
        // its own.
        flow->Flow = 1;
        flow->FlowInfo = u"2,1,9,3,4,10,20"_qs;
        const CTaskPtr first = shown(71, 0, 2, 0, 7);
        first->Flow = 2;
        first->FlowInfo = u"1,2,3,4"_qs;
        const CTaskPtr second = shown(72, 2, 5, 0, 7);
        second->Flow = 2;
        second->FlowInfo = u"1,2,3,4,0"_qs;
    }
};

TEST_F(LayoutFile, WriterTextOfASmallPlanIsTheGoldenFile)
{
    buildSmallPlan();
    const DwltLayoutInput input = DwltLayoutText(all, {0, 1});
    ASSERT_TRUE(input.ok);
    // A data file that cannot be opened reads as empty, so it fails this comparison.
    EXPECT_EQ(QString::fromLatin1(input.text), QString::fromLatin1(dataFile(u"small_plan.in"_qs)));
    QList<int32_t> expected;
    for (const CTaskPtr &w : input.expected)
        expected << w->Id;
    // Summaries 3 and 7 are replaced by their blocks; collapsed 6 stands for itself.
    EXPECT_EQ(expected, (QList<int32_t>{1, 2, 4, 6, 31, 32, 71, 72}));

    QTemporaryDir dir;
    DwltLayoutInput written;
    ASSERT_TRUE(WriteDwltLayoutFile(all, {0, 1}, dir.filePath(u"xxx1"_qs), written));
    QFile file(dir.filePath(u"xxx1"_qs));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is opened without text mode, so the line ends are compared byte for byte too.
    EXPECT_EQ(file.readAll(), input.text);
}

TEST_F(LayoutFile, TimeStyleOneDropsTheSharedEndsAndTheFloatOfWorksWithoutSuccessors)
{
    shown(1, 0, 2, 1)->join1 = u"2;"_qs;
    shown(2, 3, 5, 2);
    // Work 1 has a successor, so its length is 2 days plus 1 of float, 3.0; work 2 has none, so
    // its float of 2 is dropped and 2.0 remains.
    EXPECT_EQ(DwltLayoutText(all, {1, 0}).text, "0 0 0\r\n1 0.0 3.0 1 1 2 0.0 \r\n2 3.0 2.0 0 \r\n-1 -1 -1 -1\r\n-1\r\n");
}

TEST_F(LayoutFile, FlowDataShortOfItsCountsFailTheInput)
{
    const CTaskPtr flow = shown(7, 0, 5);
    flow->Flow = 1;
    // Only the first four of the seven numbers that buildSmallPlan gives its flow block.
    flow->FlowInfo = u"2,1,9,3"_qs;
    shown(71, 0, 2, 0, 7)->Flow = 2;
    const DwltLayoutInput input = DwltLayoutText(all, {});
    EXPECT_FALSE(input.ok);
    // A failed input carries no half-written text.
    EXPECT_TRUE(input.text.isEmpty());
}

TEST(DwltLayoutReal, OneDecimalRoundedHalfAwayFromZeroOnTheShortestText)
{
    // As a float 0.35 lies just below the half, yet its shortest text is 0.35 and so gives 0.4. A
    // carry may add a digit, as 9.95 does, and a negative value rounded to zero loses its sign.
    const std::pair<float, const char *> cases[] = {
        {0, "0.0"},      {2.3f, "2.3"},   {2.25f, "2.3"},  {0.35f, "0.4"},   {-1.25f, "-1.3"},
        {-0.04f, "0.0"}, {9.95f, "10.0"}, {99.96f, "100.0"}, {1e-5f, "0.0"}, {123456.7f, "123456.7"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(DwltLayoutReal(value), QByteArray(text)) << value;
}

TEST_F(LayoutFile, ReaderTurnsEveryRowWithOneTopAndColoursTheCriticalPath)
{
    shown(1, 0, 3)->FT = 0;
    shown(2, 3, 6);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"xxx2"_qs);
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(dataFile(u"small_plan.out"_qs));
    // Closing writes out what is buffered, so the reader finds the whole text.
    out.close();

    DwltLayout layout;
    ASSERT_TRUE(ReadDwltLayoutFile(path, all, print, layout));
    // The relation line on engine row 1 is the top: every row is turned by it.
    QList<std::tuple<int32_t, float, int32_t, QString, int32_t>> nodes;
    for (const CNodePtr &n : *layout.nodes)
        nodes << std::tuple(n->n, n->Nx, n->Ny, n->Text, n->color);
    // Engine rows grow upwards and the top row 1 becomes 1, so a row y becomes 2 - y: row 0 gives
    // 2 and row -2 gives 4. Nodes 1 and 2 are red as the ends of critical work 1.
    EXPECT_EQ(nodes, (QList<std::tuple<int32_t, float, int32_t, QString, int32_t>>{
                         {1, 0.0f, 2, u"1"_qs, Red}, {2, 3.0f, 2, u"2"_qs, Red},
                         {3, 3.0f, 4, u"3"_qs, Blue}, {4, 6.0f, 2, u"4"_qs, Blue}}));
    ASSERT_EQ(layout.placements.size(), 2u);
    EXPECT_EQ(std::tuple(layout.placements[0].work, layout.placements[0].Ns, layout.placements[0].Ne,
                         layout.placements[0].drawY),
              std::tuple(at(1), 1, 2, 2));
    EXPECT_EQ(std::tuple(layout.placements[1].work, layout.placements[1].Ns, layout.placements[1].Ne,
                         layout.placements[1].drawY),
              std::tuple(at(2), 3, 4, 4));
    QList<std::tuple<int32_t, int32_t, int32_t, QString, int>> dummies;
    for (const CFworkPtr &f : *layout.dummies)
        dummies << std::tuple(f->S, f->E, f->Y, f->Mrel, int(f->Vh));
    // The first dummy joins nodes 2 and 3, both on day 3, at row 3 between their rows 2 and 4; the
    // second runs along the top row and has no relation type.
    EXPECT_EQ(dummies, (QList<std::tuple<int32_t, int32_t, int32_t, QString, int>>{
                           {2, 3, 3, u"FS"_qs, 1}, {1, 4, 1, QString(), 0}}));
    // Nothing of the plan changes until the layout is taken.
    EXPECT_EQ(std::tuple(at(1)->Ns, at(1)->Ne, at(1)->drawY), std::tuple(0, 0, 0));
}

TEST_F(LayoutFile, ReaderRefusesAResultThatIsNotWhole)
{
    shown(1, 0, 3);
    shown(2, 3, 6);
    const QByteArray whole = dataFile(u"small_plan.out"_qs);
    // Each case spoils one thing in a copy of the good result. Cutting at WORK_ID leaves that
    // section's count without its name, and work 9 is not in the plan.
    const std::pair<const char *, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"cut short", whole.left(whole.indexOf("WORK_ID"))},
        {"no relation section", whole.left(whole.indexOf("         2  RELATION_LINE"))},
        {"too few fields", QByteArray(whole).replace("    2;     3.0;     0.0", "    2;     3.0")},
        {"no number", QByteArray(whole).replace("    2;     3.0;     0.0", "    2;     x.0;     0.0")},
        {"unknown work", QByteArray(whole).replace("    2;     2;    -2.0", "    2;     9;    -2.0")},
        {"point twice", QByteArray(whole).replace("    2;     3.0;     0.0", "    1;     3.0;     0.0")},
    };
    QTemporaryDir dir;
    for (const auto &[name, text] : cases) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
        out.close();
        DwltLayout layout;
        EXPECT_FALSE(ReadDwltLayoutFile(path, all, print, layout)) << name;
    }
    DwltLayout layout;
    // A file that does not exist is refused like a damaged one.
    EXPECT_FALSE(ReadDwltLayoutFile(dir.filePath(u"missing"_qs), all, print, layout));
}

} // namespace
} // namespace varo
