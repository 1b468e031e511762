#pragma once

#include "device/drawtargetscope.h"
#include "device/printtypes.h"
#include "varo_chart_export.h"

#include <cstdint>
#include <memory>

namespace varo {

class CHDT;
class CProject;
class CTasks;
class PrintSet;

/*!
 * What a preview keeps of the page model for its lifetime: taken when the
 * preview loads (which puts the page model on the preview with all pages
 * shown and counts the page grid) and given back when it unloads, so that
 * the chart windows draw under window rules again. The drawing target it
 * found (chart kind, device, every view's zoom) comes back through the
 * page model's one target guard when the session ends, however it ends: a
 * load refused while counting the pages leaves the target as it was. The day width, row
 * height, print scale, offsets across and first shown day stay as the
 * preview left them. For the bar chart it also holds the full list of
 * shown works while a print date window filters that list.
 */
class VARO_CHART_EXPORT PreviewSession
{
public:
    PreviewSession(PrintSet &print, const CProject &project, int16_t leadDays);

    //! The other settings were accepted: the shown works filtered anew from the full list, the page grid counted again.
    void applyOtherSettings(CHDT *hdt, CTasks &shown);
    //! Gives the page model back its state at load: chart kind, device, offset down, ruler band, scale.
    void unload(CHDT *hdt, CTasks &shown);

    //! The chart kind the page model drew when the preview loaded.
    DrawType keptFlag() const { return m_target.keptFlag(); }

    float SavedOffsetY;
    float SavedRulerHeight;
    float SavedPFDSX;
    //! The full list of shown works, once a print date window filtered it.
    std::shared_ptr<CTasks> myTasks;

private:
    void countPages();

    DrawTargetScope m_target;
    PrintSet &m_print;
    const CProject &m_project;
    int16_t m_leadDays;
};

} // namespace varo
