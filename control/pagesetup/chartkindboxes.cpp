/*
 * Turns box texts into numbers, corrected texts and accept-or-refuse answers. Everything reads
 * text through one leading-number helper, so corrections and checks agree on a box's value.
 * Nothing is stored here; callers put returned texts back themselves.
 */
#include "chartkindboxes.h"

#include "base/vbnumbers.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace varo::chartkind {

namespace {

constexpr double TwipsPerCm = 567;
constexpr double SmallestBar = 0.1;
constexpr double SmallestRow = 0.2;
constexpr double RowStep = 0.1;

double value(const QString &text)
{
    return vb::Val(text);
}

// Rounds before comparing, so "3.6" passes a lower limit of 4.
bool wholeWithin(const QString &text, double low, double high)
{
    const double whole = vb::Round(value(text));
    return whole >= low && whole <= high;
}

} // namespace

// For example, 0.125 becomes 12.5 hundredths, rounds to 12 and shows as 0.12.
QString barHeightShown(float cm)
{
    return vb::singleText(float(vb::Round(double(cm) * 100) / 100));
}

QString barHeightLeft(const QString &text)
{
    return vb::singleText(std::max(float(value(text)), float(SmallestBar)));
}

// Hands back the text itself, so a unit typed after the number survives.
QString comBarHeightLeft(const QString &text, const QString &barHeightText)
{
    return value(text) < SmallestBar ? barHeightText : text;
}

QString intervalLeft(const QString &text)
{
    return vb::Round(value(text)) < 1 ? QStringLiteral("1") : text;
}

int16_t interval(const QString &text)
{
    // Clamped before the cast, which could not hold a larger number: 40000 becomes 32767.
    return int16_t(std::clamp(vb::Round(value(text)), 1.0, double(std::numeric_limits<int16_t>::max())));
}

QString centimetres(double cm)
{
    // The fixed decimals stop the zero trimming at the point: "100.00" ends as "100", not "1". A
    // tiny negative such as -0.001 trims to "-0" and is shown as "0".
    QString shown = QString::number(cm, 'f', 2);
    while (shown.endsWith(u'0'))
        shown.chop(1);
    if (shown.endsWith(u'.'))
        shown.chop(1);
    return shown == u"-0" ? QStringLiteral("0") : shown;
}

QString rowHeightUp(const QString &text)
{
    return centimetres(value(text) + RowStep);
}

QString rowHeightDown(const QString &text)
{
    const double cm = value(text);
    return cm > SmallestRow ? centimetres(cm - RowStep) : text;
}

QString decimalsChanged(const QString &text)
{
    return value(text) > 6 ? QStringLiteral("2") : text;
}

bool rowHeightValid(const QString &text)
{
    const double cm = value(text);
    return cm > SmallestRow && cm <= GreatestCm;
}

bool nodeRadiusValid(const QString &text)
{
    return wholeWithin(text, 4, 50);
}

bool decimalsValid(const QString &text)
{
    return wholeWithin(text, 0, 6);
}

bool lineFactorValid(const QString &text)
{
    const double factor = value(text);
    return factor > 0 && factor <= GreatestLineFactor;
}

bool barHeightValid(const QString &text)
{
    const double cm = value(text);
    return cm >= 0 && cm <= GreatestCm;
}

// No lower limit, because interval() raises small values to 1.
bool intervalValid(const QString &text)
{
    return vb::Round(value(text)) <= std::numeric_limits<int16_t>::max();
}

int32_t rowHeightTwips(const QString &text)
{
    // For example, 0.7 cm is 396.9 twips and gives 397.
    return vb::CLng(value(text) * TwipsPerCm);
}

int32_t wholeNumber(const QString &text)
{
    return vb::CLng(value(text));
}

} // namespace varo::chartkind
