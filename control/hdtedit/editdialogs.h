#pragma once

#include "varo_chart_export.h"

#include "model/ctask.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace varo {

//! A text note as the note text dialog edits it.
struct NoteText
{
    QString text;
    QString font;
    float size = 9;
    bool bold = false;
    bool italic = false;
    int32_t colour = 0;
    bool showBorder = false;
    bool showDragPoint = false;
};

/*!
 * The modal dialogs the editing commands open, behind a seam so that the
 * commands run without windows. Each returns what the user confirmed;
 * the base answers every dialog as cancelled. The control installs the
 * real dialogs. Openers call them only after a gesture has ended: a modal
 * dialog runs an event loop.
 */
class VARO_CHART_EXPORT EditDialogs
{
public:
    virtual ~EditDialogs();
    //! The work dialog on \a work; true when confirmed (the dialog changed the work).
    virtual bool editWork(const CTaskPtr &work);
    //! The relation editor on the relation from \a predecessor to \a successor; it
    //! checks, writes and recalculates itself. True when it changed the plan.
    virtual bool editRelation(const CTaskPtr &predecessor, const CTaskPtr &successor);
    //! The note text dialog prefilled with \a note; the text confirmed, or none.
    virtual std::optional<NoteText> editNoteText(const NoteText &note);
    //! The calendar dialog.
    virtual void editCalendar();
};

} // namespace varo
