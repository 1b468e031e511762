#pragma once

#include "chartparts/xoroverlay.h"
#include "nodeedit/swltnotehandler.h"
#include "varo_chart_export.h"

#include <QRect>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace varo {

class CSWLT;
class PrintSet;
struct CPic;
struct CTxt;

/*!
 * Moving the text notes and moving and resizing the picture notes of the
 * single-code network with the mouse. Texts are tried before pictures, each
 * list in its order. A note under the pointer gets nine grip regions (a
 * text only its four corners and its body): a text moves by any of them, a
 * picture resizes by its corners and edges and moves by its body. The drag
 * shows one XOR rectangle; the release stores the new place (and a
 * picture's size) into the note at zoom 1. Notes are placed, found and
 * stored by the note geometry the drawing shares (PixelNotePlacement), at
 * the view's zoom from its offsets; the view's lists may be missing,
 * which leaves nothing to edit.
 */
class VARO_CHART_EXPORT SwltNoteEditor : public SwltNoteHandler
{
public:
    //! The grip squares' side, canvas pixels.
    static constexpr int GripSize = 8;
    //! A picture is never dragged narrower or lower than this, canvas pixels.
    static constexpr int MinDragSize = 10;

    //! Reads the single-code view of \a page when it acts.
    explicit SwltNoteEditor(PrintSet &page) : m_page(page) {}

    bool handle(SwltMouseState &mouse, const SwltNoteEvent &event) override;

    //! The grip regions 1 to 9 of the note last hovered, canvas pixels; an empty one is no region.
    const std::array<QRect, 9> &hRgnGrip() const { return m_grips; }
    //! The regions to frame on the canvas (those not empty).
    std::vector<QRect> grips() const;
    //! The regions of a note newly found under the pointer and not framed yet; none after the call.
    std::vector<QRect> takeNewGrips();
    //! The drag rectangle as it stands on the canvas, XOR-drawn.
    XorOverlay &feedback() { return m_feedback; }

private:
    CSWLT &view() const;
    bool hover(SwltMouseState &mouse, QPoint at);
    void press(SwltMouseState &mouse, QPoint at);
    void move(SwltMouseState &mouse, QPoint at);

    int32_t HitTestTxt(SwltMouseState &mouse, QPoint at) const;
    int32_t HitTestPic(SwltMouseState &mouse, QPoint at) const;
    void DrawTxtGrips(const CTxt &note);
    void Gid(const CPic &note);
    void TxtMouseMove(SwltMouseState &mouse, QPoint at);
    void PicMouseMove(SwltMouseState &mouse, QPoint at);
    void hoverGrip(SwltMouseState &mouse, QPoint at, bool picture);
    void dragText(SwltMouseState &mouse, QPoint at);
    void dragPicture(SwltMouseState &mouse, QPoint at);
    void PicTxtMouseDown(SwltMouseState &mouse);
    void PicTxtMouseUp(SwltMouseState &mouse);

    std::shared_ptr<CTxt> text(const SwltMouseState &mouse) const;
    std::shared_ptr<CPic> picture(const SwltMouseState &mouse) const;
    //! The note's frame on the canvas (left, top, width, height); none when the note is gone.
    std::optional<QRect> screenFrame(const SwltMouseState &mouse) const;
    //! The canvas box of the held picture or text, where the shared note geometry places it; none when it is gone.
    std::optional<RECT> noteBox(const SwltMouseState &mouse, bool isPicture) const;
    //! Takes the drag rectangle off the canvas and puts \a rect on as the new one.
    void markDrag(SwltMouseState &mouse, const QRect &rect);

    PrintSet &m_page;
    std::array<QRect, 9> m_grips;
    bool m_gripsNew = false;
    XorOverlay m_feedback;
    //! The note's frame at the press: a release without a move stores nothing.
    QRect m_pressed;
};

} // namespace varo
