#pragma once

#include "model/ccalendar.h"
#include "model/ctasks.h"
#include "model/rect.h"
#include "views/charteditenums.h"
#include "views/cpics.h"
#include "views/cresumes.h"
#include "views/ctxts.h"
#include "views/linklineregistry.h"
#include "views/linkspanindex.h"
#include "views/timescaledview.h"
#include "varo_core_export.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace varo {

/*!
 * The bar chart's view model, one per process, shared by the window view,
 * the preview, the printer and the metafile export: display settings, time
 * axis, links to the shared work list, calendar and selection, the notes on
 * the chart with their selections, the canvas editing state and the undo
 * records of note moves. It draws nothing; the drawing asks it where each
 * bar goes (GetTaskRect).
 *
 * Days of a work are calendar days from the axis origin (StartDate).
 */
class VARO_CORE_EXPORT CHDT : public TimeScaledView
{
public:
    //! Option flags: three-letter codes each followed by ",".
    QString HdFree;
    uint8_t HDS = 0;
    //! Grid columns printed as a table beside the chart, each followed by ";".
    QString GridsInfo;
    //! Their widths in pixels, each followed by ";".
    QString GridsWidth;
    //! Chart rows: the displayed works.
    int32_t Rows = 0;
    QString Ttext;
    QString Pstyle;
    //! Centimetres.
    float TimeRulerHeight = 0;
    //! Pixels above the chart area.
    float FixH = 0;
    //! Pixels: the printed table left of the time axis.
    float FixW = 0;
    //! Pixels at zoom 1: the resource band under the chart.
    int32_t ResH = 0;
    //! Placement of flow-construction sub-works: 0, 1 or 2 (GetTaskRect).
    int16_t FlowStyle = 0;
    bool blnShowRes = false;
    bool blnShowForceTime = false;
    //! Default time style of GetTaskTime: 1 early, 2 late, 3 actual, 4 drwAS/drwAF, else plan.
    uint8_t TStyle = 0;
    bool bnShowStartEndLine = false;
    bool BlnSeFlow = false;
    //! Printed date window, days from the project start.
    int32_t StartTimeRegion = 0;
    int32_t EndTimeRegion = 0;
    bool blnTimeRegion = false;
    //! The works picked on the chart; the control puts the shared list here.
    CTasksPtr mTasks = std::make_shared<CTasks>();
    //! The selected works, shared with the control.
    CTasksPtr SelTasks;
    //! Needed by GetTaskTime for the actual times of a work without actual finish.
    std::shared_ptr<CCalendar> mCalendar;
    CPicsPtr mPICS;
    CTxtSPtr mTXTS;
    int16_t intHorLineType = 0;
    //! A row line every this many rows.
    int16_t intHorLineInterval = 0;
    WorkStateConstants WorkState = WK_VIEW;
    图元类型 CatchType = 图元类型(0);
    //! Id of the note last caught, "" for none.
    QString CatchName;
    int16_t CatchWorkState = 0;
    //! Row under the mouse at the last press.
    int32_t NowRow = 0;
    操作类型 NowWork = 操作类型(0);
    工作状态 WorkOper = 工作状态(0);
    CPicsPtr DPICS = std::make_shared<CPics>();
    CTxtSPtr DTXTS = std::make_shared<CTxtS>();
    CresumeSPtr dResumes = std::make_shared<CresumeS>();
    CPicsPtr SelePICS = std::make_shared<CPics>();
    CTxtSPtr SeleTXTS = std::make_shared<CTxtS>();
    int16_t nHandle = 0;
    CTasksPtr SeleDTasks = std::make_shared<CTasks>();
    MouseMoveQFX mMouseMoveQFX = 空操作;
    int16_t nDJXGridRows = 0;
    //! The relation-line segments of the last window drawing and the links a double-click picked.
    LinkLineRegistry mDJXRectCol;
    //! The rows each shown work's relation lines span, kept between drawings.
    LinkSpanIndex mLinkSpans;

    void SetWorkState(WorkStateConstants wk) { WorkState = wk; }

    //! Takes the display settings, the works (shared objects), the selection
    //! list (the same list) and a copy of the axis of \a h; notes, undo
    //! records, bar heights, table and editing state stay.
    void Copy(const CHDT &h);

    //! Bar height in centimetres: the stored one when above 0, else a third of the row.
    float HdtBarHeightCM() const;
    void setHdtBarHeightCM(float cm) { m_barHeightCM = cm; }
    //! Height of non-critical bars: the stored one when above 0, else HdtBarHeightCM.
    float HdtComBarHCM() const;
    void setHdtComBarHCM(float cm) { m_comBarHeightCM = cm; }

    //! Start and end day of \a aTask in \a TimeStyle (TStyle when absent).
    void GetTaskTime(const CTask &aTask, float &StartDay, float &EndDay,
                     std::optional<int16_t> TimeStyle = std::nullopt) const;
    //! Window rectangle of the bar of \a aTask: centred in its row,
    //! HdtBarHeightCM high. A work without a row gets Top 0. Never raises
    //! for odd flow data.
    RECT GetTaskRect(const CTask &aTask, std::optional<int16_t> TimeStyle = std::nullopt) const;
    //! The Top of GetTaskRect alone, without reading the work's times: what
    //! a drawing needs to pass over works whose rows lie off the screen.
    int32_t GetTaskTop(const CTask &aTask) const;

    //! Sum of the widths in GridsWidth, the running total rounded after each item.
    int32_t GridsAllWidth() const;
    using TimeScaledView::GetXTime;

private:
    std::optional<float> barRow(const CTask &aTask) const;

    float m_barHeightCM = 0;
    float m_comBarHeightCM = 0;
};

using CHDTPtr = std::shared_ptr<CHDT>;

} // namespace varo
