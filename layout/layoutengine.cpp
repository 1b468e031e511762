/*
 * Runs one layout from input text to result text. Each block that has works is recorded in the
 * plan, laid out by the plain or the flow stage, spliced in unless its id is 0, and appended to
 * the shared state. The whole-network steps need the lines and points of all blocks, so they
 * follow the last one in a fixed order. A refused input leaves only its reason behind, which the
 * file wrapper hands to its caller.
 */
#include "layoutengine.h"

#include "blocksplicer.h"
#include "crossblocklinks.h"
#include "finalorder.h"
#include "flowblocklayout.h"
#include "layoutinputerror.h"
#include "layoutreader.h"
#include "layoutwriter.h"
#include "plainblocklayout.h"

#include <fstream>
#include <ios>
#include <iterator>
#include <utility>

namespace arroplot {

bool LayoutEngine::run(std::string_view input)
{
    m_state = LayoutState();
    m_refusal.clear();
    try {
        LayoutReader reader(input);
        LayoutBlock block;
        while (reader.readBlock(block)) {
            if (block.works.empty())
                continue;
            // Recorded before the layout, while a relation's succ still holds the successor's id
            // and not yet a work index. A block dropped further down stays in the plan.
            keepPlan(block);
            const std::size_t firstPoint = m_state.points.size();
            if (block.mode == 0)
                PlainBlockLayout(block, m_state).layoutPlainBlock();
            else
                FlowBlockLayout(block, m_state).layoutFlowBlock();
            // A block that drew nothing, or whose summary has no arrow, leaves no trace:
            // the summary keeps its own arrow, and the block's points go with its lines.
            const bool spliced = block.id == 0
                || (!block.lines.empty() && BlockSplicer(block, m_state, firstPoint).spliceBlock());
            if (!spliced) {
                m_state.points.resize(firstPoint);
                continue;
            }
            for (auto line : block.lines) {
                line.state = 1;
                m_state.appendLine(line);
            }
        }
    } catch (const LayoutInputError &error) {
        // Blocks laid out before the error are discarded too, so a refused input leaves no partial
        // result to format.
        m_state = LayoutState();
        m_refusal = error.what();
        return false;
    }
    m_state.rows.writeRows(m_state.lines, m_state.points);
    FinalOrder order(m_state);
    order.sortAndMergePoints();
    CrossBlockLinks(m_state).linkCrossBlockRelations();
    order.flagLinePoints();
    return true;
}

void LayoutEngine::keepPlan(const LayoutBlock &block)
{
    for (const auto &work : block.works)
        m_state.workBlocks.emplace_back(work.id, block.id);
    for (const auto &relation : block.relations)
        m_state.planRelations.push_back({relation.predId, relation.succ, relation.type});
}

std::string LayoutEngine::resultText() const
{
    return LayoutWriter(m_state).text();
}

bool LayoutEngine::drawFile(const char *inputPath, const char *outputPath, std::string *why)
{
    const auto fail = [why](std::string reason) {
        if (why != nullptr)
            *why = std::move(reason);
        return false;
    };
    if (inputPath == nullptr || outputPath == nullptr)
        return fail("no input or result path given");
    std::ifstream in(inputPath, std::ios::binary);
    if (!in)
        return fail("the input file cannot be opened");
    std::string input;
    try {
        input.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure &) {
        // A directory opens as a file; the first read then raises.
        return fail("the input file cannot be read");
    }
    if (in.bad())
        return fail("the input file cannot be read");
    LayoutEngine engine;
    if (!engine.run(input))
        return fail(engine.refusal());
    const std::string text = engine.resultText();
    // Opened only after a successful run, so refused input does not truncate an earlier result.
    std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
    if (!out)
        return fail("the result file cannot be created");
    out.write(text.data(), std::streamsize(text.size()));
    // Closing flushes the buffered text, so a failure in the last write still shows in the stream
    // state tested next.
    out.close();
    return bool(out) || fail("the result file cannot be written");
}

} // namespace arroplot
