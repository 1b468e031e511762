// Command-line driver of the layout engine: lays out one input file into one result file, as
// Main_Draw does, and says why when it writes none.
#include "layoutengine.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

int refused(const char *program, const char *input, const std::string &why)
{
    std::fprintf(stderr, "%s: no layout written for %s: %s\n", program, input, why.c_str());
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <input file> <result file>\n", argv[0]);
        return 2;
    }
    // Whatever the engine raises ends in a reason and an exit code, as Main_Draw answers 0.
    try {
        std::string why;
        if (!arroplot::LayoutEngine::drawFile(argv[1], argv[2], &why))
            return refused(argv[0], argv[1], why);
    } catch (const std::exception &error) {
        return refused(argv[0], argv[1], error.what());
    }
    return 0;
}
