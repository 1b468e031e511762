#pragma once

#include "arroplot_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/*!
 * Lays out the double-code network described by the input file at
 * \a inputPath and writes the points, work arrows and relation lines to the
 * result file at \a outputPath (paths in the file system's narrow encoding).
 * Returns 1 after writing the result, 0 when the input cannot be read or laid
 * out or the result cannot be written; nothing is written then. The library
 * keeps no state between calls and lets no exception out.
 */
ARROPLOT_EXPORT int Main_Draw(const char *inputPath, const char *outputPath);

#ifdef __cplusplus
}
#endif
