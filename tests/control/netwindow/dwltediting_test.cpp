// The network window's editing driven as a user drives it: real mouse
// events on the offscreen canvas, through the binding to the controller,
// then the calculation, the stored plan and the network as drawn; and the
// work dialog of the window a control opens, on the control's own values.
#include "netedit/networkdoubleclick.h"
#include "netwindow/controlnetworkops.h"
#include "netwindow/dlgaddwindow.h"
#include "netwindow/dwltcanvasbinding.h"
#include "netwindow/frmdwlt.h"
#include "netwindow/notetextopener.h"
#include "schedule/schedulecalc.h"
#include "ui/picturebox.h"

#include "base/filechooser.h"
#include "db/database.h"
#include "db/recordset.h"
#include "dialogs/controlglobals.h"
#include "shell/controlcommands.h"
#include "state/controlstate.h"
#include "shell/usercontrol1.h"
#include "shell/viewwindows.h"
#include "store/workingdatabase.h"
#include "views/cdwlt.h"

#include "qstringprinter.h"
#include "scriptedprompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace varo {

namespace {

constexpr double Start = 46000;
// Pixels per day. Mouse positions and arrow lengths follow from it, so two days are 40 pixels.
constexpr float DayWidth = 20;

//! Works 10 (5 days) and 20 (3 days, after 10), calculated and saved, shown in a window laid out by the engine.
struct EditedWindow
{
    // The order matters: the tables must exist before the plan is calculated and saved, and the
    // works and their link before that calculation. The automatic layout is requested before the
    // window is created, because the fixture places no nodes itself; once pending events have run,
    // the arrows have positions a test can aim at.
    EditedWindow()
    {
        CreateWorkingDatabase(state);
        state.Project->StartDate = Start;
        CDWLT &v = *state.printSet->mDWLT;
        // The view works on the same task list as the state, so an edit through either is seen by
        // both.
        v.mTasks = state.Tasks;
        v.RowHeight = 600;
        v.TimeRulerHeight = 1.5f;
        v.setStartDate(Start);
        v.RulerSet->Ruler(0)->setUnitX(DayWidth);
        v.TStyle = 1;
        v.HdFree = QStringLiteral("LOG,NAM,");
        a = work(10, QStringLiteral("001"), 5);
        b = work(20, QStringLiteral("002"), 3);
        QString fs = QStringLiteral("FS");
        state.Tasks->addLink(QStringLiteral("10"), QStringLiteral("20"), fs, 0);
        state.Project->taskMaxID = 20;
        EXPECT_TRUE(ScheduleCalc(state.scheduleModel()).CalcKeyPath(true));
        state.bnAutoDwlt = true;
        window = std::make_unique<frmDWLT>(state, globals, ControlNetworkOps(state, state));
        window->resize(900, 600);
        window->show();
        QApplication::processEvents();
    }

    // Adds a first-level work to the plan and marks it as changed, since no editing command does
    // so here.
    CTaskPtr work(int32_t id, const QString &code, float days)
    {
        auto task = std::make_shared<CTask>();
        task->Id = id;
        task->Name = QStringLiteral("W") + QString::number(id);
        task->WBS = code;
        task->BLevel = 1;
        task->PlanTime = days;
        task->drawNum = 1;
        state.Tasks->Add(task);
        state.changes().mark(id);
        return task;
    }

    // Gives the arrow as it lies now, in the coordinates the mouse events use. It goes out of date
    // with the next layout, so tests ask again after a change.
    RECT arrowOf(const CTaskPtr &task)
    {
        RECT r;
        view.GetObjectRect(r, QString::number(task->Id), 实工作);
        return r;
    }

    // Reads the database and not the task object, which tells a saved duration from one changed in
    // memory only. A missing row gives -1, which none of the durations used here equals.
    float storedPlanTime(int32_t id)
    {
        Recordset rs = state.liveDatabase().openRecordset(
            QStringLiteral("SELECT PlanTime FROM 工作表 WHERE ID = %1").arg(id));
        return rs.next() ? rs.value(0).toFloat() : -1;
    }

    // The member order counts: view is bound to an object held by state, so state comes first, and
    // the window comes last so that it is destroyed before the state and globals it was given.
    ControlState state;
    ControlGlobals globals;
    CDWLT &view = *state.printSet->mDWLT;
    CTaskPtr a;
    CTaskPtr b;
    std::unique_ptr<frmDWLT> window;
};

//! Records the works the double-click opens the work dialog on.
class RecordingWorkDialog : public WorkInfoDialog
{
public:
    // Returns at once, so no modal loop runs and the test has to make the dialog's change itself.
    void Show(const CTaskPtr &work) override { shown.push_back(work); }
    std::vector<CTaskPtr> shown;
};

//! Types \a name and \a duration into the open prompt and clicks \a button; false when no prompt is open.
bool answerPrompt(const QString &name, const QString &duration, const char *button)
{
    QWidget *prompt = QApplication::activeModalWidget();
    if (!prompt || prompt->objectName() != QStringLiteral("dlgAdd"))
        return false;
    prompt->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(name);
    prompt->findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(duration);
    QTest::mouseClick(prompt->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
    return true;
}

//! Clicks the button captioned \a caption on the open modal dialog.
void clickModalButton(const QString &caption)
{
    for (QPushButton *button : QApplication::activeModalWidget()->findChildren<QPushButton *>())
        if (button->text() == caption)
            QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

TEST(DwltCanvasBinding, DraggingAWorksEndWithTheMouseLengthensItAndTheNetworkFollows)
{
    EditedWindow f;
    // Two works in sequence need a start node, one between them and an end node.
    ASSERT_GE(f.view.dNodes->Count(), 3);
    PictureBox &canvas = *f.window->canvas();
    const CNodePtr end = f.view.dNodes->Item(QString::number(f.b->Ne));
    ASSERT_TRUE(end);
    const float endDayBefore = end->Nx;

    RECT arrow = f.arrowOf(f.b);
    // The first click selects the work by the middle of its arrow; the drag comes afterwards as a
    // press of its own.
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint((arrow.Left + arrow.Right) / 2, arrow.Top));
    ASSERT_EQ(f.view.SeleDTasks->Count(), 1);
    ASSERT_EQ(f.view.SeleDTasks->Item(1), f.b);

    // The grip is the six pixels left of the arrow's solid end.
    arrow = f.arrowOf(f.b);
    // CatchFF is taken off because the rectangle reaches past the solid part by that much. Three
    // pixels further left is the middle of the grip.
    const QPoint grip(int(arrow.Right - f.b->CatchFF) - 3, arrow.Top);
    QTest::mousePress(&canvas, Qt::LeftButton, {}, grip);
    EXPECT_EQ(f.view.NowWork, 改变持续时间);
    EXPECT_EQ(canvas.cursor().shape(), Qt::SizeHorCursor);

    // Five days after the start of the work, plus 2 pixels. At 20 pixels a day that is a tenth of
    // a day over, which the label must still give as 5.
    const int newEnd = int(f.view.GetDateX(Start + f.b->drwES + 5)) + 2;
    QTest::mouseMove(&canvas, QPoint(newEnd, arrow.Top));
    const NetCanvasController::Feedback &shown = f.window->editing().controller().feedback();
    EXPECT_EQ(shown.durationLabel, QStringLiteral("持续时间:5"));
    ASSERT_TRUE(shown.durationBox);
    EXPECT_EQ(f.b->PlanTime, 3) << "a drag changes nothing until the release";

    // The release does the work: it sets the duration, calculates, saves and lays the network out
    // again, and the checks below follow that chain in order.
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(newEnd, arrow.Top));
    EXPECT_EQ(f.view.NowWork, 空类型);
    EXPECT_EQ(f.b->PlanTime, 5);
    EXPECT_EQ(f.b->TEF - f.b->TES, 5) << "the plan was calculated";
    EXPECT_EQ(f.storedPlanTime(20), 5) << "and saved";
    // The duration went from 3 to 5, so the end node lies two days later than before the drag.
    EXPECT_FLOAT_EQ(f.view.dNodes->Item(QString::number(f.b->Ne))->Nx, endDayBefore + 2) << "its end node moved";
    const RECT drawn = f.arrowOf(f.b);
    EXPECT_EQ(drawn.Right - arrow.Right, int(2 * DayWidth)) << "the arrow is drawn two days longer";
}

TEST(DwltCanvasBinding, ADoubleClickOnAWorkOpensItsDialogThenCalculates)
{
    EditedWindow f;
    auto dialog = std::make_shared<RecordingWorkDialog>();
    // Replaces the window's own dialog before the first click, so that the double-click reaches
    // the recorder and no modal window opens.
    f.window->editing().context().workInfo = dialog;
    f.b->PlanTime = 4; // as the dialog would leave it
    const float endDayBefore = f.view.dNodes->Item(QString::number(f.b->Ne))->Nx;
    const RECT arrow = f.arrowOf(f.b);
    const QPoint at((arrow.Left + arrow.Right) / 2, arrow.Top);
    // What a double-click sends: press, release, double-click, release.
    QTest::mouseClick(f.window->canvas(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(f.window->canvas(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(f.window->canvas(), Qt::LeftButton, {}, at);
    QApplication::processEvents(); // the dialog opens once the mouse handler has returned
    ASSERT_EQ(dialog->shown.size(), 1u);
    EXPECT_EQ(dialog->shown.front(), f.b);
    EXPECT_EQ(f.state.CurrentTask, f.b);
    EXPECT_EQ(f.b->TEF - f.b->TES, 4);
    // Four days in place of three puts the end node one day later.
    EXPECT_FLOAT_EQ(f.view.dNodes->Item(QString::number(f.b->Ne))->Nx, endDayBefore + 1) << "its end node follows";
}

// The window a control opens edits with the control's AllowEdit as it is
// when the dialog opens, and a read-only work opens locked rather than not
// at all. While the dialog shows, the control's own work-dialog flag is set,
// so its grid ignores clicks.
TEST(DwltWorkDialog, OpensOnTheControlsOwnValues)
{
    ScriptedPrompt prompt;
    UserControl1 control(nullptr, std::make_shared<FileChooser>());
    auto work = std::make_shared<CTask>();
    work->Id = 10;
    work->Name = QStringLiteral("W10");
    work->WBS = QStringLiteral("001");
    work->BLevel = 1;
    work->PlanTime = 5;
    control.gTasks()->Add(work);
    // Opened through the installed factory, the way a control does it, so that the wiring between
    // control and window is tested as well. The cast to a reference throws if another kind of
    // dialog comes back.
    const std::unique_ptr<QDialog> opened = ViewWindows::installed().dwlt(control);
    auto &window = dynamic_cast<frmDWLT &>(*opened);
    NetEditContext &context = window.editing().context();
    // A reference to the control's own globals, so the flag can be read both while the dialog
    // shows and after it has closed.
    const ControlGlobals &globals = control.commands().globals();

    const struct
    {
        bool allowEdit;
        bool readOnly;
        // Editing needs both conditions: AllowEdit on and the work not read-only.
        bool locked;
    } cases[] = {{true, false, false}, {false, false, true}, {true, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "AllowEdit " << c.allowEdit << ", read-only " << c.readOnly);
        // Changed after the window was opened, which shows that the value is fetched when the
        // dialog opens and not kept from the opening of the window.
        control.setAllowEdit(c.allowEdit);
        work->readOnly = c.readOnly;
        bool shown = false;
        bool locked = false;
        bool flagged = false;
        // Queued before the double-click because that call does not return until the modal dialog
        // closes; the timer fires inside the dialog's own event loop. The captured locals are
        // still alive then.
        QTimer::singleShot(0, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            // A failed assertion here leaves the lambda only, not the test. The flag shown then
            // stays false and is checked again after the call.
            ASSERT_NE(dialog, nullptr);
            shown = true;
            // Counts as locked only when both fields are disabled, so a half-locked dialog fails
            // the locked cases.
            locked = !dialog->findChild<QLineEdit *>(QStringLiteral("txtPlanTime"))->isEnabled()
                && !dialog->findChild<QLineEdit *>(QStringLiteral("txtName"))->isEnabled();
            flagged = globals.WorkInfoOpen;
            // Closes the dialog and lets DwltDblClick return.
            dialog->findChild<QAbstractButton *>(QStringLiteral("Command1_1"))->click();
        });
        // The mode and the catch are set again for each case, so that no case depends on what the
        // double-click before it left behind.
        context.view.WorkOper = 移动;
        context.view.CatchType = 实工作;
        context.view.CatchName = QStringLiteral("10");
        EXPECT_TRUE(DwltDblClick(context, control.state()).redraw);
        EXPECT_TRUE(shown);
        EXPECT_EQ(locked, c.locked);
        EXPECT_TRUE(flagged);
        EXPECT_FALSE(globals.WorkInfoOpen);
    }
}

TEST(DlgAddWindow, KeepsOnlyADurationItCanHoldAndCancelEmptiesTheName)
{
    // Catches the refusal message, which would otherwise wait for a user.
    ScriptedPrompt prompt;
    DlgAddWindow dialog(nullptr);
    dialog.strname = QStringLiteral("工作30");
    bool refusedStayedOpen = false;
    // The first answer is refused for its -1 and the prompt stays up, so the second call finds it
    // still open and returns true. That one is accepted with the blanks around the name removed
    // and 2.5 kept as 2.
    QTimer::singleShot(0, [&] {
        answerPrompt(QStringLiteral("  挖土  "), QStringLiteral("-1"), "OKButton");
        refusedStayedOpen = answerPrompt(QStringLiteral("  挖土  "), QStringLiteral("2.5"), "OKButton");
    });
    dialog.Show();
    EXPECT_TRUE(refusedStayedOpen);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("持续时间应在0到32767天之间！")});
    EXPECT_EQ(dialog.strname, QStringLiteral("挖土"));
    EXPECT_EQ(dialog.intTime, 2);

    // After a cancel the typed 9 is not taken over and the duration stays 2; the emptied name is
    // what tells the caller that nothing was confirmed.
    QTimer::singleShot(0, [] { answerPrompt(QStringLiteral("x"), QStringLiteral("9"), "CancelButton"); });
    dialog.Show();
    EXPECT_EQ(dialog.strname, QString());
    EXPECT_EQ(dialog.intTime, 2);
}

TEST(NoteTextOpener, OkKeepsTheNotesColourAndFontAndCancelChangesNothing)
{
    ControlState state;
    NoteTextOpener opener(state.services(), nullptr);
    QFont font(QStringLiteral("Serif"));
    font.setPointSize(14);
    font.setBold(true);
    // Colour, bold, size and border are set to distinct values so that any of them lost on the way
    // through the dialog shows up below.
    TextNoteInput note{QStringLiteral("基坑"), font, 0x0000FF, true, false};

    // Types a new text before cancelling, so an unchanged note proves that the editor's content is
    // dropped and not merely that nothing was typed.
    QTimer::singleShot(0, [] {
        QApplication::activeModalWidget()->findChild<QPlainTextEdit *>(QStringLiteral("Text1"))
            ->setPlainText(QStringLiteral("基坑支护"));
        clickModalButton(QStringLiteral("取消(&C)"));
    });
    const TextNoteInput before = note;
    EXPECT_FALSE(opener.edit(note));
    EXPECT_EQ(note.text, before.text);

    // The same opener is used a second time; its new timer has to be queued before edit blocks in
    // the dialog.
    QTimer::singleShot(0, [] {
        QApplication::activeModalWidget()->findChild<QPlainTextEdit *>(QStringLiteral("Text1"))
            ->setPlainText(QStringLiteral("基坑支护"));
        clickModalButton(QStringLiteral("确定(&D)"));
    });
    EXPECT_TRUE(opener.edit(note));
    EXPECT_EQ(note.text, QStringLiteral("基坑支护"));
    EXPECT_EQ(note.colour, 0x0000FF) << "the dialog offers no colour: the note's stays";
    EXPECT_EQ(note.font.family(), font.family());
    EXPECT_EQ(note.font.pointSize(), 14);
    EXPECT_TRUE(note.font.bold());
    EXPECT_TRUE(note.showBorder);
}

} // namespace varo
