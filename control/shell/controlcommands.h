#pragma once

#include "varo_chart_export.h"

#include "dialogs/controlglobals.h"
#include "dialogs/plandialogs.h"
#include "hdtedit/editflags.h"
#include "hdtedit/notecommands.h"
#include "hdtedit/taskmenu.h"
#include "hdtedit/taskmenucommands.h"
#include "hdtedit/taskmenuhost.h"
#include "hdtedit/taskpopupmenu.h"
#include "hdtedit/workcommands.h"

class QPoint;
class QPointF;

namespace varo {

class UserControl1;

/*!
 * The control's commands on works and notes with the real dialogs, and the
 * task popup that reaches them from the grid and the bar chart. It is the
 * commands' way to the control's grid, chart and other windows. Owned by
 * the control.
 */
class VARO_CHART_EXPORT ControlCommands : private TaskMenuHost
{
public:
    explicit ControlCommands(UserControl1 &control);
    ~ControlCommands() override;

    WorkCommands &works() { return m_works; }
    TaskMenu &menu() { return m_menu; }
    TaskPopupMenu &popup() { return m_popup; }
    ControlGlobals &globals() { return m_globals; }
    EditDialogs &dialogs() { return m_dialogs; }

    //! A right press on the bar chart at \a at (canvas pixels), once the press has ended.
    void popupOnCanvas(const QPointF &at);
    //! A right press on the grid at \a globalPos: the popup opens only while the host allows it.
    void popupOnGrid(const QPoint &globalPos);
    //! The work dialog on the current work, or a new work in the blank row; true when confirmed.
    bool editWorkOfRow(bool blankRow);
    //! What the control's settings allow now: the grid, the chart and the popup ask it before each step.
    EditFlags flags() const;

private:
    void syncGlobals();
    void openPopup(const QPoint &globalPos);

    void ReadNPL() override;
    void importSubProject() override;
    void ShowDWLT() override;
    void ShowSwlt() override;
    void DoPreview() override;
    void mnuPrintSet_Click() override;
    void SaveMetaFile_hdt() override;
    void MenuClick(int16_t index) override;

    UserControl1 &m_control;
    ControlGlobals m_globals;
    PlanDialogs m_dialogs;
    WorkCommands m_works;
    NoteCommands m_notes;
    TaskMenu m_menu;
    TaskMenuCommands m_menuCommands;
    TaskPopupMenu m_popup;
    POINTAPI m_popupPoint;
};

} // namespace varo
