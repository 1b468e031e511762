// The sample plan's double-code network after the edits a planner makes
// outside it, through the grid's keys, the dialogs and the host's members:
// in the network window, in its preview opened without the window, and in
// the plan saved and opened again, every drawn work runs from a start node
// at its start to an end node at or after its finish, and the dependencies
// drawn are those a new layout of the plan's relations draws.
#include "controlfixture.h"
#include "drawnnetwork.h"
#include "scriptedfilechooser.h"
#include "scriptedprompt.h"

#include "device/printset.h"
#include "dialogs/controlglobals.h"
#include "dialogs/dialogopeners.h"
#include "model/cproject.h"
#include "model/ctasks.h"
#include "netdraw/dwltlayout.h"
#include "netwindow/frmdwlt.h"
#include "previewwindow/frmpreview.h"
#include "previewwindow/previewchart.h"
#include "previewwindow/previewopener.h"
#include "shell/controlcommands.h"
#include "shell/taskgridbinding.h"
#include "shell/taskgridwidget.h"
#include "hdtedit/workcommands.h"
#include "state/controlstate.h"
#include "store/planfiles.h"
#include "views/cdwlt.h"
#include "views/chdt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace varo {

namespace {

//! What a look at the network found: works off their nodes, by name, the dependencies drawn and those a new layout draws.
struct NetworkSeen
{
    QStringList offTheirNodes;
    std::set<DrawnDependency> drawn;
    std::set<DrawnDependency> laidOutAfresh;
    bool looked = false;
};

std::set<DrawnDependency> drawnDependencies(const ControlState &state)
{
    return DrawnDependencies(DrawnArrows(*state.Tasks), *state.printSet->mDWLT->dFws);
}

//! The network of \a state as it is drawn now, and a new layout of its plan.
NetworkSeen look(ControlState &state)
{
    NetworkSeen seen;
    seen.looked = true;
    seen.offTheirNodes = WorksOffTheirNodes(*state.Tasks, *state.printSet->mDWLT->dNodes);
    seen.drawn = drawnDependencies(state);
    bool pending = false;
    DwltLayout fresh;
    if (AutoLayoutDwlt({*state.printSet->mDWLT, *state.printSet, *state.Project, pending, state.DwltFlowStyle}, fresh)
        != DwltLayoutFailure::None)
        return seen;
    std::vector<DrawnArrow> laidOut;
    for (const DwltPlacement &p : fresh.placements)
        if (DrawnAsArrow(*p.work))
            laidOut.push_back({p.work->Id, p.Ns, p.Ne});
    seen.laidOutAfresh = DrawnDependencies(laidOut, *fresh.dummies);
    return seen;
}

//! Runs \a inside once the modal window of type \a Window shows, then closes it.
template<class Window>
void whenShown(NetworkSeen &seen, ControlState &state)
{
    QTimer::singleShot(0, [&] {
        auto *window = qobject_cast<Window *>(QApplication::activeModalWidget());
        if (!window)
            return;
        seen = look(state);
        window->close();
    });
}

NetworkSeen inWindow(UserControl1 &control)
{
    NetworkSeen seen;
    whenShown<frmDWLT>(seen, control.state());
    control.ShowDWLT();
    return seen;
}

//! The network's preview, opened while its window is not.
NetworkSeen inPreview(UserControl1 &control)
{
    ControlState &state = control.state();
    NetworkSeen seen;
    whenShown<FrmPreview>(seen, state);
    RunPreview(state, 双代号, PreviewChart {nullptr, state.printSet->mDWLT}, *state.Tasks, nullptr, nullptr);
    return seen;
}

class NetworkAfterEdits : public ::testing::Test
{
public:
    //! A new control with the sample plan, whose network the planner has seen once: it is laid out.
    void openSample()
    {
        control = placedControl(1200, 600, files);
        control->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(control.get()));
        files->answerNext(QStringLiteral(VARO_SAMPLE_PLAN));
        ASSERT_TRUE(control->ReadNPL());
        control->setAllowEdit(true);
        control->setAllowShowWorkInfo(true);
        ASSERT_TRUE(inWindow(*control).looked);
        ASSERT_GT(control->state().printSet->mDWLT->dNodes->Count(), 0);
        laidOut = drawnDependencies(control->state());
    }

    CTaskPtr named(const QString &name) const
    {
        for (const CTaskPtr &task : *control->gTasks())
            if (task->Name == name)
                return task;
        return nullptr;
    }

    //! Types \a text into the grid's cell of \a work in \a column with the keys, and Enter.
    void typeInto(const QString &work, int32_t column, const QString &text)
    {
        TaskGridWidget &grid = control->grid();
        grid.setFocus();
        grid.setRow(named(work)->HdtRow);
        grid.setCol(column);
        QTest::keyClick(&grid, Qt::Key_Return);
        QLineEdit &editor = control->gridEditing().editorBox();
        ASSERT_TRUE(editor.isVisible());
        editor.selectAll();
        QTest::keyClicks(&editor, text);
        QTest::keyClick(&editor, Qt::Key_Return);
    }

    //! Presses \a button of the modal dialog shown next once \a fill filled it.
    static void answerDialog(const char *button, const std::function<void(QWidget &)> &fill)
    {
        QTimer::singleShot(0, [button, fill] {
            QWidget *dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            fill(*dialog);
            dialog->findChild<QAbstractButton *>(QString::fromLatin1(button))->click();
            if (dialog->isVisible())
                dialog->close();
        });
    }

    ScriptedPrompt prompt;
    std::shared_ptr<ScriptedFileChooser> files = std::make_shared<ScriptedFileChooser>();
    std::unique_ptr<UserControl1> control;
    ControlGlobals globals;
    QTemporaryDir folder;
    //! The dependencies of the network as it was laid out before the edit.
    std::set<DrawnDependency> laidOut;
};

} // namespace

TEST_F(NetworkAfterEdits, TheNetworkShowsThePlanAfterEachEdit)
{
    // An edit of relations needs a new layout; after one of times alone the nodes may also just move.
    struct Edit
    {
        const char *name;
        bool ofRelations;
        std::function<void(NetworkAfterEdits &)> make;
    };
    const std::vector<Edit> edits {
        {"a duration typed into the grid", false,
         [](NetworkAfterEdits &t) { t.typeInto(QStringLiteral("场地平整"), 3, QStringLiteral("20")); }},
        {"a predecessor typed into the grid", true,
         [](NetworkAfterEdits &t) { t.typeInto(QStringLiteral("临时设施搭建"), 6, QStringLiteral("3;7;")); }},
        {"a duration in the work dialog", false,
         [](NetworkAfterEdits &t) {
             t.control->state().CurrentTask = t.named(QStringLiteral("临时设施搭建"));
             answerDialog("Command1_0", [](QWidget &dialog) {
                 auto *duration = dialog.findChild<QLineEdit *>(QStringLiteral("txtPlanTime"));
                 duration->setFocus();
                 duration->selectAll();
                 QTest::keyClicks(duration, QStringLiteral("30"));
             });
             t.control->SetShowWorkInfo();
         }},
        {"a duration a host sets, then its recalculation", false,
         [](NetworkAfterEdits &t) {
             t.named(QStringLiteral("测量控制网"))->PlanTime = 25;
             t.control->key();
         }},
        {"a lag in the relation dialog", true,
         [](NetworkAfterEdits &t) {
             ControlState &state = t.control->state();
             state.CurrentTask = t.named(QStringLiteral("临时设施搭建"));
             answerDialog("Apply", [](QWidget &dialog) {
                 dialog.findChild<QLineEdit *>(QStringLiteral("Text3"))->setText(QStringLiteral("4"));
             });
             EditDrawnRelation(state, state, state, t.globals, nullptr, t.named(QStringLiteral("场地平整")));
         }},
        {"a work deleted", true,
         [](NetworkAfterEdits &t) {
             ControlState &state = t.control->state();
             const CTaskPtr deleted = t.named(QStringLiteral("测量控制网"));
             state.CurrentTask = deleted;
             state.printSet->mHDT->SelTasks->Clear();
             state.printSet->mHDT->SelTasks->Add(deleted);
             t.prompt.answerNext(Prompt::AnswerYes);
             t.control->commands().works().DelTask();
             ASSERT_FALSE(t.named(QStringLiteral("测量控制网")));
         }},
    };
    using Look = std::function<NetworkSeen(NetworkAfterEdits &)>;
    const std::vector<std::pair<const char *, Look>> looks {
        {"in the window", [](NetworkAfterEdits &t) { return inWindow(*t.control); }},
        {"in the preview", [](NetworkAfterEdits &t) { return inPreview(*t.control); }},
        {"saved and opened again",
         [](NetworkAfterEdits &t) {
             QString path = t.folder.filePath(QStringLiteral("edited.npl"));
             EXPECT_TRUE(SavePlanFile(t.control->state(), t.control->state(), path));
             EXPECT_TRUE(t.control->OpenFile(path));
             return inWindow(*t.control);
         }},
    };
    for (const Edit &edit : edits)
        for (const auto &[lookName, lookAt] : looks) {
            SCOPED_TRACE(std::string(edit.name) + ", " + lookName);
            openSample();
            edit.make(*this);
            QCoreApplication::processEvents();
            const NetworkSeen seen = lookAt(*this);
            EXPECT_TRUE(seen.looked);
            EXPECT_EQ(seen.offTheirNodes, QStringList());
            EXPECT_FALSE(seen.laidOutAfresh.empty());
            EXPECT_TRUE(seen.drawn == seen.laidOutAfresh || (!edit.ofRelations && seen.drawn == laidOut));
            prompt.texts();
        }
}

} // namespace varo
