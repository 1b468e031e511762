#pragma once

#include "dialogs/controlglobals.h"
#include "netedit/neteditcontext.h"
#include "varo_chart_export.h"

class QWidget;

namespace varo {

class ControlState;

/*!
 * The work dialog the network window opens on a double-clicked work: the
 * real frmWorkInfo on the control's current work, run modally over the
 * window. A read-only work, or a second dialog while one is open, shows
 * nothing. The double-click calculates the plan afterwards.
 */
class VARO_CHART_EXPORT WorkInfoOpener : public WorkInfoDialog
{
public:
    WorkInfoOpener(ControlState &state, QWidget *owner) : m_state(state), m_owner(owner) {}

    void Show(const CTaskPtr &work) override;

    //! What the dialogs share with the control: the network window edits with the control's defaults.
    ControlGlobals globals;

private:
    ControlState &m_state;
    QWidget *m_owner;
};

} // namespace varo
