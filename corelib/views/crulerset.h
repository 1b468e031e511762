#pragma once

#include "views/ctimeruler.h"

#include "varo_core_export.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace varo {

/*!
 * The time axis of the time-scaled charts: a label row (MainRuler), a base day
 * scale (ruler 0) and up to 20 inserted date segments (rulers 1 to Count), each
 * drawn with its own width per day, so a crowded period can be drawn wider.
 *
 * Dates are day serials; axis positions are pixels at zoom 1 from the axis
 * origin, the StartDate of ruler 0. Segments are kept in ascending date order
 * without overlap, and every ruler the conversions read has a positive width;
 * the members that take values in refuse anything else. Conversions walk the
 * segments once and allocate nothing; they work in double precision and hand
 * positions out as singles.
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
    //! Raises subscript out of range (9) outside 0 to 20, and invalid argument (5)
    //! when rulers 1 to \a count are not segments in date order, each at least a
    //! day long and of positive width. The set is unchanged then.
    void setCount(int16_t count);

    bool ShowDays() const { return m_showDays; }
    void setShowDays(bool showDays) { m_showDays = showDays; }

    //! Copies the fields of \a RS into this set's own rulers (no ruler is shared
    //! afterwards); slots above the new Count keep what they held. Raises invalid
    //! argument (5), copying nothing, when \a RS no longer holds a valid axis.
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
    //! Date at axis position \a pos, rounded to half days; the inverse of GetDatePos.
    double GetPosTime(float pos) const;
    //! \a sngTime days rounded to the nearest half day, an exact quarter to the even half.
    static float rTime(float sngTime);
    double GetPosDate(float pos) const { return GetPosTime(pos); }
    //! The segment under axis position \a pos, 0 on the base scale.
    int16_t GetPosRuler(float pos) const;
    //! The segment holding \a aDay, 0 on the base scale.
    int16_t GetDateRuler(double aDay) const;

    //! Loading path for a stored axis: ruler 0 takes the fields of \a base and
    //! the segments those of \a segments. Instead of failing it drops what would
    //! break the axis: a base width that is not positive keeps the current one;
    //! segments shorter than a day or without a positive width are left out, the
    //! rest put in date order, any that overlaps an earlier one left out, and at
    //! most 20 kept.
    void LoadRulers(const CTimeRuler &base, std::span<const CTimeRuler> segments);

private:
    using Slots = std::array<std::shared_ptr<CTimeRuler>, MaxSegments + 1>;

    std::shared_ptr<CTimeRuler> m_mainRuler;
    Slots m_rulers;
    int16_t m_count = 0;
    bool m_showDays = false;
};

} // namespace varo
