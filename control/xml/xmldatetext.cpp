/*
 * Formats a day serial as text by writing digits straight into a caller's buffer, so no locale
 * takes part. zeroPaddedDigits writes each number and returns where the next character goes.
 */
#include "xml/xmldatetext.h"

#include "base/dayserial.h"

namespace varo {

char *zeroPaddedDigits(char *out, int value, int width)
{
    char *const end = out + width;
    // Fills from the right, so a value too wide for the field loses its leading digits: 123 in
    // width 2 gives 23.
    for (char *at = end; at > out; value /= 10)
        *--at = char('0' + value % 10);
    return end;
}

std::string_view xmlDateText(double serial, XmlDateBuffer &buffer)
{
    const auto [day, ms] = vb::serialDayTime(serial);
    // A time rounded up past the last day's end gives the year 10000.
    char *out = zeroPaddedDigits(buffer.data(), day.year(), day.year() > 9999 ? 5 : 4);
    *out++ = '-';
    out = zeroPaddedDigits(out, day.month(), 2);
    *out++ = '-';
    out = zeroPaddedDigits(out, day.day(), 2);
    if (ms != 0) {
        // For example, 30600250 ms gives T08:30:00 and then .250.
        const int seconds = ms / 1000;
        *out++ = 'T';
        out = zeroPaddedDigits(out, seconds / 3600, 2);
        *out++ = ':';
        out = zeroPaddedDigits(out, seconds / 60 % 60, 2);
        *out++ = ':';
        out = zeroPaddedDigits(out, seconds % 60, 2);
        if (ms % 1000 != 0) {
            *out++ = '.';
            out = zeroPaddedDigits(out, ms % 1000, 3);
        }
    }
    // The view points into buffer and is good only while that lives.
    return {buffer.data(), size_t(out - buffer.data())};
}

QString xmlDateText(double serial)
{
    XmlDateBuffer buffer;
    const std::string_view text = xmlDateText(serial, buffer);
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

} // namespace varo
