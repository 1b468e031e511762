#pragma once

#include "varo_chart_export.h"

#include <QString>

namespace varo {

/*!
 * The layout engine's one entry, Main_Draw of the arroplot library, loaded
 * by name from the folder that holds the control's own library and
 * resolved once per process; null when the library or its entry is missing.
 */
class VARO_CHART_EXPORT ArroplotLibrary
{
public:
    using MainDraw = int (*)(const char *inputPath, const char *outputPath);

    static MainDraw mainDraw();
    //! The folder the control's library was loaded from.
    static QString folder();
};

} // namespace varo
