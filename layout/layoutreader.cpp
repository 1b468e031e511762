/*
 * Turns the token stream into one block per call. The header comes first, because its mode decides
 * whether a flow section follows and whether each work carries five more fields; works are then
 * read until the terminator. Values are known only by their position, so each must be taken in
 * file order, even one that is not kept.
 */
#include "layoutreader.h"

namespace arroplot {

namespace {

constexpr int32_t EndMarker = -1;

} // namespace

bool LayoutReader::readBlock(LayoutBlock &block)
{
    if (m_tokens.atEnd())
        return false;
    // The caller may pass the same object again, so nothing of the previous block may carry over.
    block = LayoutBlock();
    block.id = m_tokens.nextInt("block id");
    if (block.id == EndMarker)
        return false;
    if (block.id < 0)
        m_tokens.reject("block id", "0, a summary work's id or the end marker -1");
    block.mode = m_tokens.nextInt("block mode");
    if (block.mode != 0 && block.mode != 1)
        m_tokens.reject("block mode", "0 (plain) or 1 (flow)");
    const int32_t keep = m_tokens.nextInt("keep flag");
    // Only the main network can keep its virtual works, and only for the values 0 and 1.
    block.keepVirtual = (block.id == 0 && keep == 1) ? 1 : 0;
    if (block.mode == 1)
        readFlowSection(block);
    readWorks(block);
    return true;
}

int32_t LayoutReader::readCount(std::string_view field)
{
    const int32_t count = m_tokens.nextInt(field);
    if (count < 0)
        m_tokens.reject(field, "a count of 0 or more");
    return count;
}

void LayoutReader::readFlowSection(LayoutBlock &block)
{
    block.arrangement = m_tokens.nextInt("arrangement");
    const int32_t trades = readCount("trade count");
    // Entries are added as their values arrive, so a huge count cannot allocate ahead of the text.
    for (int32_t i = 0; i < trades; ++i)
        block.trades.push_back(TradeEntry {m_tokens.nextInt("trade key"), 0});
    for (auto &trade : block.trades)
        trade.rowCount = readCount("trade row count");
    // These values are read only to step past them, since the works start right after.
    const int32_t dropped = readCount("count of the flow section's second line");
    for (int32_t i = 0; i < dropped; ++i)
        m_tokens.nextInt("value of the flow section's second line");
}

void LayoutReader::readWorks(LayoutBlock &block)
{
    while (readWork(block)) {
    }
}

bool LayoutReader::readWork(LayoutBlock &block)
{
    const int32_t id = m_tokens.nextInt("work id");
    // Negative ids would clash with the virtual works (-1, -2) and with the line markers.
    if (id < 0 && id != EndMarker)
        m_tokens.reject("work id", "a work id of 0 or more, or -1 -1 -1 -1 ending the block");
    // The terminator has the same four leading fields as a work, so all four are read before the
    // id decides which of the two this is.
    const float start = m_tokens.nextReal("start");
    const float duration = m_tokens.nextReal("duration");
    const int32_t count = m_tokens.nextInt("relation count");
    if (id == EndMarker) {
        if (start != -1.0f || duration != -1.0f || count != -1)
            m_tokens.reject("work-list terminator", "-1 -1 -1 -1");
        return false;
    }
    if (count < 0)
        m_tokens.reject("relation count", "a count of 0 or more");

    LayoutWork work;
    work.id = id;
    work.start = TokenStream::toTenths(start);
    work.duration = TokenStream::toTenths(duration);
    // The work is appended only at the end, so the present size is the index it will get.
    const auto workIndex = static_cast<int32_t>(block.works.size());
    const std::size_t first = block.relations.size();
    // Types, successors and lags come as three separate runs: with a count of 2 the order is type,
    // type, successor, successor, lag, lag. This loop adds the relations, and the next two fill
    // them in, starting from the first one added here.
    for (int32_t i = 0; i < count; ++i) {
        LayoutRelation relation;
        relation.predId = id;
        relation.predIndex = workIndex;
        relation.type = m_tokens.nextInt("relation type");
        if (relation.type < 1 || relation.type > 4)
            m_tokens.reject("relation type", "1 (FS), 2 (SS), 3 (FF) or 4 (SF)");
        block.relations.push_back(relation);
    }
    for (std::size_t i = first; i < block.relations.size(); ++i) {
        block.relations[i].succ = m_tokens.nextInt("successor id");
        if (block.relations[i].succ < 0)
            m_tokens.reject("successor id", "a work id of 0 or more");
    }
    for (std::size_t i = first; i < block.relations.size(); ++i)
        block.relations[i].lag = m_tokens.nextTenths("lag");
    if (block.mode == 1) {
        // Read to keep the position and then dropped; the four fields after it are kept.
        m_tokens.nextInt("first flow field");
        work.tradeKey = m_tokens.nextInt("trade key");
        work.floorIndex = m_tokens.nextInt("floor index");
        work.floorSubIndex = m_tokens.nextInt("floor sub-index");
        work.tradeSubIndex = m_tokens.nextInt("trade sub-index");
    }
    block.works.push_back(work);
    return true;
}

} // namespace arroplot
