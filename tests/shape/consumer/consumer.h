#pragma once

#include <cstdio>

//! Counts the checks that failed and names each on the error stream.
struct Checks
{
    int failed = 0;
    void operator()(bool ok, const char *what)
    {
        if (!ok) {
            std::fprintf(stderr, "consumer: %s\n", what);
            ++failed;
        }
    }
};

void useBase(Checks &check);
void useModel(Checks &check);
void useViews(Checks &check);
void useDevice(Checks &check);
void useControl(Checks &check);
