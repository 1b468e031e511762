#pragma once

#include <QByteArray>
#include <QString>

namespace varo::wmf {

/*!
 * Text as the narrow-character GDI functions carry it: bytes in the code page
 * of the font's character set. GB2312 fonts take CP936 bytes, so Chinese
 * names read right in other programs; every other set takes Windows-1252.
 */
namespace ansitext {

QByteArray encode(const QString &text, int charSet);
QString decode(const QByteArray &bytes, int charSet);

} // namespace ansitext

} // namespace varo::wmf
