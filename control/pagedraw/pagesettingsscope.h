#pragma once

#include "device/drawtargetscope.h"

#include <cstdint>

namespace varo {

class PrintSet;
class TimeScaledView;

/*!
 * Keeps what composing a page changes in the page model and gives it back
 * however the page ends, a failed drawing included: the drawing target
 * (Device, Flag and each view's PFDSX), PreviewPFDSX, the bottom-ruler
 * switch, the active chart's first shown day, offsets and day width, the ruler band's height,
 * the page being drawn and the title band.
 */
class PageSettingsScope
{
public:
    explicit PageSettingsScope(PrintSet &print);
    ~PageSettingsScope();
    PageSettingsScope(const PageSettingsScope &) = delete;
    PageSettingsScope &operator=(const PageSettingsScope &) = delete;

private:
    DrawTargetScope m_target;
    PrintSet &m_print;
    float m_previewScale;
    bool m_downRuler;
    TimeScaledView *m_view;
    double m_leftDay;
    int32_t m_offsetX;
    int32_t m_offsetY;
    float m_dayWidth;
    float m_rulerHeight;
    int16_t m_pageX;
    int16_t m_pageY;
    float m_titleCm;
};

} // namespace varo
