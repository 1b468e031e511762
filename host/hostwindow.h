#pragma once

#include <QMainWindow>
#include <functional>

class QAction;

namespace varo {
class UserControl1;
}

/*!
 * The host's main window: it embeds one control and reaches its public
 * members through menus, keeps the control's property bag between runs
 * (in the user's settings) and shows the control's events in the status bar.
 */
class HostWindow : public QMainWindow
{
    Q_OBJECT

public:
    HostWindow();
    ~HostWindow() override;

    varo::UserControl1 &control() const { return *m_control; }
    //! Opens \a path as the control's plan; false when the control refused it.
    bool openPlan(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildFileMenu();
    void buildViewMenu();
    void buildOptionsMenu();
    void showEvents();
    void restoreProperties();
    void saveProperties();
    void showPlanName();
    //! The charts' notes: read from the control's database after a plan is read, saved there before a save.
    void loadNotes();
    void saveNotes();
    //! Runs a menu command; what it raises is shown, never passed to the event loop.
    void command(const std::function<void()> &action);
    QAction *toggle(QMenu *menu, const QString &text, bool on, const std::function<void(bool)> &set);

    varo::UserControl1 *m_control;
};
