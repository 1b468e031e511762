#pragma once

#include "device/printtypes.h"
#include "varo_core_export.h"

namespace varo {

class PrintSet;

/*!
 * Keeps the page model's chart kind (Flag) and device (Device) for one
 * scope: a drawing switches them to what it draws for and gets them back
 * however it ends, an exception included. The page model must outlive the
 * scope.
 */
class VARO_CORE_EXPORT DrawTargetScope
{
public:
    //! Keeps the current chart kind and device; code in the scope may change them.
    explicit DrawTargetScope(PrintSet &print);
    //! Keeps the current chart kind and device, then switches to the given ones.
    DrawTargetScope(PrintSet &print, DrawType flag, DeviceType device);
    ~DrawTargetScope();
    DrawTargetScope(const DrawTargetScope &) = delete;
    DrawTargetScope &operator=(const DrawTargetScope &) = delete;

private:
    PrintSet &m_print;
    DrawType m_flag;
    DeviceType m_device;
};

} // namespace varo
