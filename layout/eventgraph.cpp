/*
 * Turns a block's works and relations into events joined by arrows. The fixed numbering gives an
 * event index straight from a work index, and lengths come last because they are read from event
 * times.
 */
#include "eventgraph.h"

namespace arroplot {

void EventGraph::build()
{
    auto &works = m_block.works;
    auto &events = m_block.events;
    auto &arrows = m_block.arrows;
    events.assign(2 * works.size(), LayoutEvent());
    arrows.clear();
    arrows.reserve(works.size() + m_block.relations.size());
    for (std::size_t k = 0; k < works.size(); ++k) {
        events[2 * k].x = works[k].start;
        events[2 * k + 1].x = works[k].start + works[k].duration;
    }
    for (std::size_t k = 0; k < works.size(); ++k) {
        LayoutArrow arrow;
        arrow.from = int32_t(2 * k);
        arrow.to = int32_t(2 * k + 1);
        arrow.work = int32_t(k);
        arrow.kind = WorkArrow;
        arrows.push_back(arrow);
    }
    for (const auto &relation : m_block.relations) {
        if (relation.succ < 0)
            continue;
        const int32_t p = relation.predIndex, s = relation.succ;
        LayoutArrow arrow;
        arrow.kind = relation.type;
        arrow.pred = p;
        arrow.succ = s;
        // With predecessor 1 and successor 3, FinishStart joins event 3 to event 6, while the
        // default case joins event 2 to event 7.
        switch (relation.type) {
        case FinishStart:
            arrow.from = 2 * p + 1;
            arrow.to = 2 * s;
            break;
        case StartStart:
            arrow.from = 2 * p;
            arrow.to = 2 * s;
            break;
        case FinishFinish:
            arrow.from = 2 * p + 1;
            arrow.to = 2 * s + 1;
            break;
        default:
            arrow.from = 2 * p;
            arrow.to = 2 * s + 1;
            break;
        }
        arrows.push_back(arrow);
    }
    recomputeLengths(m_block);
}

std::vector<int32_t> EventGraph::arrowsOfWorks(const LayoutBlock &block)
{
    std::vector<int32_t> result(block.works.size(), -1);
    // Going backwards writes the lowest arrow index last, so it wins when a work has several
    // arrows.
    for (std::size_t i = block.arrows.size(); i-- > 0;) {
        const auto &arrow = block.arrows[i];
        if (arrow.work >= 0)
            result[std::size_t(arrow.work)] = int32_t(i);
    }
    return result;
}

void EventGraph::recomputeLengths(LayoutBlock &block)
{
    // The difference is signed: an arrow whose target event lies earlier gets a negative length.
    for (auto &arrow : block.arrows)
        arrow.length = block.events[arrow.to].x - block.events[arrow.from].x;
}

} // namespace arroplot
