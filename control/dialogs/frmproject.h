#pragma once

#include "interchange/projectimportprogress.h"
#include "varo_chart_export.h"

#include <QDialog>
#include <cstdint>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace varo {

class FileChooser;
class PlanDocument;

/*!
 * The Microsoft Project import dialog ("读取ProJect文件"): the user names a
 * project file (MSPDI XML) and starts the import, which replaces the plan
 * whole (ImportProjectFile) and shows its phases on the labels and the
 * progress bar. A file refused leaves the plan as it was, says why and
 * keeps the dialog open; a completed import closes it with qOK True. The
 * opener runs exec() and shows the plan after a completed import.
 */
class VARO_CHART_EXPORT frmProject : public QDialog, private ProjectImportProgress
{
    Q_OBJECT

public:
    //! \a fileDialog picks the file; it must outlive the dialog.
    frmProject(PlanDocument &state, FileChooser &fileDialog, bool ShowXH, QWidget *parent = nullptr);

    //! True after a completed import.
    bool qOK = false;
    //! True while an import runs.
    bool bnTranslating = false;
    //! The colour of idle labels (0x00BBGGRR).
    int32_t IdleLabelColor = 0;

    QLabel *labTitle;
    QLineEdit *txtChoiceFile;
    QPushButton *cmdChoiceFile;
    QPushButton *Command1;
    QLabel *LabProject;
    QLabel *LabTask;
    QLabel *LabResource;
    QProgressBar *ProgressBar1;

private:
    void cmdChoiceFile_Click();
    void Command1_Click();
    //! The stop check: false while an import runs, else the dialog back at rest and true.
    bool ExitTranslate();
    void resetToIdle();
    void showPhase(QLabel &label, const QString &caption);
    void calendarStarted(int32_t days) override;
    void worksStarted(int32_t steps) override;
    void workStarted(const QString &name) override;
    void relationsStarted() override;
    void finished() override;

    PlanDocument &m_state;
    FileChooser &m_fileDialog;
    bool m_showXH;
};

} // namespace varo
