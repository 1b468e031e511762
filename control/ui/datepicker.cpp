#include "ui/datepicker.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLocale>
#include <QSpinBox>
#include <QToolButton>

namespace varo::dialogs {

namespace {

/*!
 * Gives the calendar's header the Chinese order, year first ("2027年8月"),
 * where the calendar shows the month's name before the year ("八月 2027"):
 * the year button stands before the month button, and both are labelled
 * anew whenever the calendar has labelled them (a new page, the year typed
 * in).
 */
class ChineseHeader : public QObject
{
public:
    explicit ChineseHeader(QCalendarWidget *calendar)
        : QObject(calendar), m_calendar(calendar),
          m_year(calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_yearbutton"))),
          m_month(calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton")))
    {
        if (!m_year || !m_month)
            return;
        if (auto *bar = qobject_cast<QBoxLayout *>(m_month->parentWidget()->layout())) {
            bar->removeWidget(m_year);
            bar->insertWidget(bar->indexOf(m_month), m_year);
        }
        connect(calendar, &QCalendarWidget::currentPageChanged, this, &ChineseHeader::label);
        if (auto *yearEdit = calendar->findChild<QSpinBox *>(QStringLiteral("qt_calendar_yearedit")))
            connect(yearEdit, &QSpinBox::editingFinished, this, &ChineseHeader::label);
        label();
    }

private:
    void label()
    {
        m_year->setText(QStringLiteral("%1年").arg(m_calendar->yearShown()));
        m_month->setText(QStringLiteral("%1月").arg(m_calendar->monthShown()));
    }

    QCalendarWidget *m_calendar;
    QToolButton *m_year;
    QToolButton *m_month;
};

} // namespace

QDateEdit *newDatePicker(QWidget *parent)
{
    auto *picker = new QDateEdit(parent);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // The popup is a window of its own: it takes no locale from the dialog it opens from.
    QCalendarWidget *calendar = picker->calendarWidget();
    calendar->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    new ChineseHeader(calendar);
    return picker;
}

} // namespace varo::dialogs
