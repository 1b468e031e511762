#pragma once

#include "varo_core_export.h"

#include <QString>

namespace varo {

/*!
 * The MD5 digest (RFC 1321) of a text's bytes in the system code page, as 32
 * upper-case hexadecimal digits. A checksum for telling texts apart, not a
 * signature: MD5 has long been broken for anything that must resist forgery.
 * Not offered to hosts.
 */
class VARO_CORE_EXPORT CDigitalSign
{
public:
    static QString MD5(const QString &message);
};

} // namespace varo
