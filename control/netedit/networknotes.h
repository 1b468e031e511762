#pragma once

#include "varo_chart_export.h"

#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>

namespace varo {

class CDWLT;
struct CTxt;
class FileChooser;

//! What the note text dialog shows and gives back.
struct TextNoteInput
{
    QString text;
    QFont font;
    //! 0x00BBGGRR.
    int32_t colour = 0;
    bool showBorder = false;
    bool showDragPoint = false;
};

/*!
 * The seam of the note text dialog: it shows \a note, lets the user change
 * it and answers whether OK was chosen. The base answers every dialog as
 * cancelled; the window installs the dialog, tests a scripted one.
 */
class VARO_CHART_EXPORT TextNoteDialog
{
public:
    virtual ~TextNoteDialog();
    virtual bool edit(TextNoteInput &note);
};

//! The size in pixels a note's text takes in \a font, with the one-pixel frame it is shown in.
VARO_CHART_EXPORT QSize MeasureNoteText(const QString &text, const QFont &font);
//! The font a network note is shown in: its face, its size where it has one, bold and italic.
VARO_CHART_EXPORT QFont NoteFont(const CTxt &note);

/*!
 * The note and picture commands of the network's popup menu. New notes and
 * pictures are placed at \a lastMouse (canvas pixels; the info bar's width
 * is taken off x while it is shown). Each returns whether the window redraws.
 */
namespace NetworkNotes {

//! Asks for a new text note and adds it; nothing on Cancel.
VARO_CHART_EXPORT bool AddText(CDWLT &view, TextNoteDialog &dialog, QPoint lastMouse);
/*!
 * Edits the caught text note: Cancel changes nothing; an emptied text
 * removes the note; otherwise it takes text, font, colour and frame as the
 * dialog gives them back (started from the note's own).
 */
VARO_CHART_EXPORT bool EditText(CDWLT &view, TextNoteDialog &dialog);
//! Removes the selected text notes.
VARO_CHART_EXPORT bool DeleteTexts(CDWLT &view);
/*!
 * Asks for a picture file and adds it at its own size, or at a third of
 * \a canvas each way when it is larger than the canvas. A file that cannot
 * be loaded shows "不能正确加入图形！" and adds nothing (no redraw).
 */
VARO_CHART_EXPORT bool AddPicture(CDWLT &view, FileChooser &files, QPoint lastMouse, QSize canvas);
//! Removes the selected picture when exactly one is selected.
VARO_CHART_EXPORT bool DeletePicture(CDWLT &view);

} // namespace NetworkNotes

} // namespace varo
