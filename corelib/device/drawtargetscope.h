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
 * Keeps the page model's drawing target for one scope: its chart kind
 * (Flag), its device (Device) and the zoom (PFDSX) of each view model it
 * holds. A drawing switches them to what it draws for and gets them back
 * however it ends, an exception included. The page model must outlive the
 * scope; the view models it held at the start get their zooms back even
 * when it was given others meanwhile.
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
