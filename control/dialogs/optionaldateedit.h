#pragma once

#include <QDate>
#include <QWidget>

class QCheckBox;
class QDateEdit;

namespace varo {

/*!
 * A date picker that can show no date: the check box beside the date says
 * whether there is one, and the picker stays blank without one. Dates are
 * day serials, 0 meaning none.
 */
class OptionalDateEdit : public QWidget
{
    Q_OBJECT

public:
    explicit OptionalDateEdit(QWidget *parent = nullptr);

    //! The day shown, or 0 when none.
    double serial() const;
    void setSerial(double serial);
    //! The day a newly checked box starts from.
    void setDefaultDate(const QDate &date) { m_default = date; }

    QCheckBox *checkBox() const { return m_check; }
    QDateEdit *dateEdit() const { return m_date; }

private:
    void checked(bool on);

    QDate m_default;
    QCheckBox *m_check;
    QDateEdit *m_date;
};

} // namespace varo
