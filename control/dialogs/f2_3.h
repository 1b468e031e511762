#pragma once

#include "model/ctask.h"
#include "varo_chart_export.h"

#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace varo {

class CHDT;
class PlanDocument;
class PrintSet;
struct ControlGlobals;
using PrintSetPtr = std::shared_ptr<PrintSet>;

/*!
 * The relation dialog ("修改搭接关系"): type and lag of the one relation
 * from a predecessor to a successor, its deletion, and the loop check of a
 * new one. Apply and Delete write both works' relation lists and
 * recalculate the plan with saving. From the bar chart's relation lines it
 * also lists the picked pairs, each editable in turn.
 *
 * The opener sets the relation editor mode in the globals, the current work
 * and JsTask (mode "F2_1"), or SwltTask, the work the single-code window
 * ended its drag on (mode "GYSE"), and for the pair list mHdt and
 * nDJXGridRows with PrintSet::bDJXFocus; then it runs exec().
 */
class VARO_CHART_EXPORT F2_3 : public QDialog
{
    Q_OBJECT

public:
    F2_3(PlanDocument &state, CTaskPtr &currentWork, PrintSetPtr &pageModel, bool &relayoutNetwork,
         ControlGlobals &globals, QWidget *parent = nullptr);

    CTaskPtr JsTask;
    CTaskPtr JeTask;
    //! The single-code window's eTask, read in mode "GYSE".
    CTaskPtr SwltTask;
    //! Type of the existing relation ("FS", "SS", "FF", "SF"); "" when the pair has none.
    QString StJ;
    //! Lag of the existing relation in working days, as stored.
    float InD = 0;
    //! Rows of the pair list with its header row.
    int16_t nDJXGridRows = 0;
    //! The bar-chart view model whose picked pairs the list shows.
    CHDT *mHdt = nullptr;

    int exec() override;

private:
    bool activate();
    void apply();
    void deleteRelation();
    void exitDialog();
    //! Both works of the relation are to be written to the works table.
    void markPair();
    void recalculate();
    void fillPairGrid();
    void pairClicked(int row);
    //! The two works of pair \a row found among the displayed works; false when either is missing.
    bool findPair(int row, CTaskPtr &successor, CTaskPtr &predecessor) const;
    //! The lag box as a number; none after a message when it holds no number.
    std::optional<float> lagValue() const;
    void done(int result) override;

    PlanDocument &m_state;
    //! The control's current work: the successor shown, and the one a picked pair makes current.
    CTaskPtr &m_currentWork;
    //! The control's page model (its pair-list focus) and the view's flag that the network is laid out again.
    PrintSetPtr &m_pageModel;
    bool &m_relayoutNetwork;
    ControlGlobals &m_globals;
    QString m_savedMode;
    bool m_related = false;
    QLineEdit *Text1_0;
    QLineEdit *Text1_1;
    QComboBox *Combo1;
    QLineEdit *Text3;
    QPushButton *Apply;
    QPushButton *Delete;
    QPushButton *Exit;
    QTableWidget *DJXGrid;
};

} // namespace varo
