#pragma once

#include "netedit/networknotes.h"
#include "varo_chart_export.h"

class QWidget;

namespace varo {

class FontChooser;

/*!
 * The note text dialog the network window opens for its notes: the real
 * frmInputText, preset with the note's text, font, colour and flags. OK
 * gives back the text and font the dialog shows; the colour stays the
 * note's, as the dialog offers no colour. Cancel changes nothing.
 */
class VARO_CHART_EXPORT NoteTextOpener : public TextNoteDialog
{
public:
    NoteTextOpener(FontChooser &fonts, QWidget *owner) : m_fonts(fonts), m_owner(owner) {}

    bool edit(TextNoteInput &note) override;

private:
    FontChooser &m_fonts;
    QWidget *m_owner;
};

} // namespace varo
