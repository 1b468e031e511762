#pragma once

#include "model/cfworks.h"
#include "model/cnodes.h"
#include "model/ctasks.h"
#include "model/rect.h"
#include "views/charteditenums.h"
#include "views/cpics.h"
#include "views/cresumes.h"
#include "views/ctxts.h"
#include "views/layoutrelations.h"
#include "views/pointapi.h"
#include "views/timescaledview.h"
#include "varo_core_export.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace varo {

struct NotePlacement;

/*!
 * The double-code network's view model, one per process: the works, nodes
 * and dummy works of the network, its notes and info-bar texts, undo list,
 * time axis, selections, mouse state, display options and info bar.
 *
 * Geometry is in chart coordinates without the info bar: a canvas showing
 * the info bar shifts every x right by mInfoBarW. Selections hold the same
 * objects as the full collections.
 */
class VARO_CORE_EXPORT CDWLT : public TimeScaledView
{
public:
    图元类型 CatchType = 图元类型(0);
    //! Id of the object last caught, as decimal text.
    QString CatchName;
    //! Where a caught arrow was hit: 1 first third, 2 middle, 3 last third, 0 not hit.
    int16_t CatchWorkState = 0;
    int32_t NowRow = 0;
    操作类型 NowWork = 操作类型(0);
    //! 正在画图 while the network is being drawn.
    工作状态 WorkOper = 工作状态(0);
    int16_t TopRow = 0;
    //! Node radius, pixels at zoom 1.
    int32_t McR = 0;
    //! Alignment of work names on their arrows.
    int16_t txtAli = 0;
    int32_t CurBrush = 0;
    //! Grab handle (1..8) under the mouse while a note is resized.
    int16_t nHandle = 0;
    bool showN = false;
    bool blnShowRes = false;
    //! Centimetres.
    float TimeRulerHeight = 0;
    QString Ttext;
    //! Which times the network shows (GetTaskTime).
    int16_t TStyle = 0;
    //! "有数字" numbered nodes, "无数字" plain nodes.
    QString Pstyle;
    //! Pixels at zoom 1.
    int32_t ResH = 0;
    float FixH = 0;
    float FixW = 0;
    CTasksPtr mTasks = std::make_shared<CTasks>();
    CPicsPtr DPICS = std::make_shared<CPics>();
    CTxtSPtr DTXTS = std::make_shared<CTxtS>();
    CFworksPtr dFws = std::make_shared<CFworks>();
    CNodesPtr dNodes = std::make_shared<CNodes>();
    //! The relations dNodes and dFws were laid out from.
    LayoutRelations LaidOutRelations;
    CresumeSPtr dResumes = std::make_shared<CresumeS>();
    //! Nodes drawn inside the printed date window; the drawing assigns a set.
    CNodesPtr DrawNodes;
    CNodesPtr SeleNodes = std::make_shared<CNodes>();
    CTasksPtr SeleDTasks = std::make_shared<CTasks>();
    CPicsPtr SelePICS = std::make_shared<CPics>();
    CTxtSPtr SeleTXTS = std::make_shared<CTxtS>();
    CFworksPtr SeleFwS = std::make_shared<CFworks>();
    bool blnTimeRegion = false;
    //! Date window, days from the axis origin.
    int32_t StartTimeRegion = 0;
    int32_t EndTimeRegion = 0;
    //! Option flags, three-letter codes each followed by ",".
    QString HdFree;
    //! Pixels at zoom 1: the bar is drawn mInfoBarW x PFDSX wide.
    float mInfoBarW = 250;
    bool bShowInfoBar = false;
    MoveInfoBarType mBarState = 鼠标空;
    //! Texts of the info bar, in note set 2.
    CTxtSPtr DBarTXTS = std::make_shared<CTxtS>();
    int32_t mBarSelectPos = 0;

    //! Mouse position at the last release.
    POINTAPI UpPoint;
    //! Mouse position at the last press.
    POINTAPI DownPoint;
    //! Previous position while dragging.
    POINTAPI LastPoint;
    //! Window rectangle of the object last caught.
    RECT CatchRect;

    //! Takes the view settings and a copy of the axis of \a d, refills the work
    //! list with its works, and shares its note, node, dummy-work and
    //! selection collections. Mouse state, undo list and info bar stay.
    void Copy(const CDWLT &d);
    //! Start and end day of \a aTask by TStyle, calendar days from the project start.
    void GetTaskTime(const CTask &aTask, float &StartDay, float &EndDay) const;
    //! Selected works, dummy works and nodes (notes not counted).
    int32_t SeleCount() const;
    //! Rows the network needs: one past the lowest work row or note bottom.
    int32_t MaxRows() const;
    using TimeScaledView::GetXTime;

    // Hit testing (cdwlt_hittest.cpp). Coordinates are chart pixels at the
    // current zoom without the info bar; a rectangle of four -1 is none.

    //! Pixels the caught arrow's hit rectangle reaches past its solid end: the
    //! free-float wave. The arrow's end grip lies at CatchRect.Right minus this.
    int32_t CatchFFWidth = 0;

    /*!
     * The window rectangle of object \a aName (its id as text) of kind \a aType:
     * a note's or picture's box, a work arrow or dummy work as a segment
     * between its node circles (height or width 0), a node circle's box, a
     * work name's box. A text note's leader line goes to \a DragTextPoint
     * (start on the box, end) and gets a default end when it has none. Writes
     * the measured work's TimeRegionType and CatchFF and a dummy work's Vh.
     */
    void GetObjectRect(RECT &aRect, const QString &aName, 图元类型 aType, RECT *DragTextPoint = nullptr);
    /*!
     * The pointer code for the window at (x, Y): 0 default, 5 move, 7 resize,
     * 99 a leader line's end, -1/-2 an arrow's first/last third while works
     * may be added, -3 delete. Records the object hit in CatchType and
     * CatchName unless \a BlnChange; CatchRect and CatchWorkState always follow.
     */
    int16_t PointerObject(float x, float Y, bool BlnChange);
    // The point tests: the id of the first object hit (a node's number), 0
    // when none; \a InType true tests every object, false the selected ones.
    int32_t PInDargTxt(int32_t x, int32_t Y, bool InType);
    int32_t PInPicDwlt(int32_t x, int32_t Y, bool InType);
    int32_t PInTxtDwlt(int32_t x, int32_t Y, bool InType);
    int32_t PInNodeDwlt(int32_t x, int32_t Y, bool InType);
    //! Also grades the hit along the arrow in CatchWorkState.
    int32_t PInWorkDwlt(int32_t x, int32_t Y, bool InType);
    int32_t PInWorkNameDwlt(int32_t x, int32_t Y, bool InType);
    //! Horizontal dummy works are hit down to 3 pixels below, vertical ones up to 3 pixels right.
    int32_t PInWorFKDwlt(int32_t x, int32_t Y, bool InType);
    //! Whether a node, work, dummy work, note or picture (only selected ones unless \a AllIn) lies at (x, Y).
    bool IsSeleObject(float x, float Y, bool AllIn);
    /*!
     * The info-bar text whose top edge, where the drawing puts it at the
     * current zoom, lies less than 5 pixels from canvas row \a Y while \a X
     * is inside the bar (never the first text): its Id, and its edge's canvas
     * y in \a boundaryY; 0 when none.
     */
    int32_t InfoBarBoundaryAt(float X, float Y, float &boundaryY) const;
    //! Canvas x of the info bar's right edge: its width at the current zoom.
    float InfoBarEdgeX() const { return mInfoBarW * PFDSX(); }
    //! How far the info bar shifts the network right on the canvas; 0 while it is hidden.
    float InfoBarShift() const { return bShowInfoBar ? InfoBarEdgeX() : 0; }
    //! Gives the bar the width whose edge lies at canvas x \a edgeX at the current zoom.
    void SetInfoBarEdgeX(float edgeX) { mInfoBarW = edgeX / PFDSX(); }

    // Selection and moves (cdwlt_selection.cpp); marks are drawn by the window.

    //! Gives every selection set a new empty collection.
    void ClearSelection();
    /*!
     * Adds the caught object (CatchType, CatchName) to its selection set or,
     * clicked with a shift state (\a Shift not 0) while selected
     * (\a IsSele), removes it. True when a set changed, so its mark flips.
     */
    bool SelectCaught(int16_t Shift, bool IsSele);
    /*!
     * Moves the selection by \a Dy rows and \a Dx days: works, dummy works
     * and nodes by whole rows, never above row 1 (a work's unshared nodes
     * follow it unless nodes are selected, moved nodes come first in
     * dNodes); notes by the exact shift, or with \a bMoveDragPoint only their
     * leader ends. Records the undo unless \a blnResume.
     */
    void SeleObjectMove(float Dy, float Dx, bool blnResume, bool bMoveDragPoint);
    //! Adds the undo record of a move of the selection by \a Dx days, \a Dy rows, unless \a blnResume.
    void ResumeMove(float Dx, int32_t Dy, bool blnResume);
    //! The top and bottom row of the selected works, dummy works and nodes; 9999 and -9999 when none.
    void GetSeleRowRange(int32_t &lo, int32_t &hi) const;

private:
    void textRect(RECT &aRect, const QString &aName, RECT *DragTextPoint);
    void pictureRect(RECT &aRect, const QString &aName) const;
    void workRect(RECT &aRect, const QString &aName);
    void dummyRect(RECT &aRect, const QString &aName);
    void nodeRect(RECT &aRect, const QString &aName) const;
    void workNameRect(RECT &aRect, const QString &aName);
    float drawnFreeFloat(const CTask &work) const;
    bool drawable(uint8_t visible) const;
    //! Notes on the window: unshifted, at the network's zoom, a leader without an end dropping a row at that zoom.
    NotePlacement notesOnWindow() const;
};

using CDWLTPtr = std::shared_ptr<CDWLT>;

} // namespace varo
