/*
 * Converts a text to code page bytes, hashes them and spells the 16-byte digest as 32 hexadecimal
 * digits.
 */
#include "cdigitalsign.h"

#include "base/codepage.h"

#include <QCryptographicHash>

namespace varo {

QString CDigitalSign::MD5(const QString &message)
{
    const QByteArray digest = QCryptographicHash::hash(codepage::fromUnicode(message), QCryptographicHash::Md5);
    return QString::fromLatin1(digest.toHex().toUpper());
}

} // namespace varo
