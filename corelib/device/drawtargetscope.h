#pragma once

#include "device/printtypes.h"
#include "varo_core_export.h"

#include <array>
#include <memory>

namespace varo {

class CSWLT;
class PrintSet;
class TimeScaledView;

/*!
 * The one writer of the page model's drawing target: its chart kind (Flag)
 * and its device (Device). A scope keeps them and the zoom (PFDSX) of each
 * view model the page model holds; a drawing switches them to what it
 * draws for and gets them back however it ends, an exception included. The
 * page model must outlive the scope; the view models it held at the start
 * get their zooms back even when it was given others meanwhile. A window
 * that takes the page model over for good (its opening, its activation)
 * switches through the static members, so that no other code writes the
 * target (the layering check refuses such writes).
 */
class VARO_CORE_EXPORT DrawTargetScope
{
public:
    //! Keeps the current target; code in the scope may change it.
    explicit DrawTargetScope(PrintSet &print);
    //! Keeps the current target, then switches to the given chart kind and device.
    DrawTargetScope(PrintSet &print, DrawType flag, DeviceType device);
    ~DrawTargetScope();
    DrawTargetScope(const DrawTargetScope &) = delete;
    DrawTargetScope &operator=(const DrawTargetScope &) = delete;

    //! The chart kind and device found when the scope began.
    DrawType keptFlag() const { return m_flag; }
    DeviceType keptDevice() const { return m_device; }
    //! Gives the kept chart kind and device back now; the scope's end gives them and the zooms back again.
    void giveBackTarget();

    //! Switches the page model's chart kind and device for good.
    static void switchTo(PrintSet &print, DrawType flag, DeviceType device);
    //! Switches the chart kind alone for good: the device stays.
    static void switchKind(PrintSet &print, DrawType flag);
    //! Switches the device alone for good: the chart kind stays.
    static void switchDevice(PrintSet &print, DeviceType device);

private:
    template<typename View>
    struct KeptZoom
    {
        std::shared_ptr<View> view;
        float zoom = 0;
    };

    PrintSet &m_print;
    DrawType m_flag;
    DeviceType m_device;
    //! The bar chart, the double-code network and the resource chart.
    std::array<KeptZoom<TimeScaledView>, 3> m_timeScaled;
    KeptZoom<CSWLT> m_singleCode;
};

} // namespace varo
