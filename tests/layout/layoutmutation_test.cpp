// A bounded run of random mutations of the golden inputs: every run must end, must not touch
// memory out of bounds (the sanitizers watch), and must either write a well-formed result or
// return failure without writing anything.
#include "layoutcheck.h"
#include "layoutengine.h"
#include "scratchdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Splitting at white space drops the line structure, so edits work on whole fields and mutate
// chooses new separators.
std::vector<std::string> tokensOf(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> tokens;
    std::string token;
    while (in >> token)
        tokens.push_back(token);
    return tokens;
}

// Works on its own copy of the tokens but on the caller's generator, so each run continues the
// random sequence and differs from the last.
std::string mutate(std::vector<std::string> tokens, std::mt19937 &random)
{
    static const char *const replacements[] = {"-1", "0", "1", "2", "5", "7", "-2", "3.5", "0.0", "x", "1e9", "21", "11", "10", "20"};
    // n must be at least 1, since n - 1 would wrap around at 0; the edit loop therefore ends once
    // no token is left.
    const auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    const int edits = 1 + int(pick(3));
    for (int e = 0; e < edits && !tokens.empty(); ++e) {
        const std::size_t at = pick(tokens.size());
        switch (pick(5)) {
        case 0:
            tokens.erase(tokens.begin() + std::ptrdiff_t(at));
            break;
        case 1:
            // Doubling a token shifts all later fields by one place. The inserted value refers
            // into the same vector, which insert permits.
            tokens.insert(tokens.begin() + std::ptrdiff_t(at), tokens[at]);
            break;
        case 2:
            // Both positions may be the same, which leaves the text as it was.
            std::swap(tokens[at], tokens[pick(tokens.size())]);
            break;
        case 3:
            // Cuts the input off before this token; at position 0 nothing remains and the editing
            // ends.
            tokens.resize(at);
            break;
        default:
            tokens[at] = replacements[pick(std::size(replacements))];
            break;
        }
    }
    std::string text;
    for (const auto &token : tokens)
        text += token + (pick(4) == 0 ? "\r\n" : " ");
    return text;
}

TEST(LayoutMutation, MutatedGoldenInputsFailCleanlyOrLayOut)
{
    std::vector<fs::path> inputs;
    for (const auto &entry : fs::directory_iterator(VARO_LAYOUT_DATA)) {
        if (entry.path().extension() == ".in")
            inputs.push_back(entry.path());
    }
    // A directory is listed in no particular order; sorting ties each run number to the same
    // input.
    std::sort(inputs.begin(), inputs.end());
    ASSERT_FALSE(inputs.empty());
    std::mt19937 random(20240607);
    const layouttest::ScratchDir scratch;
    const fs::path in = scratch / "mutant.in";
    const fs::path out = scratch / "mutant.out";
    int failed = 0, drawn = 0;
    for (int run = 0; run < 400; ++run) {
        const std::string text = mutate(tokensOf(inputs[std::size_t(run) % inputs.size()]), random);
        std::ofstream(in, std::ios::binary) << text;
        // Removes the result of the run before, so that a file found after a failure must come
        // from this run.
        fs::remove(out);
        if (!arroplot::LayoutEngine::drawFile(in.c_str(), out.c_str())) {
            ++failed;
            EXPECT_FALSE(fs::exists(out)) << text;
            continue;
        }
        ++drawn;
        std::ifstream result(out, std::ios::binary);
        const std::string written((std::istreambuf_iterator<char>(result)), std::istreambuf_iterator<char>());
        std::string why;
        EXPECT_TRUE(layouttest::isWellFormedResult(written, &why)) << why << "\ninput:\n" << text;
    }
    // Both outcomes must occur, or the mutations test nothing.
    EXPECT_GT(failed, 0);
    // Without successful runs the check for well-formed results would never be reached.
    EXPECT_GT(drawn, 0);
}

} // namespace
