#pragma once

#include "model/rect.h"
#include "varo_chart_export.h"

#include <QSize>

namespace varo {

class CCalendar;
class CProject;
class DrawObject;
class MoxMeta;
class PrintSet;
class TimeScaledView;

//! What a time-ruler drawing reads besides the view: page model, project, calendar and settings.
struct TimeRulerScene
{
    PrintSet &print;
    const CProject &project;
    const CCalendar &calendar;
    //! The control-wide vertical-time-line setting.
    bool verticalTimeLines = false;
    //! The double-code network's info-bar column left of the band.
    bool bShowInfoBar = false;
    float mInfoBarW = 0;
};

/*!
 * Draws one time-ruler band into \a aRulerRect (above the chart with
 * \a bTopRuler, below it without) and the date-bound background of the
 * chart area \a aChartRect below it: vertical time lines, rest days, the
 * project's start and end lines. \a aRulerObj is the picture or printer
 * page that receives the band (null when \a aMeta records a metafile);
 * \a aChartObj the chart's picture when it gets its background here.
 * A failure ends the drawing quietly; what was drawn stays. The day loop
 * always ends, whatever the axis holds.
 */
VARO_CHART_EXPORT void DrawTimeRuler(const TimeRulerScene &scene, const TimeScaledView &aView, DrawObject *aRulerObj,
                                     MoxMeta &aMeta, const RECT &aRulerRect, DrawObject *aChartObj,
                                     const RECT &aChartRect, bool bTopRuler);

//! Clears a chart window's ruler strip and canvas and draws the top band and the canvas background.
VARO_CHART_EXPORT void DrawTimeRulerOnPicture(const TimeRulerScene &scene, const TimeScaledView &aView,
                                              DrawObject &aRulerPic, QSize rulerSize, DrawObject &aChartPic,
                                              QSize chartSize);

//! Doubles or halves the units per cell of the main ruler and of ruler 0 when their cells are too narrow or wide.
VARO_CHART_EXPORT void AdjustRulerInterval(const TimeScaledView &aView);

} // namespace varo
