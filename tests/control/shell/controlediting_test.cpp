// The control's editing through real mouse and key events on its widgets:
// the grid's cell editor, the task popup on grid and chart with the host's
// entries, the work dialog a double-click on the blank row opens, and the
// time-ruler strip's scaling.
#include "controlfixture.h"
#include "scriptedfilechooser.h"
#include "scriptedprompt.h"

#include "device/printset.h"
#include "shell/rulerstripbinding.h"
#include "shell/taskgridbinding.h"
#include "model/cproject.h"
#include "model/ctasks.h"
#include "model/relationentry.h"
#include "ui/picturebox.h"
#include "shell/taskgridwidget.h"
#include "state/controlstate.h"
#include "views/chdt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <tuple>
#include <vector>

namespace varo {

namespace {

//! Sends a mouse event of \a type with \a button at \a at (pixels of \a widget); moves carry it as held.
void mouse(QWidget &widget, QEvent::Type type, QPoint at, Qt::MouseButton button)
{
    const bool move = type == QEvent::MouseMove;
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), move ? Qt::NoButton : button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

void click(QWidget &widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    mouse(widget, QEvent::MouseButtonPress, at, button);
    mouse(widget, QEvent::MouseButtonRelease, at, button);
}

//! The popup menu \a name of the control, when it is open.
QMenu *openMenu(UserControl1 &control, const char *name)
{
    QMenu *menu = control.findChild<QMenu *>(QString::fromLatin1(name));
    return menu && menu->isVisible() ? menu : nullptr;
}

QAction *entry(QMenu &menu, const QString &text)
{
    for (QAction *action : menu.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

void clickEntry(QMenu &menu, QAction *action)
{
    ASSERT_NE(action, nullptr);
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
}

//! Presses \a button on the modal dialog shown next, once it shows and \a check has read it.
void answerDialogWith(const char *button, const std::function<void(QWidget &)> &check = {})
{
    QTimer::singleShot(0, [button, check] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr) << "no dialog shown";
        if (check)
            check(*dialog);
        auto *pressed = dialog->findChild<QAbstractButton *>(QString::fromLatin1(button));
        ASSERT_NE(pressed, nullptr);
        pressed->click();
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog refused " << button;
            static_cast<QDialog *>(dialog)->reject();
        }
    });
}

// A work a planner types into the blank row: its name, its duration and the
// works before it in the list that are its predecessors.
struct ListedWork
{
    QString name;
    QString duration;
    std::vector<size_t> after;
};

const ListedWork WorkList[] = {
    {QStringLiteral("Dig"), QStringLiteral("3"), {}},
    {QStringLiteral("Footing"), QStringLiteral("5"), {0}},
    {QStringLiteral("Backfill"), QStringLiteral("2"), {}},
    {QStringLiteral("Walls"), QStringLiteral("12"), {1, 2}},
    {QStringLiteral("Roof"), QStringLiteral("4"), {3}},
    {QStringLiteral("Handover"), QStringLiteral("1.5"), {}},
};

//! A work's name, duration and predecessor list.
using WorkFields = std::tuple<QString, float, QString>;

WorkFields fieldsOf(const CTask &work)
{
    return {work.Name, work.PlanTime, work.join};
}

QList<int32_t> predecessorIds(const CTask &work)
{
    QList<int32_t> ids;
    RelationEntry::parseEach(work.join, [&](const RelationEntry &entry) { ids << int32_t(entry.id); });
    return ids;
}

class ControlEditing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        control->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(control.get()));
    }

    TaskGridWidget &grid() const { return control->grid(); }
    QLineEdit &editor() const { return control->gridEditing().editorBox(); }
    QPoint cell(int32_t row, int32_t col) const { return grid().cellRect(row, col).center(); }
    CTaskPtr work(int32_t id) const { return control->gTasks()->Item(QString::number(id)); }

    //! Types \a text into the open editor and presses Enter.
    void type(const QString &text)
    {
        ASSERT_TRUE(editor().isVisible());
        QTest::keyClicks(&editor(), text);
        QTest::keyClick(&editor(), Qt::Key_Return);
    }

    CTaskPtr named(const QString &name) const
    {
        for (const CTaskPtr &task : *control->gTasks())
            if (task->Name == name)
                return task;
        return nullptr;
    }

    //! The ids of the works of WorkList at \a indexes that the plan holds.
    QList<int32_t> idsOf(const std::vector<size_t> &indexes) const
    {
        QList<int32_t> ids;
        for (const size_t index : indexes)
            if (const CTaskPtr listed = named(WorkList[index].name))
                ids << listed->Id;
        return ids;
    }

    /*!
     * Types WorkList into the blank row with the keys, as a planner enters a
     * list: the name, Enter, the duration and Enter on to the next name. A
     * work with predecessors goes on from its duration with Right to the
     * predecessor cell instead, where Enter opens the editor and the list
     * and Enter commit; Down and Left bring the grid to the next name.
     */
    void typeWorkList()
    {
        grid().setFocus();
        grid().setRow(grid().Rows() - 1);
        grid().setCol(2);
        QTest::keyClick(&grid(), Qt::Key_Return);
        for (const ListedWork &listed : WorkList) {
            type(listed.name);
            if (listed.after.empty()) {
                type(listed.duration);
                continue;
            }
            ASSERT_TRUE(editor().isVisible());
            QTest::keyClicks(&editor(), listed.duration);
            QTest::keyClick(&editor(), Qt::Key_Right);
            QTest::keyClick(&grid(), Qt::Key_Right);
            QTest::keyClick(&grid(), Qt::Key_Right);
            QTest::keyClick(&grid(), Qt::Key_Return);
            QStringList ids;
            for (const int32_t id : idsOf(listed.after))
                ids << QString::number(id);
            type(ids.join(u';'));
            QTest::keyClick(&grid(), Qt::Key_Down);
            for (int column = 7; column > 2; --column)
                QTest::keyClick(&grid(), Qt::Key_Left);
            QTest::keyClick(&grid(), Qt::Key_Return);
        }
    }

    /*!
     * Types WorkList into the plan shown: each work it lists holds the name,
     * duration and predecessors typed for it, the works before keep theirs,
     * and the editor waits on the blank row for the next name.
     */
    void expectTypedWorkList()
    {
        std::map<int32_t, WorkFields> before;
        for (const CTaskPtr &task : *control->gTasks())
            before.emplace(task->Id, fieldsOf(*task));
        typeWorkList();
        EXPECT_EQ(size_t(control->gTasks()->Count()), before.size() + std::size(WorkList));
        for (const ListedWork &listed : WorkList) {
            const CTaskPtr typed = named(listed.name);
            ASSERT_TRUE(typed) << listed.name.toStdString();
            EXPECT_EQ(typed->PlanTime, listed.duration.toFloat()) << listed.name.toStdString();
            EXPECT_EQ(typed->BLevel, 1);
            EXPECT_EQ(predecessorIds(*typed), idsOf(listed.after)) << listed.name.toStdString();
            EXPECT_EQ(grid().TextMatrix(typed->HdtRow, 2).trimmed(), listed.name);
        }
        for (const auto &[id, fields] : before) {
            const CTaskPtr kept = work(id);
            ASSERT_TRUE(kept);
            EXPECT_EQ(fieldsOf(*kept), fields) << id;
        }
        EXPECT_EQ(std::pair(grid().Row(), grid().Col()), std::pair(grid().Rows() - 1, 2));
        EXPECT_TRUE(editor().isVisible());
        EXPECT_TRUE(editor().text().isEmpty());
    }

    //! Types \a text key by key into the widget that has the focus, as a keyboard does.
    static void typeKeys(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }

    //! Presses Tab (\a back: Shift+Tab) in the open editor; the grid cell the editor is on then.
    std::pair<int32_t, int32_t> tab(bool back = false)
    {
        if (back)
            QTest::keyClick(&editor(), Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(&editor(), Qt::Key_Tab);
        EXPECT_TRUE(editor().isVisible());
        return {grid().Row(), grid().Col()};
    }

    //! Messages nobody expected fail the test.
    ScriptedPrompt prompt;
    std::shared_ptr<ScriptedFileChooser> files = std::make_shared<ScriptedFileChooser>();
    std::unique_ptr<UserControl1> control = placedControl(1200, 600, files);
};

class SamplePlanEditing : public ControlEditing
{
protected:
    void SetUp() override
    {
        ControlEditing::SetUp();
        files->answerNext(QStringLiteral(VARO_SAMPLE_PLAN));
        ASSERT_TRUE(control->ReadNPL());
        control->setAllowEdit(true);
        control->setAllowPopMenu(true);
    }
};

} // namespace

// A user builds a plan by typing: Enter opens the editor, names go into the
// blank row, Enter moves from a name to its duration and on to the next
// name, the duration column takes digits only, Up goes back a row, and a
// duration of 0 makes a milestone. Without AllowEdit Enter opens nothing.
TEST_F(ControlEditing, TypingInTheGridBuildsThePlanAndEnterMovesOn)
{
    grid().setFocus();
    grid().setRow(1);
    grid().setCol(2);
    control->setAllowEdit(false);
    QTest::keyClick(&grid(), Qt::Key_Return);
    EXPECT_FALSE(editor().isVisible());
    control->setAllowEdit(true);
    QTest::keyClick(&grid(), Qt::Key_Return);
    type(QStringLiteral("Dig"));
    ASSERT_EQ(control->gTasks()->Count(), 1);
    EXPECT_EQ(work(10)->WBS, QStringLiteral("001"));
    EXPECT_EQ(grid().TextMatrix(1, 2).trimmed(), QStringLiteral("Dig"));
    EXPECT_EQ(std::pair(grid().Row(), grid().Col()), std::pair(1, 3));
    EXPECT_EQ(editor().text(), QStringLiteral("1"));

    type(QStringLiteral("x5"));
    EXPECT_EQ(work(10)->PlanTime, 5);
    EXPECT_EQ(std::pair(grid().Row(), grid().Col()), std::pair(2, 2));
    type(QStringLiteral("Fill"));
    ASSERT_EQ(control->gTasks()->Count(), 2);
    EXPECT_EQ(work(20)->WBS, QStringLiteral("002"));
    EXPECT_EQ(grid().Rows(), 4);

    QTest::keyClick(&editor(), Qt::Key_Up);
    EXPECT_EQ(std::pair(grid().Row(), grid().Col()), std::pair(1, 3));
    EXPECT_EQ(editor().text(), QStringLiteral("5"));
    type(QStringLiteral("0"));
    EXPECT_EQ(work(10)->kind, 里程碑);
    EXPECT_TRUE(control->bnChanged());
}

// A list of works typed one after another into a new plan and into the
// sample plan: each value lands on the work it was typed for, whatever the
// refill after each new work did to the rows.
TEST_F(ControlEditing, AListOfWorksTypedIntoTheGridKeepsEachValueOnItsWork)
{
    control->setAllowEdit(true);
    expectTypedWorkList();
}

// Tab leaves a cell as a press elsewhere does: what was typed is committed
// and the editor opens on the next cell (Shift+Tab: the previous one), so
// works typed with Tab between name and duration keep each value on their
// own work, and no typed value lands in another cell's text.
TEST_F(ControlEditing, TabCommitsTheCellAndTheEditorOpensOnTheNext)
{
    control->setAllowEdit(true);
    grid().setFocus();
    grid().setRow(1);
    grid().setCol(2);
    QTest::keyClick(&grid(), Qt::Key_Return);
    const std::pair<QString, QString> typed[] = {
        {QStringLiteral("W6"), QStringLiteral("8")},
        {QStringLiteral("W7"), QStringLiteral("9")},
        {QStringLiteral("W8"), QStringLiteral("2.5")},
    };
    for (const auto &[name, duration] : typed) {
        ASSERT_TRUE(editor().isVisible());
        QTest::keyClicks(&editor(), name);
        QTest::keyClick(&editor(), Qt::Key_Tab);
        EXPECT_EQ(grid().Col(), 3) << name.toStdString();
        EXPECT_EQ(editor().text().toStdString(), "1") << "the editor is on the new work's duration";
        type(duration);
    }
    ASSERT_EQ(size_t(control->gTasks()->Count()), std::size(typed));
    for (const auto &[name, duration] : typed) {
        const CTaskPtr work = named(name);
        ASSERT_TRUE(work) << name.toStdString();
        EXPECT_EQ(work->PlanTime, duration.toFloat()) << name.toStdString();
    }

    // Back from a duration with Shift+Tab: the duration is kept and the name takes the new text.
    QTest::keyClick(&editor(), Qt::Key_Up);
    ASSERT_EQ(std::pair(grid().Row(), grid().Col()), std::pair(3, 2));
    QTest::keyClick(&editor(), Qt::Key_Tab);
    QTest::keyClicks(&editor(), QStringLiteral("4"));
    QTest::keyClick(&editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(std::pair(grid().Row(), grid().Col()), std::pair(3, 2));
    ASSERT_TRUE(editor().isVisible());
    type(QStringLiteral("W8a"));
    EXPECT_EQ(work(30)->Name, QStringLiteral("W8a"));
    EXPECT_EQ(work(30)->PlanTime, 4);
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'|').toStdString();
}

TEST_F(SamplePlanEditing, AListOfWorksTypedUnderThePlanKeepsEachValueOnItsWork)
{
    expectTypedWorkList();
}

// A letter typed on a summary's name opens the editor holding the letter,
// as Enter opens it holding the name; Escape closes it, the name as it was.
// An input method's text opens the editor and lands in it.
TEST_F(SamplePlanEditing, TypingEnterOrAnInputMethodOpensTheEditor)
{
    const CTaskPtr summary = named(QStringLiteral("施工准备"));
    ASSERT_TRUE(summary && summary->childTasks->Count() > 0);
    const int32_t row = summary->HdtRow;
    grid().setFocus();
    grid().setRow(row);
    grid().setCol(2);
    QTest::keyClick(&grid(), 'x');
    ASSERT_TRUE(editor().isVisible());
    EXPECT_EQ(editor().text(), QStringLiteral("x"));
    QTest::keyClick(&editor(), Qt::Key_Escape);
    EXPECT_EQ(summary->Name, QStringLiteral("施工准备"));

    QTest::keyClick(&grid(), Qt::Key_Return);
    ASSERT_TRUE(editor().isVisible());
    QTest::keyClicks(&editor(), QStringLiteral("Renamed"));
    QTest::keyClick(&editor(), Qt::Key_Escape);
    EXPECT_FALSE(editor().isVisible());
    EXPECT_TRUE(grid().hasFocus());
    EXPECT_EQ(std::pair(grid().Row(), grid().Col()), std::pair(row, 2));
    EXPECT_EQ(summary->Name, QStringLiteral("施工准备"));
    EXPECT_TRUE(grid().TextMatrix(row, 2).endsWith(QStringLiteral("施工准备")));

    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("准备工作"));
    QCoreApplication::sendEvent(&grid(), &composed);
    ASSERT_TRUE(editor().isVisible());
    EXPECT_EQ(editor().text(), QStringLiteral("准备工作"));
    QTest::keyClick(&editor(), Qt::Key_Return);
    EXPECT_EQ(summary->Name, QStringLiteral("准备工作"));
}

// A character typed on a pressed cell opens the editor there, the character
// in place of the cell's text: 20 typed on the site levelling's duration is
// its duration, and the grid does not jump to the facade painting, whose
// duration is 20. Where a cell takes no edit (the workers, the blank row's
// duration, a read-only work) typing changes nothing and moves nothing.
TEST_F(SamplePlanEditing, TypingOnAPressedCellEditsThatCellOnly)
{
    const CTaskPtr levelling = named(QStringLiteral("场地平整"));
    const CTaskPtr painting = named(QStringLiteral("外墙涂料"));
    ASSERT_TRUE(levelling && painting);
    ASSERT_EQ(painting->PlanTime, 20);
    // The works that keep their fields: a summary's duration follows its works.
    std::map<int32_t, WorkFields> before;
    for (const CTaskPtr &task : *control->gTasks())
        if (task != levelling && task->kind != 摘要工作)
            before.emplace(task->Id, fieldsOf(*task));
    painting->readOnly = true;
    const struct
    {
        const char *what;
        int32_t row;
        int32_t col;
    } untouched[] = {
        {"workers", levelling->HdtRow, 4},
        {"blank row's duration", grid().Rows() - 1, 3},
        {"read-only work's duration", painting->HdtRow, 3},
    };
    for (const auto &c : untouched) {
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cell(c.row, c.col));
        typeKeys(QStringLiteral("20"));
        EXPECT_FALSE(editor().isVisible()) << c.what;
        EXPECT_EQ(std::pair(grid().Row(), grid().Col()), std::pair(c.row, c.col)) << c.what;
    }

    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cell(levelling->HdtRow, 3));
    typeKeys(QStringLiteral("20"));
    ASSERT_TRUE(editor().isVisible());
    EXPECT_EQ(std::pair(grid().Row(), grid().Col()), std::pair(levelling->HdtRow, 3));
    EXPECT_EQ(editor().text(), QStringLiteral("20"));
    QTest::keyClick(&editor(), Qt::Key_Return);
    EXPECT_EQ(levelling->PlanTime, 20);
    EXPECT_EQ(grid().TextMatrix(levelling->HdtRow, 3), QStringLiteral("20"));
    for (const auto &[id, fields] : before)
        EXPECT_EQ(fieldsOf(*work(id)), fields) << id;
}

// A row typed into the blank row with Tab between its cells keeps every
// value: Tab commits and opens the editor on the next cell that takes an
// edit (the workers' cell takes none), from the predecessors on to the next
// row's name; Shift+Tab goes back the same way, committing as it goes.
TEST_F(SamplePlanEditing, TabGoesThroughTheEditableCellsAndKeepsEveryValue)
{
    struct TypedRow
    {
        QString name;
        QString duration;
        QString remark;
        QString predecessors;
        QList<int32_t> predecessorIds;
    };
    const TypedRow typed[] = {
        {QStringLiteral("T3"), QStringLiteral("6"), QStringLiteral("nC"), QStringLiteral("20;"), {20}},
        {QStringLiteral("T4"), QStringLiteral("2.5"), QString(), QStringLiteral("12;30"), {12, 30}},
    };
    const int32_t first = grid().Rows() - 1;
    grid().setFocus();
    grid().setRow(first);
    grid().setCol(2);
    QTest::keyClick(&grid(), Qt::Key_Return);
    for (int32_t row = first; const TypedRow &t : typed) {
        QTest::keyClicks(&editor(), t.name);
        EXPECT_EQ(tab(), std::pair(row, 3)) << t.name.toStdString();
        QTest::keyClicks(&editor(), t.duration);
        EXPECT_EQ(tab(), std::pair(row, 5)) << t.name.toStdString();
        QTest::keyClicks(&editor(), t.remark);
        EXPECT_EQ(tab(), std::pair(row, 6)) << t.name.toStdString();
        QTest::keyClicks(&editor(), t.predecessors);
        EXPECT_EQ(tab(), std::pair(++row, 2)) << t.name.toStdString();
        EXPECT_TRUE(editor().text().isEmpty());
    }
    for (const TypedRow &t : typed) {
        const CTaskPtr made = named(t.name);
        ASSERT_TRUE(made) << t.name.toStdString();
        EXPECT_EQ(made->PlanTime, t.duration.toFloat()) << t.name.toStdString();
        EXPECT_EQ(made->remark, t.remark) << t.name.toStdString();
        EXPECT_EQ(predecessorIds(*made), t.predecessorIds) << t.name.toStdString();
        EXPECT_EQ(grid().TextMatrix(made->HdtRow, 5).trimmed(), t.remark) << t.name.toStdString();
    }

    // Back from the next name through the last row typed; the duration typed on the way is kept.
    const CTaskPtr last = named(typed[1].name);
    ASSERT_TRUE(last);
    EXPECT_EQ(tab(true), std::pair(last->HdtRow, 6));
    EXPECT_EQ(tab(true), std::pair(last->HdtRow, 5));
    EXPECT_EQ(tab(true), std::pair(last->HdtRow, 3));
    QTest::keyClicks(&editor(), QStringLiteral("4"));
    EXPECT_EQ(tab(true), std::pair(last->HdtRow, 2));
    EXPECT_EQ(editor().text(), typed[1].name);
    EXPECT_EQ(tab(true), std::pair(last->HdtRow - 1, 6));
    EXPECT_EQ(last->PlanTime, 4);
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'|').toStdString();
}

// The host's columns 21 to 23 take edits, the first two numbers only, and
// keep what was typed in their cells for the host; Tab goes through them
// after the predecessors and skips a column the host hid.
TEST_F(SamplePlanEditing, TabReachesTheHostsColumnsAndSkipsHiddenOnes)
{
    control->setCols(24);
    control->setColVisible(5, false);
    const CTaskPtr levelling = named(QStringLiteral("场地平整"));
    ASSERT_TRUE(levelling);
    const int32_t row = levelling->HdtRow;
    grid().setFocus();
    grid().setRow(row);
    grid().setCol(3);
    QTest::keyClick(&grid(), Qt::Key_Return);
    EXPECT_EQ(tab(), std::pair(row, 6));
    EXPECT_EQ(tab(), std::pair(row, 21));
    QTest::keyClicks(&editor(), QStringLiteral("x7"));
    EXPECT_EQ(tab(), std::pair(row, 22));
    EXPECT_EQ(tab(), std::pair(row, 23));
    QTest::keyClicks(&editor(), QStringLiteral("ok"));
    EXPECT_EQ(tab(), std::pair(row + 1, 2));
    EXPECT_EQ(tab(true), std::pair(row, 23));
    EXPECT_EQ(editor().text(), QStringLiteral("ok"));
    EXPECT_EQ(control->TextMatrix(row, 21), QStringLiteral("7"));
    EXPECT_EQ(control->TextMatrix(row, 23), QStringLiteral("ok"));
}

// A first press on a cell hides the editor and a second press on the same
// cell opens it; a right press opens the task popup only while the host
// allows it, with the entries a read-only work may not use locked; the host
// hears of every press.
TEST_F(SamplePlanEditing, PressesOnTheGridOpenTheEditorAndThePopup)
{
    int clicks = 0;
    QObject::connect(control.get(), &UserControl1::GridClick, [&] { ++clicks; });
    QWidget &cells = *grid().viewport();
    click(cells, cell(2, 2));
    EXPECT_FALSE(editor().isVisible());
    click(cells, cell(2, 2));
    EXPECT_TRUE(editor().isVisible());
    EXPECT_FALSE(editor().text().isEmpty());
    EXPECT_TRUE(grid().TextMatrix(2, 2).endsWith(editor().text()));

    control->setAllowPopMenu(false);
    click(cells, cell(3, 2), Qt::RightButton);
    EXPECT_EQ(openMenu(*control, "popmenu"), nullptr);
    control->setAllowPopMenu(true);
    // The left press selected its work for the chart; the read-only work pressed now locks its entries.
    const CTaskPtr locked = control->gTasks()->Item(grid().TextMatrix(3, 1));
    ASSERT_TRUE(locked);
    locked->readOnly = true;
    click(cells, cell(3, 2), Qt::RightButton);
    QMenu *menu = openMenu(*control, "popmenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(control->state().CurrentTask, locked);
    EXPECT_TRUE(entry(*menu, QStringLiteral("复制任务"))->isEnabled());
    EXPECT_FALSE(entry(*menu, QStringLiteral("删除任务"))->isEnabled());
    EXPECT_FALSE(entry(*menu, QStringLiteral("合并任务"))->isVisible());
    menu->close();
    EXPECT_EQ(clicks, 4);
}

// A press on the outline marker of a summary far down the plan opens it
// where the user scrolled to: the top row stays, the summary's row stays
// the current one, the host hears of the summary, and the release selects
// it alone.
TEST_F(SamplePlanEditing, ASummaryOpensWhereTheUserScrolledTo)
{
    const CTaskPtr summary = named(QStringLiteral("7层装修"));
    ASSERT_TRUE(summary);
    const int32_t row = summary->HdtRow;
    grid().setTopRow(row - 3);
    const int32_t top = grid().TopRow();
    ASSERT_GT(top, 1);
    int32_t clicked = 0;
    QObject::connect(control.get(), &UserControl1::GridClick,
                     [&](const CTaskPtr &task, int32_t, int32_t, const QString &) { clicked = task ? task->Id : 0; });
    const QString text = grid().TextMatrix(row, 2);
    ASSERT_TRUE(text.contains(QStringLiteral("[＋]")));
    const QFontMetrics metrics(grid().font());
    const int margin = grid().style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid()) + 1;
    const QRect name = grid().cellRect(row, 2);
    const int markerX = name.left() + margin + metrics.horizontalAdvance(text.left(text.indexOf(u'['))) + 3;
    click(*grid().viewport(), QPoint(markerX, name.center().y()));
    // The grid shows the opened summary from the document's report, when the event loop comes back.
    QCoreApplication::processEvents();
    EXPECT_TRUE(grid().TextMatrix(row, 2).contains(QStringLiteral("[－]")));
    EXPECT_GT(named(QStringLiteral("7层墙面抹灰"))->HdtRow, row);
    EXPECT_EQ(grid().TopRow(), top);
    EXPECT_EQ(grid().Row(), row);
    EXPECT_EQ(clicked, summary->Id);
    EXPECT_TRUE(control->state().CurrentTask == summary);
    const CTasks &selected = *control->gHDT()->SelTasks;
    ASSERT_EQ(selected.Count(), 1);
    EXPECT_TRUE(selected.Item(1) == summary);
}

// A right press on a bar selects it and opens the task popup with the
// host's entries; choosing one raises MenuClick with its index.
TEST_F(SamplePlanEditing, ARightPressOnABarOpensThePopupWithTheHostsEntries)
{
    control->SetExtMnu(3);
    control->setMenuText(2, QStringLiteral("导出"));
    QList<int16_t> chosen;
    QObject::connect(control.get(), &UserControl1::MenuClick, [&](int16_t index) { chosen << index; });
    const CTaskPtr task = named(QStringLiteral("测量控制网"));
    ASSERT_TRUE(task);
    const RECT bar = control->gHDT()->GetTaskRect(*task);
    click(control->canvas(), QPoint((bar.Left + bar.Right) / 2, (bar.Top + bar.Bottom) / 2), Qt::RightButton);
    EXPECT_TRUE(control->gHDT()->SelTasks->Item(QString::number(task->Id)));
    QMenu *menu = openMenu(*control, "popmenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(entry(*menu, QStringLiteral("删除任务"))->isEnabled());
    EXPECT_TRUE(entry(*menu, QStringLiteral("菜单0"))->isVisible());
    clickEntry(*menu, entry(*menu, QStringLiteral("导出")));
    EXPECT_EQ(chosen, QList<int16_t>{2});
}

// The popup's "新建任务" and a double-click on the blank row open the real
// work dialog on a new work: OK files it (of the kind the host set) at the
// end of the top level, Cancel leaves the plan and the id counter as they were.
TEST_F(SamplePlanEditing, NewWorksComeThroughTheWorkDialog)
{
    control->setAllowShowWorkInfo(true);
    const int32_t works = control->gTasks()->Count();
    const int32_t maxId = control->gProject()->taskMaxID;
    const int32_t blank = grid().Rows() - 1;
    grid().setTopRow(blank);
    QWidget &cells = *grid().viewport();
    click(cells, cell(blank, 2));
    answerDialogWith("Command1_1");
    mouse(cells, QEvent::MouseButtonDblClick, cell(blank, 2), Qt::LeftButton);
    EXPECT_EQ(control->gTasks()->Count(), works);
    EXPECT_EQ(control->gProject()->taskMaxID, maxId);

    click(cells, cell(blank, 2), Qt::RightButton);
    QMenu *menu = openMenu(*control, "popmenu");
    ASSERT_NE(menu, nullptr);
    // The new work's plan shows its one day at the project start, so a fixed window passes the dialog's check.
    control->intDefaultTaskType = 工作计划;
    answerDialogWith("Command1_0", [](QWidget &dialog) {
        const QDate start = dialog.findChild<QDateEdit *>(QStringLiteral("mv1_0"))->date();
        EXPECT_EQ(dialog.findChild<QDateEdit *>(QStringLiteral("mv1_1"))->date(), start);
    });
    clickEntry(*menu, entry(*menu, QStringLiteral("新建任务")));
    ASSERT_EQ(control->gTasks()->Count(), works + 1);
    CTaskPtr added;
    for (const CTaskPtr &task : *control->gTasks())
        if (task->Id > maxId)
            added = task;
    ASSERT_TRUE(added);
    EXPECT_EQ(added->kind, 工作计划);
    EXPECT_EQ(added->BLevel, 1);
    EXPECT_EQ(grid().TextMatrix(added->drawNum, 1), QString::number(added->Id));
}

// The relation editor opened by a double-click on a relation line of the
// chart marks the control's plan changed when it applies.
TEST_F(SamplePlanEditing, ARelationAppliedFromTheChartMarksThePlanChanged)
{
    const LinkLineRegistry &lines = control->gHDT()->mDJXRectCol;
    ASSERT_GT(lines.GetDJXCount(), 0);
    const RECT line = lines.GetDJXRect(1);
    const QPoint at((line.Left + line.Right) / 2, (line.Top + line.Bottom) / 2);
    ASSERT_FALSE(control->bnChanged());
    // The dialog opens once the mouse handlers are done: answer it when it shows.
    bool shown = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        answer.stop();
        shown = true;
        dialog->findChild<QAbstractButton *>(QStringLiteral("Apply"))->click();
        dialog->reject();
    });
    answer.start(5);
    QWidget &canvas = control->canvas();
    mouse(canvas, QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(canvas, QEvent::MouseButtonRelease, at, Qt::LeftButton);
    mouse(canvas, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    mouse(canvas, QEvent::MouseButtonRelease, at, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown; }, 2000));
    answer.stop();
    EXPECT_TRUE(control->bnChanged());
}

// A left drag on the ruler strip from x 200 to x 300 makes every day one
// and a half times as wide and keeps the first shown day; a right press
// opens the ruler menu.
TEST_F(SamplePlanEditing, ADragOnTheRulerStripScalesTheTimeAxis)
{
    CHDT &view = *control->gHDT();
    const float width = view.RulerSet->Ruler(0)->UnitX();
    const double leftDay = view.LeftDay;
    PictureBox &strip = control->rulerStrip();
    mouse(strip, QEvent::MouseButtonPress, {200, 5}, Qt::LeftButton);
    mouse(strip, QEvent::MouseMove, {300, 5}, Qt::LeftButton);
    mouse(strip, QEvent::MouseButtonRelease, {300, 5}, Qt::LeftButton);
    EXPECT_FLOAT_EQ(view.RulerSet->Ruler(0)->UnitX(), width * 1.5f);
    EXPECT_EQ(view.LeftDay, leftDay);
    click(strip, {250, 5}, Qt::RightButton);
    QMenu *menu = openMenu(*control, "popRuler");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(entry(*menu, QStringLiteral("删除时间区域"))->isEnabled());
    menu->close();
}

} // namespace varo
