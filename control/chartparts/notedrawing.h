#pragma once

#include "views/notegeometry.h"

namespace varo {

class TimeScaledView;
class DrawObject;
struct CPic;
struct CTxt;

/*!
 * Draws the text and picture notes of a time-scaled chart on a picture, each
 * where the note geometry of the view models places it at \a at.
 */
class NoteDrawing
{
public:
    NoteDrawing(const TimeScaledView &view, const NotePlacement &at);

    void drawText(const CTxt &txt, DrawObject &obj, float fx, float arrowFx, bool focus) const;
    void drawPicture(const CPic &pic, DrawObject &obj) const;

private:
    const TimeScaledView &m_view;
    NotePlacement m_at;
};

} // namespace varo
