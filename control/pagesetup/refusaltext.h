#pragma once

#include <QString>

namespace varo {

//! A page set-up refusal as the dialog shows it: \a what, then a line asking to set it again.
QString RefusalText(const QString &what);

} // namespace varo
