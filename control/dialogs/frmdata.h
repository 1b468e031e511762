#pragma once

#include "model/ccalendar.h"
#include "varo_chart_export.h"

#include <QDate>
#include <QDialog>
#include <cstdint>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace varo {

class PlanDocument;
class UpDownButtons;
class PrintSet;
struct ControlServices;
using PrintSetPtr = std::shared_ptr<PrintSet>;

/*!
 * The calendar dialog ("日历编辑"): the plan's two-week rest pattern, its
 * single rest days and the colour the charts shade rest days in, edited
 * on a copy of the plan calendar that OK writes back (Cancel leaves the
 * plan calendar as it was). The daily working-time bands only feed the
 * "工作日" hours figure. The colour is chosen through the colour chooser
 * \a services hold when it is asked. The opener runs exec() and
 * recalculates after whichever button closed it.
 */
class VARO_CHART_EXPORT frmData : public QDialog
{
    Q_OBJECT

public:
    frmData(PlanDocument &state, PrintSetPtr &pageModel, const ControlServices &services, QWidget *parent = nullptr);
    void accept() override;

private:
    void buildBands();
    void buildButtons();
    void ResetCalendarDialog();
    void fillMonthList();
    //! The first day of the month the list shows.
    QDate shownMonth() const;
    void refreshGrids();
    void FillMonthGridHeader();
    void FillMonthGrid();
    void FillWeeklyRestGrid();
    void FillWeeklyRestDates();
    void weeklyClicked(int column);
    void monthClicked(int row, int column);
    void stepMonth(int delta);
    void openYearEntry();
    void closeYearEntry();
    void yearTextChanged();
    void yearEntered();
    void yearLeft();
    //! The list item of \a year and the shown month, or a message when the year lies outside the list.
    bool showYear(int year);
    void setButtonsEnabled(bool enabled);
    bool CheckTimeBandValue(int box);
    void bandEntered(int box);
    bool bandFailed(const QString &text, int focusBox);
    bool CheckTimeBandStartEnd(int start, int end);
    bool CheckTimeBandOrder(int start1, int end1, int start2, int end2);
    void CalcWorkDayHours();
    bool filled(int box) const;
    int16_t bandValue(int box) const;
    void chooseColor();
    void showColor();
    void clearCalendar();
    bool eventFilter(QObject *watched, QEvent *event) override;

    PlanDocument &m_state;
    PrintSetPtr &m_pageModel;
    const ControlServices &m_services;
    CCalendar mCalendar;
    int16_t intFirstYear = 0;
    int16_t intLastYear = 0;
    bool bnYearEntryClosed = false;
    int32_t m_restColor = 0;

    QListWidget *List1;
    UpDownButtons *UpDown1;
    QLineEdit *txtyear;
    QTableWidget *msh1;
    QTableWidget *msh2;
    QLabel *lblworkmonth;
    QLabel *lblworkweek;
    QLabel *lblworkday;
    QLabel *laColor;
    QLineEdit *bands[6];
    QPushButton *cmdOK;
    QPushButton *cmdReturn;
    QPushButton *cmdCancel;
};

} // namespace varo
