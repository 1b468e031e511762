#pragma once

#include "model/ctask.h"
#include "varo_chart_export.h"

#include <QDialog>
#include <QString>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace varo {

class OptionalDateEdit;
class PlanDocument;
class UpDownButtons;
struct ControlGlobals;
struct InteractionState;

/*!
 * The work properties dialog ("工作任务") of the current work: name,
 * duration, workers, progress, plan and actual dates, kind, time type and
 * remark, with its total float, code and relation lists shown.
 *
 * Every edit is staged in the dialog and written into the work only by an
 * accepted OK; Cancel leaves the work as it was, and showing the dialog
 * writes nothing. A changed duration is tried with a calculation first and
 * refused, the work restored, when it breaks the fixed window above it.
 * The opener runs exec() and reads qOK; the work dialog flag of the
 * globals is set while the dialog lives.
 */
class VARO_CHART_EXPORT frmWorkInfo : public QDialog
{
    Q_OBJECT

public:
    frmWorkInfo(PlanDocument &state, InteractionState &interaction, ControlGlobals &globals, QWidget *parent = nullptr);
    void accept() override;
    void reject() override;
    ~frmWorkInfo() override;

    bool qOK = false;
    //! Set by the double-code window; the dialog does not read it.
    bool BlnFrist = false;

    int exec() override;

private:
    //! What the dialog writes into a work; the staged edits and the undo of a refused duration.
    struct WorkFields
    {
        QString Name;
        任务类型 kind;
        float PlanTime;
        double forceTime;
        double forceTime1;
        int16_t forceType;
        int32_t wkerNum;
        float percent1;
        double factS;
        double factE;
        QString remark;

        static WorkFields of(const CTask &work);
        void applyTo(CTask &work) const;
    };

    void buildBasicTab(QWidget *tab);
    void buildAdvancedTab(QWidget *tab);
    void refreshWorkInfo();
    void showWorkFields();
    void fillRelationGrid();
    void addRelationRows(const QString &list, int &row, bool stopAtBlank);
    void applyLocks();
    void showKind(任务类型 kind);
    void kindChosen();
    void changeType(任务类型 k);
    void timeTypeChosen(int16_t type);
    void planStartChosen();
    void planEndChosen();
    void showPlanEnd(bool shown);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void sizeRelationColumns();
    //! The staged fields with the boxes read in; none after a message refusing one of them.
    std::optional<WorkFields> readFields();
    //! Tries the new duration in a calculation; restores \a before and says false when the window above breaks.
    bool durationFits(const WorkFields &before, float oldDuration);

    PlanDocument &m_state;
    InteractionState &m_interaction;
    ControlGlobals &m_globals;
    CTaskPtr m_work;
    WorkFields m_staged {};
    bool m_keyChange = false;
    bool m_filling = false;

    QLineEdit *txtID;
    QLineEdit *txtName;
    QTabWidget *tabs;
    QLineEdit *txtPlanTime;
    UpDownButtons *UpDown5;
    QLineEdit *txtWknum;
    UpDownButtons *UpDown1;
    QLineEdit *txtPercent1;
    QDateEdit *mv1_0;
    QLabel *la2_0;
    QDateEdit *mv1_1;
    OptionalDateEdit *mv1_2;
    OptionalDateEdit *mv1_3;
    QTableWidget *MGrid3;
    QLabel *laJoin;
    QRadioButton *Option2_0;
    QRadioButton *Option2_1;
    QComboBox *cboKind;
    QLineEdit *TE_4;
    QLineEdit *TE_6;
    QPlainTextEdit *txtMemo;
    QWidget *advancedTab;
};

} // namespace varo
