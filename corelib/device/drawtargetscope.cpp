/*
 * Saves the page model's chart kind, device and view zooms on construction and writes them back on
 * destruction. The target is restored first, then the zooms. Static switches do the actual writing
 * for both temporary and lasting changes.
 */
#include "device/drawtargetscope.h"

#include "device/printset.h"

namespace varo {

namespace {

template<typename Kept, typename View>
Kept keep(const std::shared_ptr<View> &view)
{
    return view ? Kept {view, view->PFDSX()} : Kept {};
}

template<typename Kept>
void giveBack(const Kept &kept)
{
    // A view the page model did not hold at the start has an empty entry and is skipped.
    if (kept.view)
        kept.view->setPFDSX(kept.zoom);
}

} // namespace

DrawTargetScope::DrawTargetScope(PrintSet &print)
    : m_print(print), m_flag(print.Flag), m_device(print.Device),
      m_timeScaled {keep<KeptZoom<TimeScaledView>>(print.mHDT), keep<KeptZoom<TimeScaledView>>(print.mDWLT),
                    keep<KeptZoom<TimeScaledView>>(print.mZYT)},
      m_singleCode(keep<KeptZoom<CSWLT>>(print.mSWLT))
{
}

DrawTargetScope::DrawTargetScope(PrintSet &print, DrawType flag, DeviceType device) : DrawTargetScope(print)
{
    // The delegated constructor has already finished here, so the destructor restores the target
    // even if this switch throws.
    switchTo(print, flag, device);
}

DrawTargetScope::~DrawTargetScope()
{
    giveBackTarget();
    for (const KeptZoom<TimeScaledView> &kept : m_timeScaled)
        giveBack(kept);
    giveBack(m_singleCode);
}

void DrawTargetScope::giveBackTarget()
{
    switchTo(m_print, m_flag, m_device);
}

void DrawTargetScope::switchTo(PrintSet &print, DrawType flag, DeviceType device)
{
    switchKind(print, flag);
    switchDevice(print, device);
}

void DrawTargetScope::switchKind(PrintSet &print, DrawType flag)
{
    print.Flag = flag;
}

void DrawTargetScope::switchDevice(PrintSet &print, DeviceType device)
{
    print.Device = device;
}

} // namespace varo
