#pragma once

#include "varo_core_export.h"

#include <QByteArray>
#include <QString>

namespace varo {

/*!
 * The system code page of the stored files and the narrow-character
 * interfaces: CP936 (GBK, with the euro sign at 0x80). A character the code
 * page cannot hold becomes "?", as the Windows conversion writes it.
 */
namespace codepage {

//! \a text in the code page.
VARO_CORE_EXPORT QByteArray fromUnicode(QStringView text);
//! \a bytes read from the code page.
VARO_CORE_EXPORT QString toUnicode(QByteArrayView bytes);
//! The longest start of \a text whose code-page form fits in \a maxBytes,
//! never cutting a double-byte character in two.
VARO_CORE_EXPORT QString leftBytes(QStringView text, qsizetype maxBytes);

} // namespace codepage

} // namespace varo
