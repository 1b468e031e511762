#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <cstdint>

namespace varo::chartkind {

/*!
 * The rules of the chart-kind tab's text boxes, apart from the widgets:
 * the corrections a box makes to its own text when the focus leaves it or
 * a spinner steps it, and the ranges OK accepts. Texts are read by the
 * leading-number rule (vb::Val), so a box may carry a unit after its number.
 */

//! The bar height as its box shows it: rounded to 2 decimals, halves to even.
VARO_CHART_EXPORT QString barHeightShown(float cm);
//! Bar height box left: its value as a single, raised to 0.1 cm.
VARO_CHART_EXPORT QString barHeightLeft(const QString &text);
//! Non-critical bar height box left: below 0.1 cm it takes the bar height box's text.
VARO_CHART_EXPORT QString comBarHeightLeft(const QString &text, const QString &barHeightText);
//! Separator interval box left: a whole number below 1 reads "1".
VARO_CHART_EXPORT QString intervalLeft(const QString &text);
//! The separator interval OK stores: rounded, at least 1, within 16 bits.
VARO_CHART_EXPORT int16_t interval(const QString &text);
//! Row height spinner, centimetres shown as "0.##": up adds 0.1; down takes
//! 0.1 off only while the value is above 0.2.
VARO_CHART_EXPORT QString rowHeightUp(const QString &text);
VARO_CHART_EXPORT QString rowHeightDown(const QString &text);
//! Centimetres as the row height box shows them ("0.##").
VARO_CHART_EXPORT QString centimetres(double cm);
//! Decimals box changed: a value above 6 reads "2".
VARO_CHART_EXPORT QString decimalsChanged(const QString &text);

//! What OK accepts, so that every chart and printout can still be drawn:
//! a row height above 0.2 cm and at most GreatestCm, a node radius of 4 to
//! 50, 0 to 6 decimals, a line-width factor above 0 and at most
//! GreatestLineFactor, a bar height of 0 to GreatestCm, a separator
//! interval that rounds to at most 32767 (below 1 it is raised to 1).
constexpr double GreatestCm = 10;
constexpr double GreatestLineFactor = 10;
VARO_CHART_EXPORT bool rowHeightValid(const QString &text);
VARO_CHART_EXPORT bool nodeRadiusValid(const QString &text);
VARO_CHART_EXPORT bool decimalsValid(const QString &text);
VARO_CHART_EXPORT bool lineFactorValid(const QString &text);
VARO_CHART_EXPORT bool barHeightValid(const QString &text);
VARO_CHART_EXPORT bool intervalValid(const QString &text);

//! The row height box's centimetres in twips (567 to the centimetre), rounded.
VARO_CHART_EXPORT int32_t rowHeightTwips(const QString &text);
//! A box's leading number rounded to a whole number.
VARO_CHART_EXPORT int32_t wholeNumber(const QString &text);

} // namespace varo::chartkind
