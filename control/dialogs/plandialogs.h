#pragma once

#include "hdtedit/editdialogs.h"
#include "varo_chart_export.h"

#include <memory>

class QWidget;

namespace varo {

class PlanDocument;
class PrintSet;
struct ControlGlobals;
struct ControlServices;
struct InteractionState;
using PrintSetPtr = std::shared_ptr<PrintSet>;

/*!
 * The real dialogs behind the editing commands' seam: the work dialog, the
 * relation dialog (with the list of pairs when the bar chart picked
 * several), the note text dialog and the calendar dialog, each run modally
 * on \a owner; a font or colour is chosen through the chooser \a services
 * hold when the dialog asks. The commands do their own calculation
 * afterwards.
 *
 * Of the view the dialogs use the page model the control holds when they
 * open (\a pageModel: the control replaces it when it attaches to a shared
 * model) and the flag that the double-code network is laid out again
 * (\a relayoutNetwork, ViewSettings::bnAutoDwlt).
 */
class VARO_CHART_EXPORT PlanDialogs : public EditDialogs
{
public:
    PlanDialogs(PlanDocument &state, InteractionState &interaction, PrintSetPtr &pageModel, bool &relayoutNetwork,
                const ControlServices &services, ControlGlobals &globals, QWidget *owner);

    bool editWork(const CTaskPtr &work) override;
    bool editRelation(const CTaskPtr &predecessor, const CTaskPtr &successor) override;
    //! After OK the note as typed, in black; an emptied text asks for the note's removal. None after Cancel.
    std::optional<NoteText> editNoteText(const NoteText &note) override;
    void editCalendar() override;

private:
    PlanDocument &m_state;
    InteractionState &m_interaction;
    PrintSetPtr &m_pageModel;
    bool &m_relayoutNetwork;
    const ControlServices &m_services;
    ControlGlobals &m_globals;
    QWidget *m_owner;
};

} // namespace varo
