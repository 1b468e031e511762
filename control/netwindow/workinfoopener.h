#pragma once

#include "netedit/neteditcontext.h"
#include "varo_chart_export.h"

class QWidget;

namespace varo {

class PlanDocument;
struct ControlGlobals;
struct InteractionState;

/*!
 * The work dialog the network window opens on a double-clicked work: the
 * real frmWorkInfo on the control's current work, run modally over the
 * window with the control's own values (\a globals): with AllowEdit off, or
 * on a read-only work, it opens with the fields it may not change locked.
 * A second dialog while one is open shows nothing. The double-click
 * calculates the plan afterwards.
 */
class VARO_CHART_EXPORT WorkInfoOpener : public WorkInfoDialog
{
public:
    WorkInfoOpener(PlanDocument &state, InteractionState &interaction, ControlGlobals &globals, QWidget *owner)
        : m_state(state), m_interaction(interaction), m_globals(globals), m_owner(owner)
    {
    }

    void Show(const CTaskPtr &work) override;

private:
    PlanDocument &m_state;
    InteractionState &m_interaction;
    ControlGlobals &m_globals;
    QWidget *m_owner;
};

} // namespace varo
