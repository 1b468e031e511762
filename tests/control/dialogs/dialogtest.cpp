/*
 * Sets up a plan for the dialog tests and plays the user on its dialogs. Widgets are found by
 * object name and driven with mouse and key events, so disabled buttons and input checks act as
 * they do for a user. The print settings and the dialog globals get the plan's own Tasks, so that
 * all of them work on the same works.
 */
#include "dialogtest.h"

#include "base/dayserial.h"
#include "scriptedfilechooser.h"
#include "store/planfiles.h"
#include "store/workingdatabase.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>

namespace varo {

DialogTest::DialogTest()
{
    state.Project->StartDate = vb::toSerial(QDate(2026, 1, 5));
    state.setFontChooser(fonts);
    state.setColorChooser(colours);
    state.printSet->mHDT->mTasks = state.Tasks;
    globals.DisplayedTasks = state.Tasks;
}

void DialogTest::click(QWidget &dialog, const char *name)
{
    // child() has already failed the test for a missing button; the check only avoids clicking a
    // null one.
    if (auto *button = child<QAbstractButton>(dialog, name))
        QTest::mouseClick(button, Qt::LeftButton);
}

void DialogTest::choose(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    // ASSERT leaves this helper only, and the calling script goes on.
    ASSERT_GE(index, 0) << text.toStdString();
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(index, 0)).center());
}

void DialogTest::type(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        // The key code is 0 and the character travels as the event's text, which lets Chinese text
        // through.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

void DialogTest::retype(QWidget &dialog, const char *name, const QString &text)
{
    auto *box = child<QLineEdit>(dialog, name);
    if (!box)
        return;
    box->setFocus();
    box->selectAll();
    // Deleting the selection first leaves the box empty when the new text is empty.
    QTest::keyClick(box, Qt::Key_Delete);
    type(box, text);
}

std::unique_ptr<ControlState> DialogTest::roundTrip()
{
    // The folder and the saved file vanish on return; only the control read from them lives on.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.npl"));
    auto chooser = std::make_shared<ScriptedFileChooser>();
    state.setFileChooser(chooser);
    chooser->answerNext(path);
    SaveToNPL(state);
    EXPECT_EQ(prompt.texts().value(prompt.texts().size() - 1), QStringLiteral("保存完毕！"));
    auto reloaded = std::make_unique<ControlState>();
    CreateWorkingDatabase(*reloaded, QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
    auto reader = std::make_shared<ScriptedFileChooser>();
    reader->answerNext(path);
    reloaded->setFileChooser(reader);
    EXPECT_TRUE(ReadNPL(*reloaded));
    return reloaded;
}

} // namespace varo
