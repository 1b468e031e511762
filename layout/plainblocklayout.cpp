/*
 * Runs the layout stages in a fixed order on one shared block, each building on what earlier ones
 * left there: node merging renumbers the events, and point merging later compares arrow rows and
 * numbers the points.
 */
#include "plainblocklayout.h"

#include "arrowrows.h"
#include "blockemitter.h"
#include "eventgraph.h"
#include "nodemerger.h"
#include "pointmerger.h"
#include "relationindex.h"
#include "virtualworks.h"

namespace arroplot {

void PlainBlockLayout::layoutPlainBlock()
{
    RelationIndex(m_block, m_state.pending).indexWorkRelations();
    EventGraph(m_block).build();
    NodeMerger(m_block).mergeEventsIntoNodes();
    ArrowRows(m_block).assignArrowRows();
    if (m_block.keepVirtual == 0)
        VirtualWorks(m_block).markVirtualArrows();
    PointMerger(m_block).mergeCoincidentEvents();
    BlockEmitter(m_block, m_state).emitBlockGeometry();
    if (m_block.keepVirtual == 0)
        VirtualWorks(m_block).markVirtualEndPoints(m_state);
}

} // namespace arroplot
