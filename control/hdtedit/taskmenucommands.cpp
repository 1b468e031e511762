/*
 * Decides whether the task popup opens and turns a chosen entry into a call on the work commands,
 * the note commands or the host. openOnGrid() is static and works only on what it is handed: it
 * fills the menu model that is then shown. The entry picked comes back through choose(), a host
 * entry through chooseHostItem(). The class keeps references only, so everything given to the
 * constructor must outlive it.
 */
#include "hdtedit/taskmenucommands.h"

#include "device/drawtargetscope.h"
#include "hdtedit/editflags.h"
#include "hdtedit/notecommands.h"
#include "hdtedit/taskmenuhost.h"
#include "hdtedit/workcommands.h"
#include "document/interactionstate.h"
#include "document/plandocument.h"
#include "document/viewsettings.h"

namespace varo {

namespace {

// WorkCommands::TaskClipboardCommand passes these numbers on unchanged, so they must match what
// the plan operation expects.
enum : int16_t { CutCode = 6, CopyCode = 7, PasteCode = 8, MergeCode = 9 };

} // namespace

TaskMenuCommands::TaskMenuCommands(PlanDocument &state, ViewSettings &settings, WorkCommands &works,
                                   NoteCommands &notes, TaskMenuHost &host)
    : m_state(state), m_settings(settings), m_works(works), m_notes(notes), m_host(host)
{
}

bool TaskMenuCommands::openOnGrid(TaskMenu &menu, InteractionState &interaction, const ViewSettings &settings,
                                  const EditFlags &flags)
{
    if (!flags.AllowPopMenu)
        return false;
    // Every opening works the states out afresh: none lingers from the one before.
    menu.prepare(interaction, settings);
    // Locks after prepare(), which sets the states anew and would undo a lock made earlier.
    if (!flags.AllowEdit)
        menu.lockEdits();
    return true;
}

void TaskMenuCommands::choose(TaskMenu::Entry entry, const POINTAPI &popupPoint)
{
    switch (entry) {
    case TaskMenu::mnuReadnpl: m_host.ReadNPL(); break;
    case TaskMenu::mnuImportNet: m_host.importSubProject(); break;
    case TaskMenu::mufile_new:
        // The flags are bnChild and bnInsert. The redraw flag is set even when the dialog is
        // cancelled, as WTAdd's result is not looked at.
        m_works.WTAdd(false, false);
        m_state.Project->blnRedraw = true;
        break;
    case TaskMenu::mufile_insertT:
        m_works.WTAdd(false, true);
        m_state.Project->blnRedraw = true;
        break;
    case TaskMenu::mufile_insert:
        m_works.WTAdd(true, false);
        m_state.Project->blnRedraw = true;
        break;
    case TaskMenu::mufile_del: m_works.DelTask(); break;
    case TaskMenu::mufile_cut: m_works.TaskClipboardCommand(CutCode); break;
    case TaskMenu::mufile_copy: m_works.TaskClipboardCommand(CopyCode); break;
    case TaskMenu::mufile_paste: m_works.TaskClipboardCommand(PasteCode); break;
    case TaskMenu::mufile_merge: m_works.TaskClipboardCommand(MergeCode); break;
    case TaskMenu::upgrade: m_works.UpgradeTask(); break;
    case TaskMenu::degrade: m_works.DegradeTask(); break;
    case TaskMenu::redraw: m_works.redrawTaskID(); break;
    case TaskMenu::dwlt:
        m_host.ShowDWLT();
        // Set once the host call has returned, so 横道图 stands whatever kind that call left.
        DrawTargetScope::switchKind(*m_settings.printSet, 横道图);
        break;
    case TaskMenu::swlt:
        m_host.ShowSwlt();
        DrawTargetScope::switchKind(*m_settings.printSet, 横道图);
        break;
    case TaskMenu::MnuHDTAddPic1: m_notes.addPicture(popupPoint); break;
    case TaskMenu::MnuHDTDElPic1: m_notes.deletePicture(); break;
    case TaskMenu::MnuHDTADDTxt1: m_notes.addText(popupPoint); break;
    case TaskMenu::MnuHDTChaTxt1: m_notes.changeText(); break;
    case TaskMenu::MnuHDTDelTxt1: m_notes.deleteTexts(); break;
    case TaskMenu::mnuFile_1: m_host.DoPreview(); break;
    case TaskMenu::mnuFile_2: m_host.mnuPrintSet_Click(); break;
    case TaskMenu::mnu_wmf: m_host.SaveMetaFile_hdt(); break;
    // Neither has a command; naming them instead of writing a default lets a compiler warn of an
    // entry without a case.
    case TaskMenu::mfile_3:
    case TaskMenu::EntryCount: break;
    }
}

void TaskMenuCommands::chooseHostItem(int16_t index) { m_host.MenuClick(index); }

} // namespace varo
