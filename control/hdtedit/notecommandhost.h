#pragma once

#include <QSize>
#include <cstdint>

namespace varo {

struct NoteText;

/*!
 * What the bar chart's note commands need of the canvas: its size, the
 * extent of a note's text in its font (with the small frame the note
 * draws) and the redraw of the chart. Implemented by the control widget.
 */
class NoteCommandHost
{
public:
    virtual ~NoteCommandHost() = default;
    virtual int32_t canvasWidth() const = 0;
    virtual int32_t canvasHeight() const = 0;
    //! Pixels: the widest line and the height of all lines of \a note in its font.
    virtual QSize measureNote(const NoteText &note) const = 0;
    virtual void hdtRedraw() = 0;
};

} // namespace varo
