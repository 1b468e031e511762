#include "ui/datepicker.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLocale>

namespace varo::dialogs {

QDateEdit *newDatePicker(QWidget *parent)
{
    auto *picker = new QDateEdit(parent);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // The popup is a window of its own: it takes no locale from the dialog it opens from.
    picker->calendarWidget()->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    return picker;
}

} // namespace varo::dialogs
