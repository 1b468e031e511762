// Command-line driver of the layout engine: lays out one input file into one result file, as
// Main_Draw does, and says why when it writes none.
#include "layoutengine.h"

#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <input file> <result file>\n", argv[0]);
        return 2;
    }
    std::string why;
    if (!arroplot::LayoutEngine::drawFile(argv[1], argv[2], &why)) {
        std::fprintf(stderr, "%s: no layout written for %s: %s\n", argv[0], argv[1], why.c_str());
        return 1;
    }
    return 0;
}
