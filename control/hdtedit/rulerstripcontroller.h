#pragma once

#include "varo_chart_export.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace varo {

class CHDT;
class EditDialogs;
class PlanDocument;
struct ViewSettings;

/*!
 * The mouse on the time-ruler strip above the bar chart: a left drag
 * stretches the day width of the whole axis (or of the time region
 * pressed) so that the pressed point follows the mouse while the first
 * shown day stays at the left edge; a left drag with a modifier marks a new
 * time region; the ruler menu deletes the region pressed last or edits the
 * calendar. X is in pixels of the strip, which shares the canvas's x origin.
 */
class VARO_CHART_EXPORT RulerStripController
{
public:
    //! What the controller asks of the control around the strip.
    struct Host
    {
        //! The ruler band drawn again into the strip, and the strip refreshed.
        std::function<void()> drawRulerStrip;
        std::function<void()> hdtRedraw;
        //! The double-code network window's deletion of the region under its last ruler press.
        std::function<void()> deleteNetworkRegion;
    };

    RulerStripController(PlanDocument &state, ViewSettings &settings, Host host);

    //! \a button 1 left, 2 right; \a shift the modifier mask. True when the ruler menu should open.
    bool press(int16_t button, int16_t shift, float x);
    void move(float x);
    void release(float x);

    //! The ruler menu's "删除时间区域", by the active chart kind.
    void deleteRegion();
    //! The bar chart's region deletion, after the user's Yes.
    void DeleteTimeRegion();
    //! The ruler menu's "设置日历": the calendar dialog, then the plan calculated, saved and shown again.
    void EditCalendarAndRecalc(EditDialogs &dialogs);

    //! The time region under the last press, 0 on the base scale.
    int16_t intRulerRegion() const { return m_region; }

private:
    CHDT &view() const;
    void startScaling(float x);

    PlanDocument &m_state;
    ViewSettings &m_settings;
    Host m_host;
    int16_t m_region = 0;
    bool m_scaling = false;
    bool m_regionSelect = false;
    float m_pressX = 0;
    float m_anchorX = 0;
    //! Day widths of the rulers at the press; a drag scales from these.
    std::vector<float> m_widths;
};

} // namespace varo
