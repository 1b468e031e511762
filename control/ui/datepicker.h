#pragma once

class QDateEdit;
class QWidget;

namespace varo::dialogs {

/*!
 * A date box of the dialogs: shown as yyyy-MM-dd, with a calendar popup
 * that names months and weekdays in the control's language, Simplified
 * Chinese, whatever the process's locale, its header year first
 * ("2027年8月").
 */
QDateEdit *newDatePicker(QWidget *parent);

} // namespace varo::dialogs
