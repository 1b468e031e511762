/*
 * Defines the limits that XML field values are checked against, each paired with the text that
 * tells the user about them. Each accessor hands out one shared, unchanging range object, so a
 * reader asks holds first and takes refusal from the same object when the answer is no.
 */
#include "interchange/xmlfieldrange.h"

#include "base/dayserial.h"
#include "model/counteddays.h"

namespace varo {

namespace {

QString between(const QString &low, const QString &high)
{
    return QStringLiteral("不在 %1 到 %2 之间").arg(low, high);
}

QString countedDatesText()
{
    return between(vb::serialToDate(double(CountedDays::first)).toString(Qt::ISODate),
                   vb::serialToDate(double(CountedDays::last)).toString(Qt::ISODate));
}

//! A level's segment of three digits and its "." in a code of the 255 characters the works table's WBS column keeps.
constexpr int deepestLevel = (255 + 1) / 4;

//! Any time of the last day counted, to the millisecond the readers give.
constexpr double lastCountedTime = double(CountedDays::last) + 86399.999 / 86400;

} // namespace

// The gap is tested apart from the bounds in holds and wins over them, so a range that is to
// include -1 must pass another gap than the default.
XmlFieldRange::XmlFieldRange(double low, double high, bool orZero, QString refusal, double gap)
    : m_low(low), m_high(high), m_orZero(orZero), m_gap(gap), m_refusal(std::move(refusal))
{
}

const XmlFieldRange &XmlFieldRange::durations()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const XmlFieldRange range(0, double(CountedDays::mostWorkDays), false,
                                     between(QStringLiteral("0"), QString::number(CountedDays::mostWorkDays)));
    return range;
}

const XmlFieldRange &XmlFieldRange::percents()
{
    static const XmlFieldRange range(0, 100, false, between(QStringLiteral("0"), QStringLiteral("100")));
    return range;
}

const XmlFieldRange &XmlFieldRange::dates()
{
    static const XmlFieldRange range(double(CountedDays::first), lastCountedTime, false, countedDatesText());
    return range;
}

const XmlFieldRange &XmlFieldRange::datesOrNone()
{
    // Zero is let in by the flag and not by the bounds, so the refusal text names just the two
    // dates.
    static const XmlFieldRange range(double(CountedDays::first), lastCountedTime, true, countedDatesText());
    return range;
}

const XmlFieldRange &XmlFieldRange::kinds()
{
    // 1 lies within 0 to 5 but is no kind, so it is passed as the gap.
    static const XmlFieldRange range(0, 5, false, QStringLiteral("不是 0、2、3、4、5 之一"), 1);
    return range;
}

const XmlFieldRange &XmlFieldRange::levels()
{
    // 64 levels take 64 * 3 digits and 63 points, which is exactly 255 characters.
    static const XmlFieldRange range(1, deepestLevel, false,
                                     between(QStringLiteral("1"), QString::number(deepestLevel)));
    return range;
}

const XmlFieldRange &XmlFieldRange::constraints()
{
    static const XmlFieldRange range(0, 2, false, between(QStringLiteral("0"), QStringLiteral("2")));
    return range;
}

} // namespace varo
