#include "xml/xmldatetext.h"

#include "base/vberror.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace varo {

namespace {

constexpr int64_t msPerDay = 86'400'000;
// The range vb::serialToDateTime takes: 1 January 100 up to 1 January 10000.
constexpr double firstSerial = -657434;
constexpr double lastSerial = 2958466;
//! Days from 30 December 1899 to 1 January 1970.
constexpr int64_t serialOfUnixEpoch = 25569;

} // namespace

std::string_view xmlDateText(double serial, XmlDateBuffer &buffer)
{
    if (!(serial > firstSerial - 1 && serial < lastSerial))
        throw VbError(VbError::Overflow);
    // Before the epoch the whole part names the day and the fraction's magnitude the time.
    double whole = std::trunc(serial);
    int64_t ms = std::llround(std::fabs(serial - whole) * double(msPerDay));
    if (ms >= msPerDay) {
        ms -= msPerDay;
        whole += serial < 0 ? -1 : 1;
    }
    using namespace std::chrono;
    const year_month_day day {sys_days {days {int64_t(whole) - serialOfUnixEpoch}}};
    int length = std::snprintf(buffer.data(), buffer.size(), "%04d-%02u-%02u", int(day.year()),
                               unsigned(day.month()), unsigned(day.day()));
    if (ms != 0) {
        const auto seconds = ms / 1000;
        length += std::snprintf(buffer.data() + length, buffer.size() - size_t(length), "T%02d:%02d:%02d",
                                int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
        if (ms % 1000 != 0)
            length += std::snprintf(buffer.data() + length, buffer.size() - size_t(length), ".%03d", int(ms % 1000));
    }
    return {buffer.data(), size_t(length)};
}

QString xmlDateText(double serial)
{
    XmlDateBuffer buffer;
    const std::string_view text = xmlDateText(serial, buffer);
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

} // namespace varo
