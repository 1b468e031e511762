#include "xml/xmldatetext.h"

#include "base/vberror.h"

#include <chrono>
#include <cmath>

namespace varo {

namespace {

constexpr int64_t msPerDay = 86'400'000;
// The range vb::serialToDateTime takes: 1 January 100 up to 1 January 10000.
constexpr double firstSerial = -657434;
constexpr double lastSerial = 2958466;
//! Days from 30 December 1899 to 1 January 1970.
constexpr int64_t serialOfUnixEpoch = 25569;

//! \a value (0 or more) in decimal, zero-padded to \a width digits.
char *digits(char *out, int value, int width)
{
    char *const end = out + width;
    for (char *at = end; at > out; value /= 10)
        *--at = char('0' + value % 10);
    return end;
}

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
    // A time rounded up past the last day's end gives the year 10000.
    char *out = digits(buffer.data(), int(day.year()), int(day.year()) > 9999 ? 5 : 4);
    *out++ = '-';
    out = digits(out, int(unsigned(day.month())), 2);
    *out++ = '-';
    out = digits(out, int(unsigned(day.day())), 2);
    if (ms != 0) {
        const auto seconds = int(ms / 1000);
        *out++ = 'T';
        out = digits(out, seconds / 3600, 2);
        *out++ = ':';
        out = digits(out, seconds / 60 % 60, 2);
        *out++ = ':';
        out = digits(out, seconds % 60, 2);
        if (ms % 1000 != 0) {
            *out++ = '.';
            out = digits(out, int(ms % 1000), 3);
        }
    }
    return {buffer.data(), size_t(out - buffer.data())};
}

QString xmlDateText(double serial)
{
    XmlDateBuffer buffer;
    const std::string_view text = xmlDateText(serial, buffer);
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

} // namespace varo
