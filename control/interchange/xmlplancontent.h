#pragma once

#include <QString>
#include <cstdint>

namespace varo {

class CCalendar;
class CDWLT;
class CHDT;
class CProject;
class CTasks;

//! The bar chart's display settings as the control's properties give them.
struct PlanDisplayTexts
{
    QString HdtOptions;
    int16_t HdtStyle = 0;
    QString BarStyle;
    QString TxtStyle;
    QString RulerStyle;
};

/*!
 * What the XML plan document is written from: the plan, the bar chart's
 * notes, the double-code network's notes, nodes and dummy works, the
 * display settings and the control's plan GID. The references must outlive
 * the writing.
 */
struct XmlPlanContent
{
    const CProject &project;
    const CCalendar &calendar;
    //! The plan's work list.
    const CTasks &works;
    const CHDT &barChart;
    const CDWLT &network;
    PlanDisplayTexts display;
    QString planGID;
};

} // namespace varo
