#pragma once

#include "base/colorchooser.h"
#include "base/filechooser.h"
#include "base/fontchooser.h"

#include <memory>

namespace varo {

/*!
 * The services a control is given rather than making its own, so that a
 * host or a test decides how it asks for files, fonts and colours; the
 * base ones cancel every dialog. Messages and printers are process-wide
 * seams (Prompt::install, PrinterInfo::install).
 */
struct ControlServices
{
    std::shared_ptr<FileChooser> fileChooser = std::make_shared<FileChooser>();
    std::shared_ptr<FontChooser> fontChooser = std::make_shared<FontChooser>();
    std::shared_ptr<ColorChooser> colorChooser = std::make_shared<ColorChooser>();
};

} // namespace varo
