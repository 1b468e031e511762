#pragma once

#include <QString>
#include <cstdint>

namespace varo {

//! Why the last load of a document failed, and where; an empty reason when it succeeded.
struct XmlParseError
{
    QString reason;
    //! 1-based; 0 when the failure lies before the text (a file that cannot be read).
    int64_t line = 0;
    int64_t column = 0;

    bool failed() const { return !reason.isEmpty(); }
};

} // namespace varo
