#include "netwindow/notetextopener.h"

#include "dialogs/frminputtext.h"
#include "state/controlservices.h"

#include <QCheckBox>
#include <QPlainTextEdit>

namespace varo {

bool NoteTextOpener::edit(TextNoteInput &note)
{
    frmInputText dialog(*m_services.fontChooser, m_owner);
    // A new note starts from the dialog's own font; an edited one from its own.
    if (!note.text.isEmpty()) {
        dialog.Text1->setPlainText(note.text);
        dialog.Text1->setFont(note.font);
        dialog.setTextColor(note.colour);
    }
    dialog.TemStr = note.text;
    dialog.ctrShowBorder->setChecked(note.showBorder);
    dialog.ctrShowDragPoint->setChecked(note.showDragPoint);
    dialog.exec();
    if (!dialog.qOK)
        return false;
    note.text = dialog.TemStr;
    if (dialog.TemFont)
        note.font = *dialog.TemFont;
    note.showBorder = dialog.bShowBorder;
    note.showDragPoint = dialog.bShowDragPoint;
    return true;
}

} // namespace varo
