/*
 * Runs each editing dialog on the stack, waits for exec() and hands the outcome back to the
 * caller. The two yes-or-no answers come from different places: editWork() returns the dialog's
 * own qOK, while editRelation() reads the shared bnChanged flag. The page model is held as a
 * reference to the control's pointer, so a replaced model is picked up at the next opening.
 */
#include "plandialogs.h"

#include "controlglobals.h"
#include "f2_3.h"
#include "frmdata.h"
#include "frminputtext.h"
#include "document/interactionstate.h"
#include "document/plandocument.h"
#include "device/printset.h"
#include "frmworkinfo.h"
#include "state/controlservices.h"
#include "views/chdt.h"

#include <QCheckBox>
#include <QPlainTextEdit>

namespace varo {

PlanDialogs::PlanDialogs(PlanDocument &state, InteractionState &interaction, PrintSetPtr &pageModel,
                         bool &relayoutNetwork, const ControlServices &services, ControlGlobals &globals, QWidget *owner)
    : m_state(state)
    , m_interaction(interaction)
    , m_pageModel(pageModel)
    , m_relayoutNetwork(relayoutNetwork)
    , m_services(services)
    , m_globals(globals)
    , m_owner(owner)
{
}

bool PlanDialogs::editWork(const CTaskPtr &work)
{
    m_interaction.CurrentTask = work;
    frmWorkInfo dialog(m_state, m_interaction, m_globals, m_owner);
    dialog.exec();
    return dialog.qOK;
}

bool PlanDialogs::editRelation(const CTaskPtr &predecessor, const CTaskPtr &successor)
{
    // The shared flag is cleared so that it shows this dialog's change alone, then merged with its
    // earlier value. If it was true and the dialog changes nothing, the result is false but the
    // flag ends true again.
    const bool changedBefore = m_globals.bnChanged;
    m_globals.bnChanged = false;
    m_globals.RelationEditorMode = QStringLiteral("F2_1");
    m_interaction.CurrentTask = successor;
    F2_3 dialog(m_state, m_interaction.CurrentTask, m_pageModel, m_relayoutNetwork, m_globals, m_owner);
    dialog.JsTask = predecessor;
    if (m_pageModel->bDJXFocus) {
        dialog.mHdt = m_pageModel->mHDT.get();
        dialog.nDJXGridRows = dialog.mHdt->nDJXGridRows;
    }
    dialog.exec();
    const bool changed = m_globals.bnChanged;
    m_globals.bnChanged = changedBefore || changed;
    return changed;
}

std::optional<NoteText> PlanDialogs::editNoteText(const NoteText &note)
{
    frmInputText dialog(*m_services.fontChooser, m_owner);
    // A note with a font but no text still loads that font; one with neither keeps the dialog's
    // initial text and font.
    if (!note.text.isEmpty() || !note.font.isEmpty()) {
        dialog.Text1->setPlainText(note.text);
        dialog.TemStr = note.text;
        QFont font(note.font);
        // QFont accepts only point sizes above zero, so a note without one keeps the default size.
        if (note.size > 0)
            font.setPointSizeF(note.size);
        font.setBold(note.bold);
        font.setItalic(note.italic);
        dialog.Text1->setFont(font);
    }
    dialog.setTextColor(note.colour);
    dialog.ctrShowBorder->setChecked(note.showBorder);
    dialog.ctrShowDragPoint->setChecked(note.showDragPoint);
    dialog.exec();
    if (!dialog.qOK)
        return std::nullopt;
    const QFont &font = *dialog.TemFont;
    return NoteText {dialog.TemStr, font.family(), float(font.pointSizeF()), font.bold(), font.italic(),
                     dialog.TemColor, dialog.bShowBorder, dialog.bShowDragPoint};
}

void PlanDialogs::editCalendar()
{
    frmData dialog(m_state, m_pageModel, m_services, m_owner);
    dialog.exec();
}

} // namespace varo
