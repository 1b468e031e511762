#pragma once

#include "varo_chart_export.h"

#include "model/rect.h"
#include "views/charteditenums.h"

#include <QString>
#include <cstdint>

namespace varo {

class CHDT;
class XorOverlay;
struct NotePlacement;

/*!
 * Finding, selecting, marking and moving the text and picture notes of the
 * bar chart. Notes stand in chart units (left edges and leader ends as day
 * serials, tops as row positions, sizes in pixels at zoom 1); rectangles
 * here are window pixels of the view. Marks go to the canvas's XOR overlay:
 * marking a note twice erases its mark. Only texts of TxtType 0 take part.
 *
 * The caught note (CatchType, CatchName) lives in the view; CatchRect, the
 * window rectangle of the note last found, lives here.
 */
class VARO_CHART_EXPORT HdtNoteSelection
{
public:
    //! What PointerObject finds.
    enum Hit : int16_t { Nothing = 0, Note = 5, LeaderEnd = 99 };

    HdtNoteSelection(CHDT &view, XorOverlay &marks);

    RECT CatchRect;
    const CHDT &view() const { return m_view; }

    //! The window rectangle of note \a aName of kind \a aType, or \a aRect when there is none.
    //! A text showing its leader gives the leader (start x, start y, end x, end y) in \a leader,
    //! placing a leader without end one row below the box's bottom-right corner first.
    RECT GetObjectRect(const RECT &aRect, const QString &aName, 图元类型 aType, RECT *leader = nullptr) const;

    //! Id of the picture (the text, the text whose leader end) under the point; 0 for none.
    //! \a InType searches every note, else the selected ones.
    int32_t PInPicDwlt(int32_t x, int32_t Y, bool InType);
    int32_t PInTxtDwlt(int32_t x, int32_t Y, bool InType);
    int32_t PInDargTxt(int32_t x, int32_t Y, bool InType);

    //! Hit test over every note: a picture before a text before a leader end.
    //! Unless \a BlnChange, the view's CatchType and CatchName take the note found.
    Hit PointerObject(float x, float Y, bool BlnChange);
    //! A note (with \a AllIn False: a selected note) lies under the point.
    bool IsSeleObject(float x, float Y, bool AllIn);

    //! Marks the selection shifted by (\a Dx, \a Dy) pixels.
    void SeleObjectShadow(float Dy, float Dx);
    //! After PointerObject: starts a new selection (\a Shift 0 on an unselected note, or 99), then
    //! adds the caught note, or with a modifier takes a selected one out, and marks the change.
    void SeleObjectAdd(int16_t Shift, bool IsSele);
    //! Moves the selected notes (or only their leader ends) by \a Dx days and \a Dy rows,
    //! recording the move first.
    void SeleObjectMove(float Dy, float Dx, bool bMoveDragPoint);

private:
    void ActiveObject(const RECT &DrawRect, 图元类型 ObjectType);
    void ResumeMove(float Dx, int32_t Dy);
    //! Notes on the window: unshifted, at the chart's zoom, a leader without an end dropping one row.
    NotePlacement onWindow() const;

    CHDT &m_view;
    XorOverlay &m_marks;
};

} // namespace varo
