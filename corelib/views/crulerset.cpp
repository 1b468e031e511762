#include "crulerset.h"

#include "base/vberror.h"
#include "base/vbnumbers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace varo {

namespace {

constexpr float DefaultDayWidth = 40;

using Slot = std::shared_ptr<CTimeRuler>;

bool usableSegment(const CTimeRuler &segment)
{
    return CTimeRuler::isUsableWidth(segment.UnitX()) && segment.Length() >= 1 && std::isfinite(segment.StartDate());
}

double endOf(const CTimeRuler &segment)
{
    return segment.StartDate() + segment.Length();
}

// Raises invalid argument unless ruler 0 and rulers 1 to count can be read as an axis.
void requireValidAxis(const Slot *rulers, int count)
{
    CTimeRuler::requireUsableWidth(rulers[0]->UnitX());
    for (int i = 1; i <= count; ++i) {
        const CTimeRuler &segment = *rulers[i];
        CTimeRuler::requireUsableWidth(segment.UnitX());
        if (!usableSegment(segment) || (i > 1 && endOf(*rulers[i - 1]) > segment.StartDate()))
            throw VbError(VbError::InvalidArgument,
                          QStringLiteral("时间区域必须按日期先后排列、每个至少一天且互不重叠"));
    }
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

// Ruler 0's Length plays no part here, as in GetDatePos, so that a position
// always maps back to the date drawn there.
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
    requireValidAxis(m_rulers.data(), count);
    m_count = count;
}

void CRulerSet::Copy(const CRulerSet &RS)
{
    requireValidAxis(RS.m_rulers.data(), RS.m_count);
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
    // Segments are in date order: none from the first that starts on or after aDay on adds anything.
    for (int i = 1; i <= m_count; ++i) {
        const CTimeRuler &segment = *m_rulers[i];
        if (aDay <= segment.StartDate())
            break;
        const double days = aDay >= endOf(segment) ? segment.Length() : aDay - segment.StartDate();
        pos += days * (double(segment.UnitX()) - u0);
    }
    return float(pos);
}

double CRulerSet::GetPosTime(float pos) const
{
    const Place place = locate(m_rulers.data(), m_count, pos);
    const float width = m_rulers[place.segment]->UnitX();
    CTimeRuler::requireUsableWidth(width);
    return place.anchorDate + halfDays(float((pos - place.anchorPos) / width));
}

float CRulerSet::rTime(float sngTime)
{
    return halfDays(sngTime);
}

int16_t CRulerSet::GetPosRuler(float pos) const
{
    return int16_t(locate(m_rulers.data(), m_count, pos).segment);
}

int16_t CRulerSet::GetDateRuler(double aDay) const
{
    for (int i = 1; i <= m_count; ++i) {
        const CTimeRuler &segment = *m_rulers[i];
        if (aDay < segment.StartDate())
            return 0;
        if (aDay < endOf(segment))
            return int16_t(i);
    }
    return 0;
}

void CRulerSet::LoadRulers(const CTimeRuler &base, std::span<const CTimeRuler> segments)
{
    CTimeRuler &ruler0 = *m_rulers[0];
    const float width = CTimeRuler::isUsableWidth(ruler0.UnitX()) ? ruler0.UnitX() : DefaultDayWidth;
    const double origin = ruler0.StartDate();
    ruler0.Copy(base);
    if (!CTimeRuler::isUsableWidth(base.UnitX()))
        ruler0.setUnitX(width);
    if (!std::isfinite(base.StartDate()))
        ruler0.setStartDate(origin);

    std::vector<const CTimeRuler *> candidates;
    for (const CTimeRuler &segment : segments) {
        if (usableSegment(segment))
            candidates.push_back(&segment);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const CTimeRuler *a, const CTimeRuler *b) { return a->StartDate() < b->StartDate(); });
    int kept = 0;
    for (const CTimeRuler *segment : candidates) {
        if (kept == MaxSegments)
            break;
        if (kept > 0 && endOf(*m_rulers[kept]) > segment->StartDate())
            continue;
        m_rulers[++kept]->Copy(*segment);
    }
    m_count = int16_t(kept);
}

} // namespace varo
