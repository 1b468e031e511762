#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace varo {

class PrintSet;

//! Every value a page model holds, as text by member name: its own fields, the
//! fonts, the members it forwards to the active chart (an error text where one
//! raises), and the ruler sets of its time-scaled view models, ruler by ruler.
using PrintSetMembers = QMap<QString, QString>;

PrintSetMembers printSetMembers(const PrintSet &ps);

//! "name: before -> after" for each member that differs; empty when none does.
QStringList changedMembers(const PrintSetMembers &before, const PrintSetMembers &after);

} // namespace varo
