#pragma once

#include "varo_core_export.h"

#include <QString>

namespace varo {

/*! Case-insensitive text search and replace, with 1-based positions. */
namespace vb {

//! 1-based position of \a find in \a text at or after \a start, ignoring case; 0 when absent.
VARO_CORE_EXPORT int InStrText(int start, QStringView text, QStringView find);

//! \a text with every occurrence of \a find, in any case, replaced by \a replacement.
VARO_CORE_EXPORT QString ReplaceText(const QString &text, const QString &find, const QString &replacement);

} // namespace vb

} // namespace varo
