#pragma once

namespace varo {

/*!
 * A run of days the project calendar takes out of its weekly pattern:
 * from the day of \a first to the day of \a last (day serials, both
 * included), working or not.
 */
struct MspException
{
    double first = 0;
    double last = 0;
    bool working = false;

    friend bool operator==(const MspException &, const MspException &) = default;
};

} // namespace varo
