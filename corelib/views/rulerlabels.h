#pragma once

#include "varo_core_export.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace varo {

/*!
 * The label rules of the time-ruler rows: which text a cell shows for a unit
 * ("年", "季度", "月", "旬", "周", "天", "无") and a label style, where the next
 * unit begins, and the Chinese numerals and weekday names the labels use.
 * Styles are named by a sample of their labels and compared exactly; an
 * unknown style falls back to the unit's plain label. Dates are day serials.
 */
namespace rulerlabels {

//! The styles offered for \a unit, in the order the page set-up lists them
//! (the first is preselected); "无" offers "无" alone, an unknown unit nothing.
VARO_CORE_EXPORT QStringList stylesOf(QStringView unit);

QString dateName(QStringView unit, QStringView style, double baseDay, double day, const QLocale &locale);
double nextScaleDate(QStringView unit, double day);
int16_t daysInScale(QStringView unit);
QString chineseNumber(int32_t value, int32_t place);
QString chineseWeekday(double day);

} // namespace rulerlabels

} // namespace varo
