#pragma once

#include "layoutblock.h"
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
    //! Lays out \a input; false (and no result) for input the engine refuses.
    bool run(std::string_view input);
    //! The result file's text after a successful run.
    std::string resultText() const;
    //! Why the last run refused its input (the line, the field and what was expected there).
    const std::string &refusal() const { return m_refusal; }

    //! Main_Draw: true after the result file has been written; otherwise \a why (when given) says why not.
    static bool drawFile(const char *inputPath, const char *outputPath, std::string *why = nullptr);

private:
    void keepPlan(const LayoutBlock &block);

    LayoutState m_state;
    std::string m_refusal;
};

} // namespace arroplot
