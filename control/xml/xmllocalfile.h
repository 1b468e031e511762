#pragma once

#include <QString>

class QFile;

namespace varo {

/*!
 * Opens \a file for reading the XML document at \a path, a local file
 * (never a URL, a pipe or a device, which could be read for ever); the
 * reason, in the user's words, when it will not, else an empty text.
 */
QString openLocalXmlFile(const QString &path, QFile &file);

} // namespace varo
