#pragma once

#include "layoutblock.h"
#include "tokenstream.h"

#include <string_view>

namespace arroplot {

/*!
 * Reads the layout input file block by block: header, flow section (mode 1),
 * work lines and the terminator "-1 -1 -1 -1". Every token is checked; any
 * malformed, missing or out-of-range value raises LayoutInputError naming
 * its line, its field and what was expected, so a bad file is never read out
 * of step and its writer learns where it went wrong.
 */
class LayoutReader
{
public:
    explicit LayoutReader(std::string_view text) : m_tokens(text) {}

    //! Fills \a block with the next block; false at the end marker or the end of the text.
    bool readBlock(LayoutBlock &block);

private:
    void readFlowSection(LayoutBlock &block);
    void readWorks(LayoutBlock &block);
    bool readWork(LayoutBlock &block);
    int32_t readCount(std::string_view field);

    TokenStream m_tokens;
};

} // namespace arroplot
