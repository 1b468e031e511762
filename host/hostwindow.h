#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;

namespace varo {
class FileChooser;
class UserControl1;
}

/*!
 * The host's main window: it embeds one control and reaches its public
 * members through menus, keeps the control's property bag between runs
 * (in the user's settings) and shows the control's events in the status bar.
 *
 * It knows the plan file it opened and whether the plan changed since it
 * was opened or saved (the control's change reports, and the display
 * options the plan file keeps), shows both in its title, and asks to save
 * a changed plan before it is closed or replaced.
 */
class HostWindow : public QMainWindow
{
    Q_OBJECT

public:
    //! \a fileChooser: the file dialog of the window and its control (the platform's when null).
    explicit HostWindow(std::shared_ptr<varo::FileChooser> fileChooser = nullptr);
    ~HostWindow() override;

    varo::UserControl1 &control() const { return *m_control; }
    //! Opens \a path as the control's plan; false when the control refused it.
    bool openPlan(const QString &path);
    //! The plan file open, empty for a plan never saved.
    QString planFile() const { return m_planFile; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildFileMenu();
    void buildViewMenu();
    void buildOptionsMenu();
    void showEvents();
    void followChanges();
    void restoreProperties();
    void saveProperties();
    //! The plan now held comes from \a path (empty: not from a file) and is unchanged.
    void planFileIs(const QString &path);
    void showPlanName();
    //! Saves to the plan file open, or asks for a name when there is none; true when saved.
    bool savePlan();
    //! Asks for a name and saves there; true when saved.
    bool savePlanAs();
    //! True when the plan may be left: unchanged, saved at the user's word, or given up by the user.
    bool mayLeavePlan();
    void openPlanChosen();
    void readPlanChosen();
    //! Asks for an XML plan document and replaces the plan by it; the control tells a refusal.
    void openXmlChosen();
    //! Asks for a file and writes the plan there as an XML plan document; the control tells a failure.
    void exportXmlChosen();
    //! Asks for an XML plan document and adds its works to the plan; the control tells a refusal.
    void importXmlChosen();
    //! The charts' notes: read from the control's database after a plan is read, saved there before a save.
    void loadNotes();
    void saveNotes();
    //! Runs a menu command; what it raises is shown, never passed to the event loop.
    void command(const std::function<void()> &action);
    QAction *toggle(QMenu *menu, const QString &text, bool on, const std::function<void(bool)> &set);

    varo::UserControl1 *m_control;
    QString m_planFile;
};
