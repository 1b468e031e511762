#pragma once

#include "varo_chart_export.h"

#include "hdtedit/canvasfeedback.h"
#include "hdtedit/canvasoutcome.h"
#include "hdtedit/editflags.h"
#include "hdtedit/hdtnoteselection.h"
#include "model/rect.h"
#include "views/pointapi.h"

#include <QString>
#include <optional>
#include <cstdint>
#include <memory>
#include <vector>

namespace varo {

class CHDT;
class EditDialogs;
class HdtCanvasHost;
struct InteractionState;
class PlanDocument;
class PrintSet;
using PrintSetPtr = std::shared_ptr<PrintSet>;

/*!
 * The mouse editing of the bar-chart canvas, apart from the widget: the
 * press, the moves, the release and the double-click as one state machine
 * over the bar-chart view model and the plan. The widget forwards its
 * mouse events (canvas pixels; button 1 left, shift 2 Ctrl alone), shows
 * the feedback and XORs the unpainted marks onto its picture after each
 * call, emits the outcome's events and then runs follow() for its dialogs
 * once the event handler has returned. A step never runs an event loop.
 *
 * Moves of bars end in a schedule calculation with saving; a gesture that
 * fails leaves the plan and the works table as they were.
 *
 * Of the interaction state the controller uses the current work and the
 * flow selection; of the view, the page model the control holds at each
 * step (\a pageModel: the control replaces it when it attaches to a shared
 * model) with its bar-chart view model.
 */
class VARO_CHART_EXPORT HdtCanvasController
{
public:
    //! The canvas variables of one gesture.
    struct Gesture
    {
        float sngDownX = 0;
        //! 0: no press recorded.
        int32_t lngDownY = 0;
        POINTAPI ptCanvasMouse;
        POINTAPI DownPoint, LastPoint, UpPoint;
        //! 0 nothing, 1 the finish end of an ordinary work, 2 elsewhere on a bar, 3 a move under way.
        uint8_t bytHoverKind = 0;
        //! "MOVE", "Join" or empty.
        QString strDragOper;
        float sngPlanStartX = 0;
        int32_t lngPlanFinishX = 0;
        RECT rcDrag;
        float sngShadowLeft = 0, sngShadowRight = 0;
        double dtDragStart = 0;
        float sngDragPlanTime = 0;
        double dtTipStart = 0, dtTipEnd = 0;
        QString strTipFree;
        float sngTipLeft = 0, sngTipTop = 0;
        float sngNoteGrabX = 0;
        //! The last bar drag gave a start and duration the release may apply.
        bool dragResultValid = false;
    };

    HdtCanvasController(PlanDocument &state, InteractionState &interaction, PrintSetPtr &pageModel, HdtCanvasHost &host,
                        const EditFlags &flags);

    CanvasOutcome press(int16_t button, int16_t shift, float x, float y);
    //! \a buttons: the held buttons (1 left, 2 right).
    void move(int16_t buttons, int16_t shift, float x, float y);
    CanvasOutcome release(int16_t button, int16_t shift, float x, float y);
    CanvasOutcome doubleClick();
    //! Runs an outcome's modal follow-up through \a dialogs once the step has ended
    //! (the popup is the widget's own).
    void follow(const CanvasOutcome &outcome, EditDialogs &dialogs);

    //! After any redraw of the chart picture: the selection marks stand again.
    void markSelection();

    const CanvasFeedback &feedback() const { return m_feedback; }
    //! The XOR marks to paint onto the canvas picture since it was last painted.
    std::vector<XorMark> takeUnpaintedMarks() { return m_feedback.marks.takeUnpainted(); }
    const Gesture &gesture() const { return m_gesture; }
    //! The note selection of the view the page model holds now (the control may replace it).
    HdtNoteSelection &notes();

private:
    //! What the note part of a move did: nothing, took the move, or ends the move at once.
    enum class NoteStep { None, Handled, Stop };

    CHDT &view() const;
    void redraw();
    void placeTip(float anchorX, float y);
    QString workTip(const CTask &work) const;
    bool pressNotes(int16_t shift, float x, float y);
    void pressWorks(int16_t shift, float x, float y);
    void prepareDrag(float x, float y);
    CanvasOutcome pressOther(float x, float y, CanvasOutcome outcome);

    void moveFrontLine(float x, float y);
    bool hoverFrontLine(float x);
    NoteStep moveNotes(float x, float y);
    NoteStep hoverNotes(float x, float y);
    void dragNotes(float x, float y, const POINTAPI &cur, const POINTAPI &prev, const POINTAPI &down);
    void hoverBars(float x, float y);
    bool dragBar(float x, float y);
    bool pullBar(const CTask &work, float x, float y);
    bool moveBar(const CTask &work, float x, float y);
    void barFeedback(const CTask &work, float x, float y, float span, bool pull);
    void dragBand(float x, float y);
    void scrollAtEdges(float x, float y);

    void releaseFrontLine(float x);
    bool releaseNotes(float x, float y);
    void releasePicture(float x, float y);
    void releaseBand(float x);
    void releaseBar(float x);
    void applyPull(const CTaskPtr &work, float newDur);
    void applyMove(const CTaskPtr &work, double newStart);
    void finishBarChange();
    bool releaseRelation(float x, float y, CanvasOutcome &outcome);
    void resetAfterRelease();
    void pickRelations(CanvasOutcome &outcome);

    PlanDocument &m_state;
    InteractionState &m_interaction;
    PrintSetPtr &m_pageModel;
    HdtCanvasHost &m_host;
    const EditFlags &m_flags;
    CanvasFeedback m_feedback;
    std::optional<HdtNoteSelection> m_notes;
    Gesture m_gesture;
};

} // namespace varo
