/*
 * Ties the control's grid, canvas and state to the work, note and menu commands, and shows one
 * task popup for both the chart and the grid. Either way of opening it prepares the same menu and
 * remembers the point a chosen entry is to act at. The choice comes back later through a callback,
 * which refreshes the dialogs' globals and then runs the command. Entries that concern the control
 * as a whole return here through the private TaskMenuHost overrides, which hand on to the control
 * or the file chooser.
 */
#include "shell/controlcommands.h"

#include "base/filechooser.h"
#include "base/vbnumbers.h"
#include "dialogs/dialogopeners.h"
#include "netedit/networknotes.h"
#include "pagedraw/metafileexport.h"
#include "planops/subprojectimport.h"
#include "ui/eventguard.h"
#include "ui/picturebox.h"
#include "shell/taskgridwidget.h"
#include "shell/usercontrol1.h"
#include "state/controlstate.h"

#include <QFont>

namespace varo {

namespace {

// The callbacks capture the control by reference and ask it at each call, so a row or default task
// type changed later is seen. The control must outlive the commands that hold them.
WorkCommands::Host workHost(UserControl1 &control)
{
    return {[&control] { return control.grid().Row(); }, [&control](int32_t row) { control.grid().setRow(row); },
            [&control] { control.ShowHDT(); }, [&control] { return control.intDefaultTaskType; }};
}

QSize measureNote(const NoteText &note)
{
    QFont font(note.font);
    // setPointSizeF accepts only sizes above zero, so a note without one keeps the size QFont
    // gives by default.
    if (note.size > 0)
        font.setPointSizeF(note.size);
    font.setBold(note.bold);
    font.setItalic(note.italic);
    return MeasureNoteText(note.text, font);
}

NoteCommands::Canvas noteCanvas(UserControl1 &control)
{
    return {[&control] { return control.canvas().width(); }, [&control] { return control.canvas().height(); },
            measureNote, [&control] { control.hdtRedraw(); }};
}

} // namespace

// Members are built in the order the header declares them: the dialogs are handed m_globals, the
// work and note commands are handed the dialogs, and the menu commands are handed both. Keep that
// order when adding or moving a member.
ControlCommands::ControlCommands(UserControl1 &control)
    : m_control(control),
      m_dialogs(control.state(), control.state(), control.state().printSet, control.state().bnAutoDwlt,
                control.state().services(), m_globals, &control),
      m_works(control.state(), control.state(), control.state().printSet, workHost(control), m_dialogs),
      m_notes(control.state(), control.state().services(), noteCanvas(control), m_dialogs),
      m_menuCommands(control.state(), control.state(), m_works, m_notes, *this), m_popup(control)
{
    // The popup's entries are event handlers: nothing they raise goes on into the event loop.
    m_popup.chosen = [this](TaskMenu::Entry entry) {
        // The shown works are fetched when an entry is chosen, not when the popup opens, so the
        // dialogs get the list as it is then.
        RunGuarded([this, entry] {
            syncGlobals();
            m_menuCommands.choose(entry, m_popupPoint);
        });
    };
    m_popup.hostChosen = [this](int16_t index) { RunGuarded([this, index] { m_menuCommands.chooseHostItem(index); }); };
}

ControlCommands::~ControlCommands() = default;

EditFlags ControlCommands::flags() const
{
    return {m_control.AllowEdit(), m_control.AllowDrag(), m_control.AllowPopMenu(), m_control.AllowShowWorkInfo()};
}

void ControlCommands::syncGlobals()
{
    m_globals.DisplayedTasks = m_control.shownTasks();
}

void ControlCommands::popupOnCanvas(const QPointF &at)
{
    ControlState &state = m_control.state();
    m_menu.prepare(state, state);
    m_popupPoint = POINTAPI{vb::CLng(at.x()), vb::CLng(at.y())};
    openPopup(m_control.canvas().mapToGlobal(at.toPoint()));
}

void ControlCommands::popupOnGrid(const QPoint &globalPos)
{
    ControlState &state = m_control.state();
    // A refusal leaves before m_popupPoint is touched, so no popup opens and the old point stays.
    if (!TaskMenuCommands::openOnGrid(m_menu, state, state, flags()))
        return;
    // Notes added from the grid's popup come in at the chart's top left corner.
    m_popupPoint = POINTAPI{0, 0};
    openPopup(globalPos);
}

void ControlCommands::openPopup(const QPoint &globalPos)
{
    m_popup.popup(m_menu, globalPos);
}

bool ControlCommands::editWorkOfRow(bool blankRow)
{
    syncGlobals();
    bool confirmed = false;
    // A row with a work opens its dialog even when editing is off; only adding a work to a blank
    // row needs AllowEdit. A blank row without it returns false.
    if (!blankRow)
        confirmed = ShowWorkInfoDialog(m_control.state(), m_control.state(), m_globals, &m_control);
    else if (m_control.AllowEdit())
        confirmed = m_works.WTAdd(false, false);
    return confirmed;
}

void ControlCommands::ReadNPL() { m_control.ReadNPL(); }

void ControlCommands::importSubProject()
{
    ControlState &state = m_control.state();
    FileChooser &dialog = state.fileChooser();
    // The chooser belongs to the state and is used for other files too, so an earlier name is
    // cleared before it can pass for this choice.
    dialog.FileName.clear();
    dialog.CancelError = false;
    dialog.DialogTitle = TaskMenu::caption(TaskMenu::mnuImportNet);
    dialog.Filter = u"*.npl|*.npl"_qs;
    dialog.ShowOpen();
    ImportSubProject(state, state, dialog.FileName);
}

void ControlCommands::ShowDWLT() { m_control.ShowDWLT(1); }

void ControlCommands::ShowSwlt() { m_control.ShowSwlt(); }

void ControlCommands::DoPreview() { m_control.DoPreview(); }

void ControlCommands::mnuPrintSet_Click() { m_control.mnuPrintSet_Click(); }

void ControlCommands::SaveMetaFile_hdt()
{
    SaveMetafileAs(m_control.state().fileChooser(),
                   [this](const QString &path) { return m_control.SaveMetaFile_hdt(path); });
}

void ControlCommands::MenuClick(int16_t index)
{
    // The menu commands run inside the popup's guard, so the signal goes out through
    // RunOutsideGuards to keep the host's handlers apart from it.
    RunOutsideGuards([this, index] { Q_EMIT m_control.MenuClick(index); });
}

} // namespace varo
