#pragma once

#include "varo_chart_export.h"

#include "interchange/projectexportview.h"

#include <QDialog>
#include <QElapsedTimer>
#include <cstdint>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace varo {

class CCalendar;
class CProject;
class CTasks;
class FileChooser;

/*!
 * The Microsoft Project export dialog ("保存为ProJect格式"): the user names
 * the file and starts the export, which shows its phases and progress here;
 * a click on the same button while it runs stops it. After a save the
 * dialog shows "生成完毕！" and offers no second export.
 */
class VARO_CHART_EXPORT frmSaveToProjectFile : public QDialog, private ProjectExportView
{
    Q_OBJECT

public:
    //! \a cd1 serves the file button; the plan and it must outlive the dialog.
    frmSaveToProjectFile(const CProject &project, const CCalendar &calendar, const CTasks &tasks, FileChooser &cd1,
                         QWidget *parent = nullptr);

    //! Closing the dialog stops a running export.
    void reject() override;

    bool bnTranslating = false;
    int32_t IdleLabelColor = 0;

    QLabel *labTitle;
    QLineEdit *Text1;
    QPushButton *Command2;
    QPushButton *Command1;
    QLabel *LabProject;
    QLabel *LabTask;
    QProgressBar *ProgressBar1;

private:
    void Command2_Click();
    void Command1_Click();
    bool ExitTranslate() override;
    void showProjectPhase(const QString &caption, bool active) override;
    void showTaskPhase(const QString &caption, bool active) override;
    void showProgress(int value, int maximum) override;
    void showSaved(bool whole) override;
    //! Shows \a caption on \a label in the colour of a phase in progress or of an idle one.
    void showPhase(QLabel *label, const QString &caption, bool active);
    void placeLabTask();
    void showIdle();

    const CProject &m_project;
    const CCalendar &m_calendar;
    const CTasks &m_tasks;
    FileChooser &m_cd1;
    //! True while the click that started an export has not returned.
    bool m_running = false;
    //! Since window events were let run last.
    QElapsedTimer m_sinceEvents;
};

} // namespace varo
