// Golden layouts: each tests/data/layout/<name>.in is laid out by the command-line driver and
// must give <name>.out byte for byte.
//
// How the expected files were checked: the engine wrote them; then the result of every input was
// worked out again by hand from the layout rules, stage by stage (relation index and virtual
// works, event merging, chains, sides and rows, point merging and numbering, flow lanes,
// splicing with its shifts, anchors and connectors, final order, cross-block lines), without
// looking at the file, and compared line by line: all agreed. splice_pushes was worked out by
// hand before the engine first ran on it. A changed expected file needs the same check.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

TEST_P(GoldenLayout, DriverWritesTheExpectedResult)
{
    const fs::path data(VARO_LAYOUT_DATA);
    const fs::path input = data / (GetParam() + ".in");
    const fs::path expected = data / (GetParam() + ".out");
    const fs::path output = fs::temp_directory_path() / ("arroplot_golden_" + GetParam() + ".out");
    fs::remove(output);
    const std::string command = std::string("\"") + VARO_ARROPLOT_DRAW + "\" \"" + input.string() + "\" \"" + output.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(readFile(output), readFile(expected));
    fs::remove(output);
}

INSTANTIATE_TEST_SUITE_P(Layout, GoldenLayout, testing::ValuesIn(goldenNames()),
                         [](const testing::TestParamInfo<std::string> &info) { return info.param; });

} // namespace
