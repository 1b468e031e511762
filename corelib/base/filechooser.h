#pragma once

#include "varo_core_export.h"

#include <QString>
#include <cstdint>

namespace varo {

/*!
 * The seam of the control's common file dialog. Like the dialog it stands
 * for, it keeps its file name, title, filter, flags and cancel setting from
 * one use to the next, so each command sets what it needs. This base class
 * shows nothing and answers every dialog as cancelled; the control installs
 * the platform dialog, tests a scripted one.
 */
class VARO_CORE_EXPORT FileChooser
{
public:
    //! Folder picks a folder (the shell's folder picker): FileName is the folder chosen.
    enum class Mode { Open, Save, Folder };
    //! The run-time error a cancelled dialog raises when CancelError is set.
    static constexpr int CancelErrorNumber = 32755;

    virtual ~FileChooser();

    //! The chosen file; empty after a cancelled dialog.
    QString FileName;
    QString DialogTitle;
    //! Pairs of description and pattern, all joined by "|": "*.npl|*.npl".
    QString Filter;
    int32_t Flags = 0;
    //! A cancelled dialog raises CancelErrorNumber instead of returning an empty name.
    bool CancelError = false;

    void ShowOpen() { show(Mode::Open); }
    void ShowSave() { show(Mode::Save); }
    void ShowFolder() { show(Mode::Folder); }

protected:
    //! The file the user picks, starting from FileName; empty when cancelled.
    virtual QString choose(Mode mode);

private:
    void show(Mode mode);
};

} // namespace varo
