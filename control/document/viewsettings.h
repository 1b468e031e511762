#pragma once

#include "varo_chart_export.h"

#include "device/printset.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace varo {

/*!
 * How a control shows its plan: the page model with the view models of its
 * charts, and the display settings the plan file keeps.
 */
struct VARO_CHART_EXPORT ViewSettings
{
    ViewSettings();

    //! The page model, with the bar chart, network, single-code network and resource chart view models it serves.
    PrintSetPtr printSet;
    //! Days the time axis shows before the plan start.
    int32_t DaysBeforeStart = 0;
    //! Line-width factor of the double-code network drawing.
    float dwltLineWidth = 1;
    //! Node radius in pixels of the double-code network when its nodes show numbers.
    int16_t DwltNodeSize = 9;
    //! Flow works of the double-code network laid out by trade (0) or by floor (1); not saved.
    int16_t DwltFlowStyle = 0;
    //! Vertical time lines on the charts (0 or 1).
    int16_t TimeRuler_Vert = 0;
    //! The double-code network layout must be regenerated.
    bool bnAutoDwlt = false;
    //! The grid header the control applies.
    QString FormatString;
    //! The texts of the printed title block and explanation strips, 23 entries.
    QStringList RemarkTexts = QStringList(23, QString());
};

} // namespace varo
