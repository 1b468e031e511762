#pragma once

#include "base/filechooser.h"
#include "varo_chart_export.h"

class QWidget;

namespace varo {

/*!
 * The common file dialog as a modal QFileDialog on the active window. A
 * name typed into the save dialog without the chosen filter's extension
 * gets it, so the file shows in the next dialog of that filter; an
 * overwrite question, when asked for, names the file as it will be written.
 */
class VARO_CHART_EXPORT FileDialogChooser : public FileChooser
{
public:
    //! The flag that asks the save dialog itself to confirm overwriting a file.
    static constexpr int32_t OverwritePrompt = 0x2;

    //! "desc|pattern|desc|pattern" as QFileDialog filters: "desc (pattern);;...".
    static QString dialogFilter(const QString &filter);
    /*!
     * \a typed as a file of filter \a index of \a filter: followed by the
     * filter's first extension unless it ends in one of the filter's
     * extensions already (in any case); as typed for a filter without one.
     */
    static QString withExtension(const QString &typed, const QString &filter, int index);

protected:
    QString choose(Mode mode) override;

private:
    QString chooseSaved(QWidget *parent);
};

} // namespace varo
