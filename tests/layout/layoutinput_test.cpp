// Reading the layout input and the contract of Main_Draw around it.
#include "layoutcheck.h"
#include "layoutengine.h"
#include "layoutreader.h"
#include "layoutresult.h"
#include "scratchdir.h"
#include "testprogram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// A header, two works, the work-list terminator and the end marker. After start and duration a
// work gives its relation count, then all relation types, all successor ids and one real number
// for each relation. Here work 1 has one relation of type 1, to work 2.
const std::string SmallNetwork = "0 0 0\n1 0.0 3.0 1 1 2 0.0\n2 3.0 2.0 0\n-1 -1 -1 -1\n-1\n";

// Each call uses a new engine, so two results can be compared without one run affecting the next.
// A refusal is reported together with its input, but the test goes on.
std::string layout(const std::string &input)
{
    arroplot::LayoutEngine engine;
    EXPECT_TRUE(engine.run(input)) << input;
    return engine.resultText();
}

void writeFile(const fs::path &path, const std::string &text)
{
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(LayoutInput, RefusesMalformedFilesSayingWhereAndWhy)
{
    // Each file with the start of the reason: the line, the field and what was expected there.
    const std::pair<const char *, const char *> bad[] = {
        {"0 0 0\n1 0.0 3.0 0\n", "line 3, work id: expected an integer, found the end of the input"},
        {"0 0 0\n1 0.0 3.0", "line 2, relation count: expected an integer, found the end"},
        {"0 0 0\n1 0.0 1.0 0\n-1 -1 -1\n5 0 0\n2 0.0 1.0 0\n-1 -1 -1 -1\n-1\n",
         "line 4, work-list terminator: expected -1 -1 -1 -1, found \"5\""},
        {"0 0 0\n1 0.0 abc 0\n-1 -1 -1 -1\n-1\n", "line 2, duration: expected a decimal number"},
        {"0 0 0\n1 0.0 1.0x 0\n-1 -1 -1 -1\n-1\n", "line 2, duration: expected a decimal number"},
        {"0 0 0\r\n1 0,5 1.0 0\r\n-1 -1 -1 -1\r\n-1\r\n", "line 2, start: expected a decimal number such as 2.5, found \"0,5\""},
        {"0 0 0\r1 1e3 1.0 0\r-1 -1 -1 -1\r-1\r", "line 2, start: expected a decimal number"},
        {"0 0 0\n1 0.0 100000000.0 0\n-1 -1 -1 -1\n-1\n", "line 2, duration: expected a number of days within"},
        {"0 0 0\n1.0 0.0 1.0 0\n-1 -1 -1 -1\n-1\n", "line 2, work id: expected an integer, found \"1.0\""},
        {"0 0 0\n99999999999 0.0 1.0 0\n-1 -1 -1 -1\n-1\n", "line 2, work id: expected an integer of at most 32 bits"},
        {"0 2 0\n1 0.0 1.0 0\n-1 -1 -1 -1\n-1\n", "line 1, block mode: expected 0 (plain) or 1 (flow), found \"2\""},
        {"-5 0 0\n1 0.0 1.0 0\n-1 -1 -1 -1\n-1\n", "line 1, block id: expected 0, a summary work's id"},
        {"0 0 0\n1 0.0 1.0 1 5 2 0.0\n2 1.0 1.0 0\n-1 -1 -1 -1\n-1\n", "line 2, relation type: expected 1 (FS)"},
        {"0 0 0\n1 0.0 1.0 -2\n-1 -1 -1 -1\n-1\n", "line 2, relation count: expected a count of 0 or more, found \"-2\""},
        {"0 0 0\n\n-2 0.0 1.0 0\n-1 -1 -1 -1\n-1\n", "line 3, work id: expected a work id of 0 or more"},
        {"0 0 0\n1 0.0 1.0 1 1 -2 0.0\n-1 -1 -1 -1\n-1\n", "line 2, successor id: expected a work id of 0 or more"},
        {"0 1 0\n0 -1\n0\n1 0.0 1.0 0 0 1 1 1 1\n-1 -1 -1 -1\n-1\n", "line 2, trade count: expected a count"},
        {"0 1 0\n0 1 7 -3\n0\n1 0.0 1.0 0 0 7 1 1 1\n-1 -1 -1 -1\n-1\n", "line 2, trade row count: expected a count"},
        {"0 1 0\n0 1 7 1\n0\n1 0.0 1.0 0 0 7 1\n-1 -1 -1 -1\n-1\n", "line 7, relation count: expected an integer, found the end"},
        {"0 1 0\n1 1 7 1\n0\n1 0.0 1.0 0 0 7 50000 50000 1\n-1 -1 -1 -1\n-1\n", "flow block 0: 50000 floors of 50000 lanes"},
        {"0 0 0\n1 \x01\x02 1.0 0\n-1 -1 -1 -1\n-1\n", "line 2, start: expected a decimal number such as 2.5, found \"??\""},
    };
    const layouttest::ScratchDir scratch;
    const fs::path in = scratch / "bad.in";
    const fs::path out = scratch / "bad.out";
    for (const auto &[text, reason] : bad) {
        // Each text is refused twice, once from memory and once through a file, and both ways must
        // give the same reason.
        arroplot::LayoutEngine engine;
        EXPECT_FALSE(engine.run(text)) << text;
        // rfind with position 0 can match only at the very start, so this tests that the refusal
        // begins with the reason.
        EXPECT_EQ(engine.refusal().rfind(reason, 0), 0u) << text << "\nreason: " << engine.refusal();
        writeFile(in, text);
        // Without this a file left by an earlier case could be mistaken for one written now.
        fs::remove(out);
        std::string why;
        EXPECT_FALSE(arroplot::LayoutEngine::drawFile(in.c_str(), out.c_str(), &why)) << text;
        EXPECT_EQ(why, engine.refusal());
        EXPECT_FALSE(fs::exists(out)) << text;
    }
}

TEST(LayoutInput, DriverPrintsTheReasonAndExitsWithOne)
{
    const layouttest::ScratchDir scratch;
    const fs::path bad = scratch / "bad.in";
    writeFile(bad, "0 0 0\n1 0.0 1.0 1 5 2 0.0\n2 1.0 1.0 0\n-1 -1 -1 -1\n-1\n");
    const fs::path folder = scratch / "folder.in";
    // A directory exists under the given name but has no bytes to read, which is a different
    // failure from malformed text.
    fs::create_directory(folder);
    const std::pair<fs::path, const char *> cases[] = {
        {bad, "line 2, relation type: expected 1 (FS)"},
        {folder, "the input file cannot be read"},
    };
    for (const auto &[in, reason] : cases) {
        varo::TestProgram driver({VARO_ARROPLOT_DRAW, in.string(), (scratch / "bad.out").string()});
        driver.finish();
        EXPECT_EQ(driver.exitCode(), 1) << in;
        // Only the first line of the error stream is compared. If it holds no line break, find
        // gives npos and substr takes the whole text.
        const std::string line = driver.errors().substr(0, driver.errors().find('\n'));
        EXPECT_NE(line.find("no layout written for " + in.string() + ": " + reason), std::string::npos) << line;
        EXPECT_FALSE(fs::exists(scratch / "bad.out")) << in;
    }
}

TEST(LayoutInput, RealsBecomeTruncatedTenths)
{
    // Two works on a single line: 7 with 3.0 and 2.3, then 8 with 0.5 and -1.25, each followed by
    // a relation count of 0.
    arroplot::LayoutReader reader("0 0 0 7 3.0 2.3 0 8 0.5 -1.25 0 -1 -1 -1 -1");
    arroplot::LayoutBlock block;
    ASSERT_TRUE(reader.readBlock(block));
    ASSERT_EQ(block.works.size(), 2u);
    EXPECT_EQ(block.works[0].start, 30);
    EXPECT_EQ(block.works[0].duration, 22); // 2.3 is 2.2999999 as a single
    EXPECT_EQ(block.works[1].start, 5);
    // -1.25 days are -12.5 tenths; truncation goes towards zero, where rounding down would give
    // -13.
    EXPECT_EQ(block.works[1].duration, -12);
    // Nothing follows the work-list terminator, so there is no second block to read.
    EXPECT_FALSE(reader.readBlock(block));
}

TEST(LayoutInput, KeepFlagCountsOnlyAsZeroOrOneInTheMainBlock)
{
    // The first number is the block id and the third the flag. A flag of 2 reads as 0, and block 5
    // gets 0 although its flag is 1.
    const std::pair<const char *, int> cases[] = {
        {"0 0 1 1 0.0 1.0 0 -1 -1 -1 -1", 1},
        {"0 0 2 1 0.0 1.0 0 -1 -1 -1 -1", 0},
        {"5 0 1 1 0.0 1.0 0 -1 -1 -1 -1", 0},
    };
    for (const auto &[text, keep] : cases) {
        arroplot::LayoutReader reader(text);
        arroplot::LayoutBlock block;
        ASSERT_TRUE(reader.readBlock(block)) << text;
        EXPECT_EQ(block.keepVirtual, keep) << text;
    }
}

TEST(LayoutInput, LineBreaksAndTabsAreOnlySeparators)
{
    // The same numbers as SmallNetwork in the same order, with breaks in the middle of a work and
    // of the terminator, and no line break after the last -1.
    const std::string split = "0\t0 0 1\n0.0\r\n3.0 1 1\t2 0.0 2 3.0\n2.0 0 -1 -1\n-1 -1 -1";
    EXPECT_EQ(layout(split), layout(SmallNetwork));
}

TEST(LayoutInput, EndMarkerAndEmptyBlocks)
{
    // An end marker alone is a valid input; the result still has all three headings, each with a
    // count of 0.
    const std::string empty = layout("-1\n");
    EXPECT_EQ(empty, "         0  POINTS\r\n         0  WORK_ID\r\n         0  RELATION_LINE\r\n");
    // Reading stops at the marker, so words after it cannot cause a refusal.
    EXPECT_EQ(layout("-1 this is not read"), empty);
    // A block without works is skipped and the next block is read normally.
    EXPECT_EQ(layout("3 0 0 -1 -1 -1 -1\n" + SmallNetwork), layout(SmallNetwork));
}

TEST(LayoutInput, BlockWithoutSummaryArrowLeavesNoTrace)
{
    // The first block is SmallNetwork's. Block 99 would belong to a summary work 99, which the
    // main block does not have, so its works must add no points or lines to the result.
    const std::string orphan = "0 0 0\n1 0.0 3.0 1 1 2 0.0\n2 3.0 2.0 0\n-1 -1 -1 -1\n"
                               "99 0 0\n5 1.0 1.0 1 1 6 0.0\n6 2.0 1.0 0\n-1 -1 -1 -1\n-1\n";
    EXPECT_EQ(layout(orphan), layout(SmallNetwork));
}

TEST(LayoutInput, WorksInALoopStillGetRowsAndPoints)
{
    // 2 and 3 only reach each other; the main chain never branches to them.
    const std::string loop = "0 0 0\n1 0.0 4.0 0\n2 1.0 1.0 1 1 3 0.0\n3 3.0 1.0 1 1 2 0.0\n-1 -1 -1 -1\n-1\n";
    const std::string result = layout(loop);
    std::string why;
    EXPECT_TRUE(layouttest::isWellFormedResult(result, &why)) << why << "\n" << result;
    // A result that left out the two looping works could still be well formed, hence the check
    // that all three are counted.
    EXPECT_NE(result.find("         3  WORK_ID"), std::string::npos) << result;
}

TEST(LayoutInput, WorksNoRulePlacesGetARowOfTheirOwn)
{
    // The main chain runs through 4 (the earliest start). 2 and 3 hang on no branch and touch no
    // placed work when the leftovers are attached: they must not be drawn on the main chain's row.
    const std::string plan = "0 0 0\n1 3.2 2.3 1 4 4 0.0\n2 1.8 0.1 2 1 1 3 4 0.0 0.0\n3 1.9 5.3 0\n"
                             "4 1.6 3.0 0\n5 2.3 5.0 0\n-1 -1 -1 -1\n-1\n";
    const auto result = layouttest::LayoutResult::parse(layout(plan));
    std::map<int, int> rowOf;
    // A work's row is taken from the point it starts at. Point numbers begin at 1, the vector at
    // 0.
    for (const auto &work : result.works)
        rowOf[work.workId] = result.points[std::size_t(work.from - 1)].row;
    // Stops here if a work is missing; otherwise the lookups below would insert it with row 0 and
    // compare a row that was never drawn.
    ASSERT_EQ(rowOf.size(), 5u);
    EXPECT_NE(rowOf[2], rowOf[4]);
    EXPECT_NE(rowOf[3], rowOf[4]);
}

TEST(LayoutInput, AnInputThatCannotBeReadLeavesAnEarlierResultAlone)
{
    const layouttest::ScratchDir scratch;
    const fs::path out = scratch / "kept.out";
    const std::pair<fs::path, const char *> cases[] = {
        {"/nonexistent/arroplot.in", "the input file cannot be opened"},
        {scratch.path(), "the input file cannot be read"},
    };
    for (const auto &[in, reason] : cases) {
        // Written anew for each case, so that the second does not depend on what the first left.
        writeFile(out, "earlier");
        std::string why;
        EXPECT_FALSE(arroplot::LayoutEngine::drawFile(in.c_str(), out.c_str(), &why)) << in;
        EXPECT_EQ(why, reason);
        std::ifstream kept(out);
        std::string line;
        // If the file had been emptied or removed, line would stay empty and the comparison would
        // fail.
        std::getline(kept, line);
        EXPECT_EQ(line, "earlier") << in;
    }
}

// Number formatting in which 12345.5 is written 12.345,5: a comma for decimals and groups of three
// digits set off by points. Streams that follow the global locale would carry it into what they
// read and write.
struct CommaDecimal : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
    char do_thousands_sep() const override { return '.'; }
};

TEST(LayoutInput, ProcessLocaleDoesNotChangeTheResult)
{
    // Computed before the locale is switched, so it is the result under the usual formatting.
    const std::string expected = layout(SmallNetwork);
    // The locale takes ownership of the facet and deletes it with its last copy. Only streams
    // created after this call pick up the new global locale.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const layouttest::ScratchDir scratch;
    const fs::path in = scratch / "locale.in";
    const fs::path out = scratch / "locale.out";
    writeFile(in, SmallNetwork);
    const bool drawn = arroplot::LayoutEngine::drawFile(in.c_str(), out.c_str());
    // Restored before anything is asserted: a failing ASSERT_TRUE returns from the test at once
    // and would leave the comma locale to the tests that follow.
    std::locale::global(previous);
    ASSERT_TRUE(drawn);
    std::ifstream result(out, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(result)), std::istreambuf_iterator<char>()), expected);
}

} // namespace
