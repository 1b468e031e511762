#pragma once

#include "../planops/opsplan.h"
#include "dialogs/controlglobals.h"
#include "scriptedchoosers.h"
#include "scriptedprompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace varo {

/*!
 * A control with a plan of works (OpsPlan) and the globals the dialogs
 * read, with scripted prompt and choosers; runs an opener while a script
 * plays the user on the dialog it shows.
 */
class DialogTest : public OpsPlan
{
protected:
    DialogTest();

    /*!
     * Calls \a open, which shows a modal dialog of class D; \a user then
     * works the dialog and must leave it closed. A dialog left open fails
     * the test and is closed.
     */
    template<typename D>
    void withDialog(const std::function<void()> &open, const std::function<void(D &)> &user)
    {
        QTimer::singleShot(0, [user] {
            auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "no dialog shown";
            dialog->activateWindow();
            (void)QTest::qWaitForWindowActive(dialog);
            user(*dialog);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "dialog left open";
                dialog->reject();
            }
        });
        open();
    }

    template<typename W>
    static W *child(QWidget &dialog, const char *name)
    {
        W *w = dialog.findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void click(QWidget &dialog, const char *name);
    //! Picks entry \a text from the combo box's drop-down list with the mouse.
    static void choose(QComboBox *combo, const QString &text);
    //! Types \a text into \a widget key by key, any characters (QTest's key clicks take ASCII only).
    static void type(QWidget *widget, const QString &text);
    //! Empties a text box and types \a text into it.
    static void retype(QWidget &dialog, const char *name, const QString &text);

    //! Saves the plan to a file and reads it into a new control.
    std::unique_ptr<ControlState> roundTrip();

    ControlGlobals globals;
    ScriptedPrompt prompt;
    std::shared_ptr<ScriptedFontChooser> fonts = std::make_shared<ScriptedFontChooser>();
    std::shared_ptr<ScriptedColorChooser> colours = std::make_shared<ScriptedColorChooser>();
};

} // namespace varo
