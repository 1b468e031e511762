#include "crulerset.h"

#include "base/vberror.h"
#include "base/vbnumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace varo {

namespace {

constexpr float DefaultDayWidth = 40;

using Slot = std::shared_ptr<CTimeRuler>;

// Out of line, so that a check costs a conversion no more than a compare.
[[noreturn, gnu::cold, gnu::noinline]] void fail(int number)
{
    throw VbError(number);
}

// Whether the argument and the dates and widths of rulers 0 to count are all
// numbers: a NaN or an infinity reaches a ruler through its plain setters as
// easily as any other value, but no date or position follows from it.
bool allFinite(const Slot *rulers, int count, double argument)
{
    bool finite = std::isfinite(argument);
    for (int i = 0; i <= count && finite; ++i)
        finite = std::isfinite(rulers[i]->StartDate()) && std::isfinite(rulers[i]->UnitX());
    return finite;
}

void requireFinite(const Slot *rulers, int count, double argument)
{
    if (!allFinite(rulers, count, argument))
        fail(VbError::InvalidArgument);
}

// For a result that is no number or too large: a NaN or an infinity in the
// axis led to it, or finite values overflowed. Telling them apart only here
// keeps the checks out of the walks that the charts run for every date and
// every mouse position.
[[noreturn, gnu::cold, gnu::noinline]] void raiseForResult(const Slot *rulers, int count, double argument)
{
    fail(allFinite(rulers, count, argument) ? VbError::Overflow : VbError::InvalidArgument);
}

// Whether a value narrows to a single: beyond its range that would be undefined.
bool fitsSingle(double value)
{
    return std::fabs(value) <= std::numeric_limits<float>::max();
}

double endOf(const CTimeRuler &segment)
{
    return segment.StartDate() + segment.Length();
}

// Where an axis position lies: in segment `segment`, or on the base scale
// (segment 0); anchorPos is the axis position of the day serial anchorDate,
// from which the date at the position is measured.
struct Place
{
    int segment;
    double anchorPos;
    double anchorDate;
};

// Lays the segments one after the other in slot order, whatever their dates:
// a segment that starts before the previous one ends begins that many base
// days further left. Ruler 0's Length plays no part here, as in GetDatePos, so
// that a position on an axis in date order maps back to the date drawn there.
Place locate(const Slot *rulers, int count, double pos)
{
    const double u0 = rulers[0]->UnitX();
    double previousEnd = rulers[0]->StartDate();
    double previousEndPos = 0;
    for (int i = 1; i <= count; ++i) {
        const CTimeRuler &segment = *rulers[i];
        const double startPos = (segment.StartDate() - previousEnd) * u0 + previousEndPos;
        const double endPos = startPos + double(segment.UnitX()) * segment.Length();
        if (pos < startPos)
            return {0, startPos, segment.StartDate()};
        if (pos < endPos)
            return {i, startPos, segment.StartDate()};
        previousEndPos = endPos;
        previousEnd = endOf(segment);
    }
    return {0, previousEndPos, previousEnd};
}

float halfDays(float days)
{
    return float(vb::Round(2.0 * days) / 2);
}

} // namespace

CRulerSet::CRulerSet()
    : m_mainRuler(std::make_shared<CTimeRuler>())
{
    m_mainRuler->setScales(QStringLiteral("月"));
    m_mainRuler->setStyle(QStringLiteral("2001年1月"));
    m_mainRuler->setInterval(1);
    for (auto &ruler : m_rulers)
        ruler = std::make_shared<CTimeRuler>();
    CTimeRuler &base = *m_rulers[0];
    base.setScales(QStringLiteral("天"));
    base.setStyle(QStringLiteral("1,2,3-31"));
    base.setInterval(1);
    base.setUnitX(DefaultDayWidth);
}

void CRulerSet::setMainRuler(std::shared_ptr<CTimeRuler> ruler)
{
    if (!ruler)
        throw VbError(VbError::ObjectNotSet);
    m_mainRuler = std::move(ruler);
}

void CRulerSet::setCount(int16_t count)
{
    if (count < 0 || count > MaxSegments)
        throw VbError(VbError::SubscriptOutOfRange, QStringLiteral("时间区域的个数必须在 0 到 20 之间"));
    m_count = count;
}

void CRulerSet::Copy(const CRulerSet &RS)
{
    m_count = RS.m_count;
    m_mainRuler->Copy(*RS.m_mainRuler);
    for (int i = 0; i <= m_count; ++i)
        m_rulers[i]->Copy(*RS.m_rulers[i]);
    m_showDays = RS.m_showDays;
}

std::shared_ptr<CTimeRuler> CRulerSet::Ruler(int i) const
{
    if (i < 0 || i > MaxSegments)
        throw VbError(VbError::SubscriptOutOfRange);
    return m_rulers[i];
}

std::shared_ptr<CTimeRuler> CRulerSet::InsertRuler(double sd, int32_t leng)
{
    if (leng < 1 || !std::isfinite(sd))
        return nullptr;
    int i = 1;
    while (i <= m_count && m_rulers[i]->StartDate() <= sd)
        ++i;
    const double day = std::trunc(sd);
    if (i <= m_count && sd + leng > m_rulers[i]->StartDate())
        return nullptr;
    if (i > 1 && endOf(*m_rulers[i - 1]) > day)
        return nullptr;
    if (m_count == MaxSegments)
        throw VbError(VbError::SubscriptOutOfRange, QStringLiteral("时间区域最多只能有 20 个"));
    std::move_backward(m_rulers.begin() + i, m_rulers.begin() + m_count + 1, m_rulers.begin() + m_count + 2);
    auto ruler = std::make_shared<CTimeRuler>();
    ruler->Copy(*m_rulers[0]);
    ruler->setStartDate(day);
    ruler->setLength(leng);
    m_rulers[i] = ruler;
    ++m_count;
    return ruler;
}

void CRulerSet::RemoveRuler(int R)
{
    if (R < 1 || R > m_count)
        return;
    std::move(m_rulers.begin() + R + 1, m_rulers.begin() + m_count + 1, m_rulers.begin() + R);
    m_rulers[m_count] = std::make_shared<CTimeRuler>();
    --m_count;
}

float CRulerSet::GetDateWidth(double aDay) const
{
    requireFinite(m_rulers.data(), m_count, aDay);
    for (int i = 1; i <= m_count; ++i) {
        const CTimeRuler &segment = *m_rulers[i];
        if (segment.StartDate() <= aDay && aDay <= endOf(segment) - 1)
            return segment.UnitX();
    }
    return m_rulers[0]->UnitX();
}

float CRulerSet::GetDatePos(double aDay) const
{
    const CTimeRuler &base = *m_rulers[0];
    const double u0 = base.UnitX();
    double pos = (aDay - base.StartDate()) * u0;
    // Every segment that starts before the day counts, wherever it lies in the
    // slots. A NaN or an infinity read on the way spoils the sum, so one test of
    // the result finds it; a start that is NaN counts for that reason.
    const auto startsBefore = [aDay](const CTimeRuler &segment) { return !(aDay <= segment.StartDate()); };
    const auto gain = [aDay, u0](const CTimeRuler &segment) {
        const double days = aDay >= endOf(segment) ? segment.Length() : aDay - segment.StartDate();
        return days * (double(segment.UnitX()) - u0);
    };
    int i = 1;
    for (; i <= m_count && startsBefore(*m_rulers[i]); ++i)
        pos += gain(*m_rulers[i]);
    // In date order none of the rest starts before the day; they are only looked through.
    for (; i <= m_count; ++i) {
        if (startsBefore(*m_rulers[i])) [[unlikely]]
            pos += gain(*m_rulers[i]);
    }
    if (!fitsSingle(pos))
        raiseForResult(m_rulers.data(), m_count, aDay);
    return float(pos);
}

double CRulerSet::GetPosTime(float pos) const
{
    const Place place = locate(m_rulers.data(), m_count, pos);
    // Only a stretch of positive length can hold the position, so only a zero base width lands here.
    const float width = m_rulers[place.segment]->UnitX();
    if (width == 0)
        fail(VbError::DivisionByZero);
    const double days = (pos - place.anchorPos) / width;
    // A NaN or an infinity on the way shows in the quotient, but for an infinite
    // width or anchor date, which show in their sum.
    if (!fitsSingle(days) || !std::isfinite(place.anchorDate + width))
        raiseForResult(m_rulers.data(), m_count, pos);
    return place.anchorDate + halfDays(float(days));
}

float CRulerSet::rTime(float sngTime)
{
    if (!std::isfinite(sngTime))
        fail(VbError::InvalidArgument);
    return halfDays(sngTime);
}

int16_t CRulerSet::GetPosRuler(float pos) const
{
    requireFinite(m_rulers.data(), m_count, pos);
    return int16_t(locate(m_rulers.data(), m_count, pos).segment);
}

int16_t CRulerSet::GetDateRuler(double aDay) const
{
    requireFinite(m_rulers.data(), m_count, aDay);
    for (int i = 1; i <= m_count; ++i) {
        const CTimeRuler &segment = *m_rulers[i];
        if (aDay < segment.StartDate())
            return 0;
        if (aDay < endOf(segment))
            return int16_t(i);
    }
    return 0;
}

} // namespace varo
