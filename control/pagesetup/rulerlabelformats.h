#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <QStringList>

class QComboBox;

namespace varo {

//! The unit that leaves the main ruler's row out of the band; its only format has the same text.
inline constexpr char16_t RulerUnitNone[] = u"无";

//! The ruler units in list order; \a withNone adds "无", which only the main ruler offers.
VARO_CHART_EXPORT QStringList RulerUnits(bool withNone);

//! The label formats of \a unit in list order, each a sample label stored verbatim as the
//! ruler's style; "无" has the single format "无", a unit not listed has none.
VARO_CHART_EXPORT QStringList RulerLabelFormats(const QString &unit);

//! Fills \a box with the formats of \a unit and selects the first; the list is enabled
//! unless the unit is "无".
VARO_CHART_EXPORT void FillRulerLabelFormats(QComboBox &box, const QString &unit);

} // namespace varo
