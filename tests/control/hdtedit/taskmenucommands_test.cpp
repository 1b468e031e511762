/*
 * Checks the path from the task popup to the commands behind it: openOnGrid decides whether the
 * popup opens and which entries it offers, and choose passes an entry on to the work commands, the
 * note commands or the host. The host here only records its calls as text, so a test can compare
 * both the calls and their order. Effects on the plan are read from the shared state.
 */
#include "editplan.h"
#include "hdtedit/notecommands.h"
#include "hdtedit/taskmenucommands.h"
#include "hdtedit/taskmenuhost.h"
#include "hdtedit/workcommands.h"

namespace varo {
namespace {

class RecordingMenuHost : public TaskMenuHost
{
public:
    // The calls list is already constructed when this body runs, so a report may be recorded from
    // then on.
    explicit RecordingMenuHost(ControlState &state) : m_state(state) { followReports(state, *this); }
    QStringList calls;

    void ReadNPL() override { calls << u"ReadNPL"_qs; }
    void importSubProject() override { calls << u"import"_qs; }
    void ShowDWLT() override
    {
        calls << u"ShowDWLT"_qs;
        // Changes the page kind as a side effect, so that a test can see whether choose puts it
        // back.
        m_state.printSet->Flag = 双代号;
    }
    void ShowSwlt() override { calls << u"ShowSwlt"_qs; }
    void DoPreview() override { calls << u"DoPreview"_qs; }
    void mnuPrintSet_Click() override { calls << u"PrintSet"_qs; }
    void SaveMetaFile_hdt() override { calls << u"wmf"_qs; }
    void MenuClick(int16_t index) override { calls << u"MenuClick %1"_qs.arg(index); }

    void RefreshGridAndChart() { calls << u"refresh"_qs; }
    WorkCommands::Host workHost()
    {
        return {[] { return 0; }, [](int32_t) {}, [this] { calls << u"ShowHDT"_qs; }, [] { return int16_t(0); }};
    }
    NoteCommands::Canvas canvas()
    {
        return {[] { return 600; }, [] { return 400; }, [](const NoteText &) { return QSize(10, 10); },
                [this] { calls << u"hdtRedraw"_qs; }};
    }

private:
    ControlState &m_state;
};

class TaskMenuCommandsTest : public EditPlan
{
protected:
    // Declared first because the works and the notes take their callbacks from it, and the
    // commands below refer to all three; members are built in this order.
    RecordingMenuHost menuHost{state};
    WorkCommands works{state, state, state.printSet, menuHost.workHost(), dialogs};
    NoteCommands notes{state, state.services(), menuHost.canvas(), dialogs};
    TaskMenuCommands commands{state, state, works, notes, menuHost};
    TaskMenu menu;
};

TEST_F(TaskMenuCommandsTest, TheGridOpensThePopupOnlyWhenPopupsAreAllowed)
{
    state.CurrentTask = at(50);
    // AllowPopMenu alone decides whether the popup opens. AllowEdit changes only what it offers,
    // as the next opening shows by returning true with pasting and deleting off.
    flags.AllowPopMenu = false;
    EXPECT_FALSE(TaskMenuCommands::openOnGrid(menu, state, state, flags));
    flags.AllowPopMenu = true;
    flags.AllowEdit = false;
    EXPECT_TRUE(TaskMenuCommands::openOnGrid(menu, state, state, flags));
    EXPECT_FALSE(menu.enabled(TaskMenu::mufile_paste));
    EXPECT_FALSE(menu.enabled(TaskMenu::mufile_del));
    flags.AllowEdit = true;
    EXPECT_TRUE(TaskMenuCommands::openOnGrid(menu, state, state, flags));
    EXPECT_FALSE(menu.enabled(TaskMenu::mufile_paste));
}

// Without AllowEdit the grid's popup offers nothing that changes the plan,
// and its states are those of this opening, not of the one before.
TEST_F(TaskMenuCommandsTest, WithoutAllowEditTheGridsPopupOffersNoEdit)
{
    view().SelTasks->Add(at(10));
    view().SelTasks->Add(at(20));
    // The clipboard stays filled for both openings, so an empty one can't be the reason why
    // pasting is off in the second.
    state.ClipboardTasks = std::make_shared<CTasks>();
    state.ClipboardTasks->Add(std::make_shared<CTask>());
    ASSERT_TRUE(TaskMenuCommands::openOnGrid(menu, state, state, flags));
    ASSERT_TRUE(menu.enabled(TaskMenu::mufile_copy));
    // The same menu object is opened again with another selection, so entries left over from the
    // first opening would show up as enabled.
    view().SelTasks->Clear();
    flags.AllowEdit = false;
    ASSERT_TRUE(TaskMenuCommands::openOnGrid(menu, state, state, flags));
    for (TaskMenu::Entry e : {TaskMenu::mnuImportNet, TaskMenu::mufile_new, TaskMenu::mufile_insertT,
                              TaskMenu::mufile_insert, TaskMenu::mufile_del, TaskMenu::mufile_cut,
                              TaskMenu::mufile_paste, TaskMenu::mufile_merge, TaskMenu::upgrade, TaskMenu::degrade,
                              TaskMenu::redraw, TaskMenu::MnuHDTAddPic1, TaskMenu::MnuHDTDElPic1,
                              TaskMenu::MnuHDTADDTxt1, TaskMenu::MnuHDTChaTxt1, TaskMenu::MnuHDTDelTxt1})
        EXPECT_FALSE(menu.enabled(e)) << TaskMenu::caption(e).toStdString();
    EXPECT_FALSE(menu.enabled(TaskMenu::mufile_copy)); // nothing is selected now
    for (TaskMenu::Entry e : {TaskMenu::mnuReadnpl, TaskMenu::dwlt, TaskMenu::swlt, TaskMenu::mnuFile_1})
        EXPECT_TRUE(menu.enabled(e)) << TaskMenu::caption(e).toStdString();
}

TEST_F(TaskMenuCommandsTest, EntriesReachTheirCommands)
{
    commands.chooseHostItem(2);
    commands.choose(TaskMenu::dwlt, {});
    // ShowDWLT has set the flag to 双代号, so finding 横道图 here means that choose restored it after
    // the call.
    EXPECT_EQ(state.printSet->Flag, 横道图);
    commands.choose(TaskMenu::mnuFile_1, {});
    // This entry leaves no call behind, which the exact comparison of the list below confirms.
    commands.choose(TaskMenu::mfile_3, {});
    EXPECT_EQ(menuHost.calls, (QStringList{u"MenuClick 2"_qs, u"ShowDWLT"_qs, u"DoPreview"_qs}));
}

TEST_F(TaskMenuCommandsTest, MergeClearsTheSelectionAndChangesNoWork)
{
    view().SelTasks->Add(at(10));
    view().SelTasks->Add(at(20));
    // Taken after the selection is made, so the comparison covers only what the merge entry does
    // to the plan.
    const QStringList before = picture();
    commands.choose(TaskMenu::mufile_merge, {});
    EXPECT_EQ(view().SelTasks->Count(), 0);
    EXPECT_TRUE(state.Project->blnRedraw);
    EXPECT_EQ(picture(), before);
}

TEST_F(TaskMenuCommandsTest, ANewWorkEntryMarksThePlanForRedrawingEvenWhenRefused)
{
    // Work 10 gets a subwork, and a work that has one is refused another. The refusal shows as one
    // message and no dialog, yet the redraw mark is set.
    auto child = std::make_shared<CTask>();
    child->Id = 70;
    child->setParent(at(10));
    at(10)->childTasks->Add(child);
    state.CurrentTask = at(10);
    commands.choose(TaskMenu::mufile_insert, {});
    EXPECT_TRUE(state.Project->blnRedraw);
    EXPECT_TRUE(dialogs.opened.isEmpty());
    EXPECT_EQ(prompt.texts().size(), 1);
}

} // namespace
} // namespace varo
