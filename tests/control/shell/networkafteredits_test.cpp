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
#include "ui/picturebox.h"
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
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QScopeGuard>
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

//! Runs \a act once the modal window of type \a Window shows, then closes it.
template<class Window>
void whenShownDo(const std::function<void()> &act)
{
    QTimer::singleShot(0, [act] {
        auto *window = qobject_cast<Window *>(QApplication::activeModalWidget());
        if (!window)
            return;
        act();
        window->close();
    });
}

//! Looks at the network once the modal window of type \a Window shows, then closes it.
template<class Window>
void whenShown(NetworkSeen &seen, ControlState &state)
{
    whenShownDo<Window>([&] { seen = look(state); });
}

NetworkSeen inWindow(UserControl1 &control)
{
    NetworkSeen seen;
    whenShown<frmDWLT>(seen, control.state());
    control.ShowDWLT();
    return seen;
}

//! Runs \a act in the network window once it shows, as a planner would, then closes it.
void inWindowDoing(UserControl1 &control, const std::function<void(frmDWLT &)> &act)
{
    QTimer::singleShot(0, [&] {
        auto *window = qobject_cast<frmDWLT *>(QApplication::activeModalWidget());
        if (!window)
            return;
        act(*window);
        window->close();
    });
    control.ShowDWLT();
}

//! The centre of node \a number on the window's canvas.
QPoint nodeCentre(CDWLT &view, int32_t number)
{
    RECT r;
    view.GetObjectRect(r, QString::number(number), 节点);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

//! Every work's row and nodes, and every node's row: what the planner sees placed.
struct Placed
{
    std::map<int32_t, std::tuple<int32_t, int32_t, int32_t>> works;
    std::map<int32_t, QString> names;
    std::map<int32_t, float> nodeRows;
};

Placed placedOf(const ControlState &state)
{
    Placed placed;
    for (const CTaskPtr &work : *state.Tasks) {
        placed.works[work->Id] = {work->drawY, work->Ns, work->Ne};
        placed.names[work->Id] = work->Name;
    }
    for (const CNodePtr &node : *state.printSet->mDWLT->dNodes)
        placed.nodeRows[node->n] = node->Ny;
    return placed;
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
        openPlan([this] {
            files->answerNext(QStringLiteral(VARO_SAMPLE_PLAN));
            return control->ReadNPL();
        });
    }

    //! A FS S, S FS B; summary S holds C alone; seen once in the network.
    void openLastChild()
    {
        openPlan([this] {
            return control->ShowWorkInfoFromXml(QStringLiteral(R"(<?xml version="1.0" standalone="yes"?>
<root name="lastchild" startdate="2027-03-01"><tasks>
<task><id>1</id><name>A</name><wbs>001</wbs><blevel>1</blevel><kind>0</kind><join/><join1>2;</join1><childnum>0</childnum><drawnum>1</drawnum><plantime>2</plantime></task>
<task><id>2</id><name>S</name><wbs>002</wbs><blevel>1</blevel><kind>0</kind><join>1;</join><join1>4;</join1><childnum>1</childnum><drawnum>2</drawnum><plantime>0</plantime></task>
<task><id>3</id><name>C</name><wbs>002.001</wbs><blevel>2</blevel><kind>0</kind><join/><join1/><childnum>0</childnum><drawnum>3</drawnum><plantime>3</plantime></task>
<task><id>4</id><name>B</name><wbs>003</wbs><blevel>1</blevel><kind>0</kind><join>2;</join><join1/><childnum>0</childnum><drawnum>4</drawnum><plantime>2</plantime></task>
</tasks></root>)"),
                                                QString(), QString());
        });
    }

    //! A new control with the plan \a read reads, whose network the planner has seen once: it is laid out.
    void openPlan(const std::function<bool()> &read)
    {
        control = placedControl(1200, 600, files);
        control->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(control.get()));
        ASSERT_TRUE(read());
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

    //! Selects \a name alone and deletes it with the grid's command.
    void deleteWork(const QString &name)
    {
        ControlState &state = control->state();
        const CTaskPtr deleted = named(name);
        state.CurrentTask = deleted;
        state.printSet->mHDT->SelTasks->Clear();
        state.printSet->mHDT->SelTasks->Add(deleted);
        prompt.answerNext(Prompt::AnswerYes);
        control->commands().works().DelTask();
        ASSERT_FALSE(named(name));
    }

    //! Saves the plan into the test's folder and opens it again.
    void saveAndReopen()
    {
        QString path = folder.filePath(QStringLiteral("edited.npl"));
        EXPECT_TRUE(SavePlanFile(control->state(), control->state(), path));
        EXPECT_TRUE(control->OpenFile(path));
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
    //! A node the planner moved by hand, whose row is to stay; 0 for none.
    int32_t keptNode = 0;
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
        void (NetworkAfterEdits::*open)() = &NetworkAfterEdits::openSample;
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
        {"a work deleted", true, [](NetworkAfterEdits &t) { t.deleteWork(QStringLiteral("测量控制网")); }},
        {"a predecessor typed right after the saved plan was opened, before any look", true,
         [](NetworkAfterEdits &t) {
             t.saveAndReopen();
             t.typeInto(QStringLiteral("竣工资料移交"), 6, QStringLiteral("299SS2;4;"));
         }},
        {"a summary's last child deleted", true, [](NetworkAfterEdits &t) { t.deleteWork(QStringLiteral("C")); },
         &NetworkAfterEdits::openLastChild},
    };
    using Look = std::function<NetworkSeen(NetworkAfterEdits &)>;
    const std::vector<std::pair<const char *, Look>> looks {
        {"in the window", [](NetworkAfterEdits &t) { return inWindow(*t.control); }},
        {"in the preview", [](NetworkAfterEdits &t) { return inPreview(*t.control); }},
        {"saved and opened again",
         [](NetworkAfterEdits &t) {
             t.saveAndReopen();
             return inWindow(*t.control);
         }},
    };
    for (const Edit &edit : edits)
        for (const auto &[lookName, lookAt] : looks) {
            SCOPED_TRACE(std::string(edit.name) + ", " + lookName);
            (this->*edit.open)();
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

namespace {

//! A node the canvas shows whole, after the plan's first day; the network is zoomed out until one shows.
CNodePtr visibleNode(frmDWLT &window)
{
    CDWLT &view = *window.mDwlt;
    const QRect inside = window.canvas()->rect().adjusted(30, 30, -60, -60);
    for (int zoom = 0; zoom < 4; ++zoom) {
        for (const CNodePtr &node : *view.dNodes)
            if (node->Nx > 0 && inside.contains(nodeCentre(view, node->n)))
                return node;
        window.MnudwltReduce1_Click();
        QCoreApplication::processEvents();
    }
    return nullptr;
}

} // namespace

TEST_F(NetworkAfterEdits, WhatThePlannerPlacedByHandStaysUntilAnEditPlacementCannotShow)
{
    // Made in the window with the mouse; then, maybe, an edit elsewhere that only moves nodes in time.
    struct HandEdit
    {
        const char *name;
        std::function<void(NetworkAfterEdits &, frmDWLT &)> inWindow;
        std::function<void(NetworkAfterEdits &)> after;
    };
    const std::vector<HandEdit> edits {
        {"a node moved two rows down, then a duration typed into the grid",
         [](NetworkAfterEdits &t, frmDWLT &window) {
             CDWLT &view = *window.mDwlt;
             const CNodePtr node = visibleNode(window);
             ASSERT_TRUE(node);
             const float row = node->Ny;
             const QPoint from = nodeCentre(view, node->n);
             const QPoint to = from + QPoint(0, int(view.GetPosY(row + 2) - view.GetPosY(row)));
             PictureBox &canvas = *window.canvas();
             QTest::mouseMove(&canvas, from);
             QTest::mousePress(&canvas, Qt::LeftButton, {}, from);
             QTest::mouseMove(&canvas, to);
             QTest::mouseRelease(&canvas, Qt::LeftButton, {}, to);
             EXPECT_EQ(node->Ny, row + 2);
             t.keptNode = node->n;
         },
         [](NetworkAfterEdits &t) {
             // The plan's last work: no other work starts where it ends.
             const CTaskPtr last = t.named(QStringLiteral("竣工资料移交"));
             t.typeInto(last->Name, 3, QString::number(last->PlanTime + 2));
         }},
    };
    using Look = std::function<Placed(NetworkAfterEdits &)>;
    const std::vector<std::pair<const char *, Look>> looks {
        {"in the window, resized",
         [](NetworkAfterEdits &t) {
             Placed placed;
             inWindowDoing(*t.control, [&](frmDWLT &window) {
                 for (const QSize size : {QSize(700, 400), QSize(1300, 700)}) {
                     window.resize(size);
                     QCoreApplication::processEvents();
                 }
                 placed = placedOf(t.control->state());
             });
             return placed;
         }},
        {"in the preview",
         [](NetworkAfterEdits &t) {
             ControlState &state = t.control->state();
             Placed placed;
             whenShownDo<FrmPreview>([&] { placed = placedOf(state); });
             RunPreview(state, 双代号, PreviewChart {nullptr, state.printSet->mDWLT}, *state.Tasks, nullptr, nullptr);
             return placed;
         }},
        {"saved and opened again",
         [](NetworkAfterEdits &t) {
             t.saveAndReopen();
             Placed placed;
             inWindowDoing(*t.control, [&](frmDWLT &) { placed = placedOf(t.control->state()); });
             return placed;
         }},
    };
    for (const HandEdit &edit : edits)
        for (const auto &[lookName, lookAt] : looks) {
            SCOPED_TRACE(std::string(edit.name) + ", " + lookName);
            openSample();
            keptNode = 0;
            Placed byHand;
            inWindowDoing(*control, [&](frmDWLT &window) {
                window.resize(1400, 800);
                QCoreApplication::processEvents();
                edit.inWindow(*this, window);
                byHand = placedOf(control->state());
            });
            ASSERT_FALSE(byHand.works.empty());
            if (edit.after)
                edit.after(*this);
            QCoreApplication::processEvents();
            const Placed seen = lookAt(*this);
            QStringList moved;
            for (const auto &[id, place] : byHand.works)
                if (!seen.works.contains(id) || seen.works.at(id) != place)
                    moved << byHand.names.at(id);
            EXPECT_EQ(moved, QStringList());
            if (keptNode > 0) {
                EXPECT_EQ(seen.nodeRows.at(keptNode), byHand.nodeRows.at(keptNode)) << "the node moved by hand";
            }
            prompt.texts();
        }
}

// The file asks for a new layout of relations changed since the last; the plan shown keeps its own, and its undo list.
TEST_F(NetworkAfterEdits, ASaveAsksForNoNewLayoutInMemory)
{
    openSample();
    typeInto(QStringLiteral("临时设施搭建"), 6, QStringLiteral("3;7;"));
    QCoreApplication::processEvents();
    QString path = folder.filePath(QStringLiteral("saved.npl"));
    EXPECT_TRUE(SavePlanFile(control->state(), control->state(), path));
    EXPECT_FALSE(control->state().bnAutoDwlt);
    prompt.texts();
}

TEST_F(NetworkAfterEdits, AFailedLayoutIsToldOnceByEachOutputThatThenDrawsNothing)
{
    openSample();
    // A new relation needs a new layout, and without a folder for its exchange files every run fails.
    typeInto(QStringLiteral("临时设施搭建"), 6, QStringLiteral("3;7;"));
    QCoreApplication::processEvents();
    const QByteArray temporary = qgetenv("TMPDIR");
    const auto restore = qScopeGuard([&temporary] {
        if (temporary.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", temporary);
    });
    // A file where the folder should be: no folder can be made below it.
    const QString notAFolder = folder.filePath(QStringLiteral("not-a-folder"));
    QFile(notAFolder).open(QIODevice::WriteOnly);
    qputenv("TMPDIR", QFile::encodeName(notAFolder));
    prompt.texts();
    const QStringList told {QStringLiteral("网络图自动布图失败！")};
    ControlState &state = control->state();

    bool previewed = false;
    whenShownDo<FrmPreview>([&previewed] { previewed = true; });
    EXPECT_FALSE(RunPreview(state, 双代号, PreviewChart {nullptr, state.printSet->mDWLT}, *state.Tasks, nullptr,
                            nullptr));
    EXPECT_FALSE(previewed) << "the host's preview, and its printing";
    EXPECT_EQ(prompt.texts(), told);

    const QString metafile = folder.filePath(QStringLiteral("network.wmf"));
    QString output = QStringLiteral("the window");
    QStringList toldBy;
    prompt.whenShown([&](const QString &text) { toldBy << output + u' ' + text; });
    bool written = true;
    inWindowDoing(*control, [&](frmDWLT &window) {
        output = QStringLiteral("its preview");
        whenShownDo<FrmPreview>([&previewed] { previewed = true; });
        window.DoPreview();
        output = QStringLiteral("the metafile");
        written = window.SaveMetaFile(metafile);
        output = QStringLiteral("the window closing");
    });
    EXPECT_FALSE(previewed) << "the window's preview, and its printing";
    EXPECT_FALSE(written);
    EXPECT_FALSE(QFileInfo::exists(metafile));
    EXPECT_EQ(toldBy, QStringList({QStringLiteral("the window 网络图自动布图失败！"), QStringLiteral("its preview 网络图自动布图失败！"),
                                   QStringLiteral("the metafile 网络图自动布图失败！")}));
    prompt.texts();
}

} // namespace varo
