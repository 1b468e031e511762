#pragma once

#include "model/ctask.h"
#include "varo_chart_export.h"

namespace varo {

class PlanDocument;
struct ViewSettings;

/*!
 * What the relation dialog does to the plan once a relation was written,
 * apart from the dialog: the calculation with its save, the progress of the
 * successor's summary, and the drawing times, reported once through the
 * document.
 */
class VARO_CHART_EXPORT RelationEditController
{
public:
    RelationEditController(PlanDocument &state, ViewSettings &settings) : m_state(state), m_settings(settings) {}

    //! Recalculates the plan after a relation of \a successor changed.
    void recalculate(const CTaskPtr &successor);

private:
    PlanDocument &m_state;
    ViewSettings &m_settings;
};

} // namespace varo
