#pragma once

#include "base/filechooser.h"
#include "varo_chart_export.h"

namespace varo {

/*! The common file dialog as a modal QFileDialog on the active window. */
class VARO_CHART_EXPORT FileDialogChooser : public FileChooser
{
public:
    //! The flag that asks the save dialog itself to confirm overwriting a file.
    static constexpr int32_t OverwritePrompt = 0x2;

    //! "desc|pattern|desc|pattern" as QFileDialog filters: "desc (pattern);;...".
    static QString dialogFilter(const QString &filter);

protected:
    QString choose(Mode mode) override;
};

} // namespace varo
