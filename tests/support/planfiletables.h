#pragma once

#include <QString>
#include <QStringList>
#include <map>

namespace varo {

/*!
 * Every row of every table of the plan file \a path, each row as its values
 * quoted by SQLite, the rows of a table sorted: a save writes a table in the
 * order of the plan it holds, so two files hold the same when these match.
 */
std::map<QString, QStringList> everyTable(const QString &path);

//! Per table in which \a a and \a b differ, how many rows do and the first of them, for a failure message; empty when equal.
QString tableDifferences(const std::map<QString, QStringList> &a, const std::map<QString, QStringList> &b);

} // namespace varo
