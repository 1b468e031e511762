#include "interchange/xmlfieldrange.h"

#include "base/dayserial.h"
#include "model/counteddays.h"

namespace varo {

namespace {

QString countedDatesText()
{
    return vb::serialToDate(double(CountedDays::first)).toString(Qt::ISODate) + QStringLiteral(" 到 ")
        + vb::serialToDate(double(CountedDays::last)).toString(Qt::ISODate);
}

//! Any time of the last day counted, to the millisecond the readers give.
constexpr double lastCountedTime = double(CountedDays::last) + 86399.999 / 86400;

} // namespace

XmlFieldRange::XmlFieldRange(double low, double high, bool orZero, QString text)
    : m_low(low), m_high(high), m_orZero(orZero), m_text(std::move(text))
{
}

const XmlFieldRange &XmlFieldRange::durations()
{
    static const XmlFieldRange range(0, double(CountedDays::mostWorkDays), false,
                                     QStringLiteral("0 到 %1").arg(CountedDays::mostWorkDays));
    return range;
}

const XmlFieldRange &XmlFieldRange::percents()
{
    static const XmlFieldRange range(0, 100, false, QStringLiteral("0 到 100"));
    return range;
}

const XmlFieldRange &XmlFieldRange::dates()
{
    static const XmlFieldRange range(double(CountedDays::first), lastCountedTime, false, countedDatesText());
    return range;
}

const XmlFieldRange &XmlFieldRange::datesOrNone()
{
    static const XmlFieldRange range(double(CountedDays::first), lastCountedTime, true, countedDatesText());
    return range;
}

} // namespace varo
