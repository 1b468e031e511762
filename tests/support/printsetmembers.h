#pragma once

#include <QStringList>

namespace varo {

class PrintSet;

/*!
 * Every member of the page model as "name=value", the view models it holds
 * by identity and the members it forwards to the active one ("<not set>"
 * when that raises), so that a test compares the whole page model before
 * and after an action and a failure names the members that differ.
 */
QStringList PrintSetMembers(const PrintSet &print);

} // namespace varo
