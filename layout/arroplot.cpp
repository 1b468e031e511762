/*
 * Runs the layout engine behind a C entry point, turning standard exceptions into 0.
 */
#include "arroplot.h"

#include "layoutengine.h"

#include <exception>

int Main_Draw(const char *inputPath, const char *outputPath)
{
    try {
        return arroplot::LayoutEngine::drawFile(inputPath, outputPath) ? 1 : 0;
    } catch (const std::exception &) {
        return 0;
    }
}
