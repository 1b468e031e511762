#pragma once

#include "views/ctimeruler.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

namespace varo {

class CRulerSet;
class PrintSet;

//! What a ruler row of the time-scale tab shows.
struct RulerRowValues
{
    QString Scales;
    QString style;
    int16_t Interval = 1;

    void writeTo(CTimeRuler &ruler) const;
};

/*!
 * Puts the time-scale tab's values into the axis and the page model for one
 * preview drawing and takes them out again when it ends, however it ends:
 * the main ruler, ruler \a k, the day row and the time-scale switch get back
 * what they held, so the preview leaves no trace in the model.
 */
class RulerPreviewScope
{
public:
    RulerPreviewScope(PrintSet &print, CRulerSet &axis, int k, const std::array<RulerRowValues, 2> &rows,
                      bool showDays, bool showTimeScale);
    ~RulerPreviewScope();
    RulerPreviewScope(const RulerPreviewScope &) = delete;
    RulerPreviewScope &operator=(const RulerPreviewScope &) = delete;

private:
    PrintSet &m_print;
    CRulerSet &m_axis;
    int m_k;
    CTimeRuler m_main;
    CTimeRuler m_second;
    bool m_showDays;
    bool m_showTimeScale;
};

} // namespace varo
