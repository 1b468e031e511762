#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <functional>

namespace varo {

class XmlTextWriter;

//! The text of the document that \a write writes.
VARO_CHART_EXPORT QString writeXmlText(const std::function<void(XmlTextWriter &)> &write);

/*!
 * Writes the document that \a write writes into the file at \a path, the
 * way plan files are saved: into a new file beside it, forced to disk and
 * renamed over the old one only once complete (the file a link names, with
 * the old file's permissions). Raises, naming \a path and the reason, when
 * the folder, the disk or the old file refuses it, or when \a write raises
 * (its description being the reason); the old file is then as it was and
 * no new one is left behind.
 */
VARO_CHART_EXPORT void writeXmlFile(const QString &path, const std::function<void(XmlTextWriter &)> &write);

} // namespace varo
