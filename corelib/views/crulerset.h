#pragma once

#include "views/ctimeruler.h"

#include "varo_core_export.h"

#include <array>
#include <cstdint>
#include <memory>

namespace varo {

/*!
 * The time axis of the time-scaled charts: a label row (MainRuler), a base day
 * scale (ruler 0) and up to 20 inserted date segments (rulers 1 to Count), each
 * drawn with its own width per day, so a crowded period can be drawn wider.
 *
 * Dates are day serials; axis positions are pixels at zoom 1 from the axis
 * origin, the StartDate of ruler 0. InsertRuler keeps segments in ascending
 * date order without overlap, but Count and the rulers' fields store whatever
 * they are given: the plan store restores an axis field by field, Count first,
 * and scaling passes through any width. So the conversions take any state.
 * They walk the segments once and allocate nothing, in double precision,
 * handing positions out as singles. Segments out of order, overlapping, empty
 * or of negative width still give the walk's answer; a conversion fails only
 * where it has none: invalid argument (5) when a NaN or an infinity in its
 * argument or in a ruler's date or width leaves it no number to give (GetDateWidth,
 * GetDateRuler and GetPosRuler refuse one anywhere in rulers 0 to Count),
 * division by zero (11) for a position in a stretch of zero width, overflow (6)
 * when finite values give a result beyond a single.
 *
 * Ruler objects are shared with callers, who change their fields in place.
 * Several view models may share one set.
 */
class VARO_CORE_EXPORT CRulerSet
{
public:
    static constexpr int MaxSegments = 20;

    CRulerSet();
    CRulerSet(const CRulerSet &) = delete;
    CRulerSet &operator=(const CRulerSet &) = delete;

    std::shared_ptr<CTimeRuler> MainRuler() const { return m_mainRuler; }
    //! Raises object not set (91) for no ruler.
    void setMainRuler(std::shared_ptr<CTimeRuler> ruler);

    int16_t Count() const { return m_count; }
    //! Raises subscript out of range (9) outside 0 to 20; the set is unchanged then.
    void setCount(int16_t count);

    bool ShowDays() const { return m_showDays; }
    void setShowDays(bool showDays) { m_showDays = showDays; }

    //! Copies the fields of \a RS into this set's own rulers (no ruler is shared
    //! afterwards); slots above the new Count keep what they held.
    void Copy(const CRulerSet &RS);

    //! The ruler in slot \a i (0 the base scale, 1 to Count the segments, spares
    //! above); raises subscript out of range (9) outside 0 to 20.
    std::shared_ptr<CTimeRuler> Ruler(int i) const;

    //! Inserts a segment of \a leng days from the day of \a sd (its time of day
    //! dropped), with the unit, style, interval and width of ruler 0. Returns no
    //! ruler when \a leng is below 1 or the segment would overlap another; raises
    //! subscript out of range (9) when 20 segments exist.
    std::shared_ptr<CTimeRuler> InsertRuler(double sd, int32_t leng);
    //! Removes segment \a R; an index outside 1 to Count does nothing.
    void RemoveRuler(int R);

    //! Pixels per day at \a aDay: the width of the segment whose whole days hold it, else of ruler 0.
    float GetDateWidth(double aDay) const;
    //! Axis position of \a aDay; a fraction of a day counts by its fraction.
    float GetDatePos(double aDay) const;
    //! Date at axis position \a pos, rounded to half days; on an axis in date order
    //! with positive widths, the inverse of GetDatePos.
    double GetPosTime(float pos) const;
    //! \a sngTime days rounded to the nearest half day, an exact quarter to the even half.
    static float rTime(float sngTime);
    double GetPosDate(float pos) const { return GetPosTime(pos); }
    //! The segment under axis position \a pos, 0 on the base scale.
    int16_t GetPosRuler(float pos) const;
    //! The segment holding \a aDay, 0 on the base scale.
    int16_t GetDateRuler(double aDay) const;

private:
    using Slots = std::array<std::shared_ptr<CTimeRuler>, MaxSegments + 1>;

    std::shared_ptr<CTimeRuler> m_mainRuler;
    Slots m_rulers;
    int16_t m_count = 0;
    bool m_showDays = false;
};

} // namespace varo
