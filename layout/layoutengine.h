#pragma once

#include "layoutstate.h"

#include <string>
#include <string_view>

namespace arroplot {

/*!
 * One layout call: reads the input block by block, lays each block out
 * (plain or flow), splices sub-networks into their summary arrows, runs the
 * whole-network steps and formats the result. Holds all working storage for
 * the call; nothing outlives it.
 */
class LayoutEngine
{
public:
    //! Lays out \a input; false (and no result) for input the reader rejects.
    bool run(std::string_view input);
    //! The result file's text after a successful run.
    std::string resultText() const;

    //! Main_Draw: true after the result file has been written.
    static bool drawFile(const char *inputPath, const char *outputPath);

private:
    LayoutState m_state;
};

} // namespace arroplot
