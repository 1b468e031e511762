#pragma once

#include "netedit/networknotes.h"
#include "varo_chart_export.h"

class QWidget;

namespace varo {

struct ControlServices;

/*!
 * The note text dialog the network window opens for its notes: the real
 * frmInputText, preset with the note's text, font, colour and flags. OK
 * gives back the text and font the dialog shows; the colour stays the
 * note's, as the dialog offers no colour. Cancel changes nothing.
 */
class VARO_CHART_EXPORT NoteTextOpener : public TextNoteDialog
{
public:
    //! The font button asks through the font chooser \a services hold then.
    NoteTextOpener(const ControlServices &services, QWidget *owner) : m_services(services), m_owner(owner) {}

    bool edit(TextNoteInput &note) override;

private:
    const ControlServices &m_services;
    QWidget *m_owner;
};

} // namespace varo
