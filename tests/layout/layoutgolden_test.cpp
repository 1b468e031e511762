// Golden layouts: each tests/data/layout/<name>.in is laid out by the command-line driver and
// must give <name>.out byte for byte.
//
// How the expected files were checked: the engine wrote them; then the result of every input was
// worked out again by hand from the layout rules, stage by stage (relation index and virtual
// works, event merging, chains, sides and rows, point merging and numbering, flow lanes,
// splicing with its shifts, anchors and connectors, final order, cross-block lines), without
// looking at the file, and compared line by line: all agreed. splice_pushes, summary_zero_end
// (a zero-duration child at the summary's end point) and finish_start_gap (an FS relation with a
// gap in a group with a shared node) were worked out by hand before they were compared;
// wide_merge_group (21 works ending where 2 start, 40 of the 42 possible relations) was checked
// to keep all 40: works 20 and 21 share a node with their one successor each, 38 relation lines
// join the other 19 finishes to both successors' starts. A
// changed expected file needs the same check; a mismatch names the first differing line and
// leaves the actual result beside the build.
#include "scratchdir.h"
#include "testprogram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> goldenNames()
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(VARO_LAYOUT_DATA)) {
        if (entry.path().extension() == ".in")
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class GoldenLayout : public testing::TestWithParam<std::string>
{
};

//! Where the two texts first differ, as "line N: expected ... / actual ...", empty when equal.
std::string firstDifference(const std::string &expected, const std::string &actual)
{
    std::istringstream e(expected), a(actual);
    std::string el, al;
    for (int n = 1;; ++n) {
        const bool moreE = bool(std::getline(e, el)), moreA = bool(std::getline(a, al));
        if (!moreE && !moreA)
            return {};
        for (std::string *line : {&el, &al}) {
            if (!line->empty() && line->back() == '\r')
                line->pop_back();
        }
        if (moreE != moreA || el != al)
            return "line " + std::to_string(n) + ": expected \"" + (moreE ? el : "<end>") + "\", actual \""
                + (moreA ? al : "<end>") + "\"";
    }
}

TEST_P(GoldenLayout, DriverWritesTheExpectedResult)
{
    const fs::path data(VARO_LAYOUT_DATA);
    const fs::path input = data / (GetParam() + ".in");
    const fs::path expected = data / (GetParam() + ".out");
    const layouttest::ScratchDir scratch;
    const fs::path output = scratch / "result.out";
    varo::TestProgram driver({VARO_ARROPLOT_DRAW, input.string(), output.string()});
    ASSERT_TRUE(driver.finish()) << driver.errors();
    const std::string actual = readFile(output);
    const std::string difference = firstDifference(readFile(expected), actual);
    if (difference.empty())
        return;
    // Kept beside the build, named per run, for a look or a careful update of the expected file.
    const fs::path kept = fs::path(VARO_LAYOUT_ACTUAL) / (GetParam() + "." + std::to_string(getpid()) + ".actual.out");
    fs::create_directories(kept.parent_path());
    std::ofstream(kept, std::ios::binary) << actual;
    ADD_FAILURE() << GetParam() << ".out differs at " << difference << "\nactual result written to " << kept.string();
}

INSTANTIATE_TEST_SUITE_P(Layout, GoldenLayout, testing::ValuesIn(goldenNames()),
                         [](const testing::TestParamInfo<std::string> &info) { return info.param; });

} // namespace
