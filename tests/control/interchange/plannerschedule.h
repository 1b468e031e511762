#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

namespace varo {

/*!
 * GNOME Planner's own calculation of a Planner document: its library
 * (libplanner, installed with Planner) loads the document, which schedules
 * it, and answers each task's finish as a day serial (UTC), by task name.
 * None where Planner's library is not installed or the document does not
 * load.
 */
std::optional<QHash<QString, double>> plannerFinishes(const QByteArray &document);

} // namespace varo
