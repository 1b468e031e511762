#pragma once

#include "varo_chart_export.h"

#include "model/rect.h"
#include "netedit/infobartracking.h"
#include "views/pointapi.h"

#include <QLineF>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>

namespace varo {

struct NetEditContext;

/*!
 * The mouse editing of the network canvas, apart from the widget: the press
 * starts an operation by the view's editing mode (WorkOper), the object
 * under the mouse and the selection; moves only give feedback; the release
 * commits and sets the operation (NowWork) back to none. The info bar and
 * the front line take their events first (InfoBarTracking).
 *
 * Positions are canvas pixels, x shifted right by the info bar while it is
 * shown; the view's object rectangles are without that shift. After each
 * event the widget reads feedback() and draws it; it redraws the network
 * only when feedback().redraw says so, never in the middle of a gesture.
 */
class VARO_CHART_EXPORT NetCanvasController
{
public:
    enum Button : int16_t { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

    //! What the canvas shows of the gesture under way.
    struct Feedback
    {
        //! The pointer the editing chose; none leaves the one the hit test set.
        std::optional<int16_t> canvasPointer;
        //! The rubber band of an area selection.
        std::optional<QRect> rubberBand;
        //! The duration label of a new work or a dragged work end, shown beside the mouse (the widget places it).
        QString durationLabel;
        //! The box from a dragged work's start to the mouse.
        std::optional<RECT> durationBox;
        //! The guide of a new work: down from its start to the mouse's row, then across.
        std::optional<QLineF> guideDown;
        std::optional<QLineF> guideAcross;
        //! The offset of the selection's shadow while it is moved.
        std::optional<QPoint> shadowOffset;
        //! Where the note being moved, or the leader line being dragged, is.
        std::optional<QPoint> noteAt;
        std::optional<QLineF> leaderGuide;
        //! The outline of a picture being resized.
        std::optional<RECT> pictureOutline;
        //! Where a new note or picture is being placed.
        std::optional<QPoint> placingAt;
        //! Scroll steps a new-work drag near the canvas's edges asks for.
        int32_t scrollColumns = 0;
        int32_t scrollRows = 0;
        //! The marks of a new selection are drawn.
        bool selectionMarks = false;
        bool popupMenu = false;
        //! The scroll ranges and the whole window are drawn again.
        bool redraw = false;
    };

    explicit NetCanvasController(NetEditContext &context);

    void MouseDown(int16_t button, int16_t shift, float x, float y);
    void MouseMove(int16_t shift, float x, float y);
    void MouseUp(int16_t button, int16_t shift, float x, float y);

    const Feedback &feedback() const { return m_feedback; }
    const InfoBarTracking &infoBar() const { return m_infoBar; }

    //! The first drag point at which a modifier key was held; (0, 0) when none was.
    POINTAPI shiftAnchor;
    //! Distance from the left of the caught note or picture to the press.
    float grabOffsetX = 0;
    //! The last mouse point over the canvas: where new notes and pictures go.
    POINTAPI lastMouse;
    //! The paste frame, canvas pixels.
    QRect pasteFrame;

private:
    float networkX(float x) const;
    int32_t infoBarShift() const;
    bool onlyPictureSelected() const;

    void pressMoving(int16_t shift, float x, float y);
    void pressOnObject(int16_t shift, float x, float y);
    void pressAdding(float x);

    void hover(float x, float y);
    void moveSelection(POINTAPI point);
    void moveNewWork(float x, float y, POINTAPI point);
    void moveWorkEnd(float x, POINTAPI point);
    void resizeOutline(POINTAPI point);

    void releaseMoving(float x, float y);
    void commitMove(float x, float y);
    void selectArea();
    void resizePicture(float x, float y);
    void releaseNewWork(const QString &pressName);
    void releaseNameMove(const QString &pressName);
    void releasePaste(float x, float y);

    NetEditContext &m_context;
    InfoBarTracking m_infoBar;
    Feedback m_feedback;
};

} // namespace varo
