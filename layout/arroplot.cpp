#include "layoutengine.h"

#include <exception>

/*!
 * The one export of arroplot. Lays out the network in the input file and
 * writes the result file; returns 1 after writing it, 0 when the input cannot
 * be opened or read as a layout input (nothing is written then) or the result
 * cannot be written. No exception leaves the library.
 */
extern "C" __attribute__((visibility("default"))) int Main_Draw(const char *inputPath, const char *outputPath)
{
    try {
        return arroplot::LayoutEngine::drawFile(inputPath, outputPath) ? 1 : 0;
    } catch (const std::exception &) {
        return 0;
    }
}
