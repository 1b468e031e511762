#pragma once

#include "model/cfworks.h"
#include "model/cnodes.h"
#include "model/ctasks.h"
#include "model/rect.h"
#include "views/charteditenums.h"
#include "views/cpics.h"
#include "views/cresumes.h"
#include "views/ctxts.h"
#include "views/pointapi.h"
#include "views/timescaledview.h"
#include "varo_core_export.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace varo {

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
    //! Pixels.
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
};

using CDWLTPtr = std::shared_ptr<CDWLT>;

} // namespace varo
