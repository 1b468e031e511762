#include "layoutreader.h"

#include "layoutinputerror.h"

namespace arroplot {

namespace {

constexpr int32_t EndMarker = -1;

} // namespace

bool LayoutReader::readBlock(LayoutBlock &block)
{
    if (m_tokens.atEnd())
        return false;
    block = LayoutBlock();
    block.id = m_tokens.nextInt();
    if (block.id == EndMarker)
        return false;
    if (block.id < 0)
        throw LayoutInputError("negative block id");
    block.mode = m_tokens.nextInt();
    if (block.mode != 0 && block.mode != 1)
        throw LayoutInputError("unknown block mode");
    const int32_t keep = m_tokens.nextInt();
    // Only the main network can keep its virtual works, and only for the values 0 and 1.
    block.keepVirtual = (block.id == 0 && keep == 1) ? 1 : 0;
    if (block.mode == 1)
        readFlowSection(block);
    readWorks(block);
    return true;
}

int32_t LayoutReader::readCount()
{
    const int32_t count = m_tokens.nextInt();
    if (count < 0)
        throw LayoutInputError("negative count");
    return count;
}

void LayoutReader::readFlowSection(LayoutBlock &block)
{
    block.arrangement = m_tokens.nextInt();
    const int32_t trades = readCount();
    // Entries are added as their values arrive, so a huge count cannot allocate ahead of the text.
    for (int32_t i = 0; i < trades; ++i)
        block.trades.push_back(TradeEntry {m_tokens.nextInt(), 0});
    for (auto &trade : block.trades)
        trade.rowCount = readCount();
    const int32_t dropped = readCount();
    for (int32_t i = 0; i < dropped; ++i)
        m_tokens.nextInt();
}

void LayoutReader::readWorks(LayoutBlock &block)
{
    while (readWork(block)) {
    }
}

bool LayoutReader::readWork(LayoutBlock &block)
{
    const int32_t id = m_tokens.nextInt();
    const float start = m_tokens.nextReal();
    const float duration = m_tokens.nextReal();
    const int32_t count = m_tokens.nextInt();
    if (id == EndMarker) {
        if (start != -1.0f || duration != -1.0f || count != -1)
            throw LayoutInputError("short work-list terminator");
        return false;
    }
    // Negative ids would clash with the virtual works (-1, -2) and with the line markers.
    if (id < 0)
        throw LayoutInputError("negative work id");
    if (count < 0)
        throw LayoutInputError("negative relation count");

    LayoutWork work;
    work.id = id;
    work.start = TokenStream::toTenths(start);
    work.duration = TokenStream::toTenths(duration);
    const auto workIndex = static_cast<int32_t>(block.works.size());
    const std::size_t first = block.relations.size();
    for (int32_t i = 0; i < count; ++i) {
        LayoutRelation relation;
        relation.predId = id;
        relation.predIndex = workIndex;
        relation.type = m_tokens.nextInt();
        if (relation.type < 1 || relation.type > 4)
            throw LayoutInputError("unknown relation type");
        block.relations.push_back(relation);
    }
    for (std::size_t i = first; i < block.relations.size(); ++i) {
        block.relations[i].succ = m_tokens.nextInt();
        if (block.relations[i].succ < 0)
            throw LayoutInputError("negative successor id");
    }
    for (std::size_t i = first; i < block.relations.size(); ++i)
        block.relations[i].lag = m_tokens.nextTenths();
    if (block.mode == 1) {
        m_tokens.nextInt();
        work.tradeKey = m_tokens.nextInt();
        work.floorIndex = m_tokens.nextInt();
        work.floorSubIndex = m_tokens.nextInt();
        work.tradeSubIndex = m_tokens.nextInt();
    }
    block.works.push_back(work);
    return true;
}

} // namespace arroplot
