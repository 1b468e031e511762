#include "device/drawtargetscope.h"

#include "device/printset.h"

namespace varo {

DrawTargetScope::DrawTargetScope(PrintSet &print) : m_print(print), m_flag(print.Flag), m_device(print.Device) {}

DrawTargetScope::DrawTargetScope(PrintSet &print, DrawType flag, DeviceType device) : DrawTargetScope(print)
{
    print.Flag = flag;
    print.Device = device;
}

DrawTargetScope::~DrawTargetScope()
{
    m_print.Flag = m_flag;
    m_print.Device = m_device;
}

} // namespace varo
