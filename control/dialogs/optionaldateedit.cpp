/*
 * Joins a check box and a date picker into one value. The box's toggled signal drives the picker:
 * unchecking blanks and disables it, checking enables it and fills in a start day if it is blank.
 */
#include "optionaldateedit.h"

#include "base/dayserial.h"
#include "ui/datepicker.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>

namespace varo {

OptionalDateEdit::OptionalDateEdit(QWidget *parent)
    : QWidget(parent)
    , m_check(new QCheckBox(this))
    , m_date(dialogs::newDatePicker(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_check);
    layout->addWidget(m_date, 1);
    // The earliest day shows as blank: the picker's look of "no date".
    m_date->setDateRange(QDate(1900, 1, 7), QDate(9999, 12, 31));
    m_date->setSpecialValueText(QStringLiteral(" "));
    m_date->setDate(m_date->minimumDate());
    m_date->setEnabled(false);
    connect(m_check, &QCheckBox::toggled, this, &OptionalDateEdit::checked);
}

void OptionalDateEdit::checked(bool on)
{
    m_date->setEnabled(on);
    // Without a valid default, checking starts from 8 January 1900, one day past the minimum that
    // shows as blank.
    if (!on)
        m_date->setDate(m_date->minimumDate());
    else if (m_date->date() == m_date->minimumDate())
        m_date->setDate(m_default.isValid() ? m_default : QDate(1900, 1, 8));
}

double OptionalDateEdit::serial() const
{
    return m_check->isChecked() ? vb::toSerial(m_date->date()) : 0;
}

void OptionalDateEdit::setSerial(double serial)
{
    // Checked first, because toggling runs checked(), which may fill in the default day; the
    // serial's own day then replaces it.
    m_check->setChecked(serial != 0);
    if (serial != 0)
        m_date->setDate(vb::serialToDate(serial));
}

} // namespace varo
