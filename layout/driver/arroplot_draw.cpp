// Command-line driver of the layout library: lays out one input file into one result file.
#include "arroplot.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <input file> <result file>\n", argv[0]);
        return 2;
    }
    if (Main_Draw(argv[1], argv[2]) != 1) {
        std::fprintf(stderr, "%s: no layout written for %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
