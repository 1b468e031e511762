#pragma once

#include "model/ctask.h"
#include "varo_chart_export.h"

namespace varo {

class PlanDocument;

/*!
 * What the relation dialog does to the plan once a relation was written,
 * apart from the dialog: the calculation with its save, the progress of the
 * successor's summary, and the drawing times, reported once through the
 * document. \a relayoutNetwork is the view's flag that the double-code
 * network is to be laid out again (ViewSettings::bnAutoDwlt).
 */
class VARO_CHART_EXPORT RelationEditController
{
public:
    RelationEditController(PlanDocument &state, bool &relayoutNetwork)
        : m_state(state), m_relayoutNetwork(relayoutNetwork)
    {
    }

    //! Recalculates the plan after a relation of \a successor changed.
    void recalculate(const CTaskPtr &successor);

private:
    PlanDocument &m_state;
    bool &m_relayoutNetwork;
};

} // namespace varo
