/*
 * Converts between the date and duration texts of an MSPDI file and plain numbers: a day serial
 * for dates, minutes for durations. Each UTF-8 reader first tries a strict parser for the form
 * such files normally write, which needs no QString, and falls back to the QStringView overload,
 * which takes more spellings, when that finds nothing. Where both accept a text they must give the
 * same double, so their arithmetic has to change together. The writers format into the caller's
 * buffer and return a view of it, which lasts only as long as that buffer is left alone.
 */
#include "msproject/mspditext.h"

#include "base/dayserial.h"
#include "xml/xmldatetext.h"

#include <QDate>
#include <QLocale>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace varo {

namespace {

bool isAsciiBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

//! The number the \a count ASCII digits at \a at of \a text make; -1 where one is no digit or the text ends.
int64_t digitsAt(std::string_view text, size_t at, size_t count)
{
    // Checked before any character is read, so a caller may ask beyond the end and just gets -1.
    if (at + count > text.size())
        return -1;
    int64_t value = 0;
    for (const char c : text.substr(at, count)) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

//! The digits from \a at up to the first other character, which \a at is moved to; -1 for none or too many.
int64_t digitRun(std::string_view text, size_t &at)
{
    // More digits than this might not fit.
    constexpr size_t kMostDigits = 15;
    size_t end = at;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    // Sixteen digits or more give -1 even with leading zeros, which leaves the text to the general
    // reading.
    const int64_t value = end > at && end - at <= kMostDigits ? digitsAt(text, at, end - at) : -1;
    at = end;
    return value;
}

//! A date in the form MSPDI files write, "2026-03-02T08:00:00" or "2026-03-02"; none for any other text.
std::optional<double> writtenDate(std::string_view text)
{
    if (text.size() != 10 && text.size() != 19)
        return std::nullopt;
    // The length test above makes every fixed index from here on valid.
    if (text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const QDate day(int(digitsAt(text, 0, 4)), int(digitsAt(text, 5, 2)), int(digitsAt(text, 8, 2)));
    // A month or day of -1 from digitsAt makes the date invalid, but QDate accepts -1 as a year,
    // so the year needs its own test.
    if (!day.isValid() || day.year() < 1)
        return std::nullopt;
    if (text.size() == 10)
        return vb::toSerial(day);
    const int64_t hour = digitsAt(text, 11, 2);
    const int64_t minute = digitsAt(text, 14, 2);
    const int64_t second = digitsAt(text, 17, 2);
    if (text[10] != 'T' || text[13] != ':' || text[16] != ':' || hour < 0 || hour > 23 || minute < 0 || minute > 59
        || second < 0 || second > 59)
        return std::nullopt;
    // At most 86,399,000, at 23:59:59, so the cast to int loses nothing.
    const int ms = int(((hour * 60 + minute) * 60 + second) * 1000);
    return vb::toSerial(day) + ms / 86'400'000.0;
}

//! A duration in the form MSPDI files write, "PT8H0M0S"; none for any other text.
std::optional<double> writtenDuration(std::string_view text)
{
    if (!text.starts_with("PT"))
        return std::nullopt;
    size_t at = 2;
    const int64_t hours = digitRun(text, at);
    if (hours < 0 || at >= text.size() || text[at++] != 'H')
        return std::nullopt;
    const int64_t minutes = digitRun(text, at);
    if (minutes < 0 || at >= text.size() || text[at++] != 'M')
        return std::nullopt;
    const int64_t seconds = digitRun(text, at);
    // The S must be the last character; testing the length first also keeps text[at] in range.
    if (seconds < 0 || at + 1 != text.size() || text[at] != 'S')
        return std::nullopt;
    // Summed as the general reading sums them, so that both give the same value.
    double total = 0;
    total += double(hours) * 60;
    total += double(minutes);
    total += double(seconds) / 60;
    return total;
}

} // namespace

std::string_view trimmedAscii(std::string_view text)
{
    while (!text.empty() && isAsciiBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isAsciiBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view mspdiDateText(double serial, MspdiTextBuffer &buffer)
{
    const auto [day, ms] = vb::serialDayTime(serial);
    // Rounds to the nearest second, which can reach the end of the day: 23:59:59.600 is 86,399,600
    // ms and gives 86,400 seconds. That is written as 00:00:00 of the next day, so day and time
    // must both come from the rounded value.
    const int seconds = (ms + 500) / 1000;
    const QDate shown = seconds == 24 * 3600 ? day.addDays(1) : day;
    const int second = seconds % (24 * 3600);
    char *out = zeroPaddedDigits(buffer.data(), shown.year(), 4);
    *out++ = '-';
    out = zeroPaddedDigits(out, shown.month(), 2);
    *out++ = '-';
    out = zeroPaddedDigits(out, shown.day(), 2);
    *out++ = 'T';
    out = zeroPaddedDigits(out, second / 3600, 2);
    *out++ = ':';
    out = zeroPaddedDigits(out, second / 60 % 60, 2);
    *out++ = ':';
    out = zeroPaddedDigits(out, second % 60, 2);
    return {buffer.data(), size_t(out - buffer.data())};
}

std::optional<double> mspdiDate(QStringView text)
{
    text = text.trimmed();
    const QStringView dayText = text.first(std::min<qsizetype>(text.size(), 10));
    const QDate day = QDate::fromString(dayText.toString(), Qt::ISODate);
    if (!day.isValid() || dayText.size() != 10)
        return std::nullopt;
    if (text.size() == 10)
        return vb::toSerial(day);
    // The text is longer than ten characters here, since shorter ones and a bare date have already
    // returned.
    if (text[10] != u'T')
        return std::nullopt;
    const QTime time = QTime::fromString(text.sliced(11).toString(), Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    return vb::toSerial(day) + time.msecsSinceStartOfDay() / 86'400'000.0;
}

std::optional<double> mspdiDate(std::string_view text)
{
    if (const std::optional<double> written = writtenDate(trimmedAscii(text)))
        return written;
    return mspdiDate(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

std::string_view mspdiDurationText(double minutes, MspdiTextBuffer &buffer)
{
    // A negative length is written as zero. Rounding to whole seconds before splitting carries
    // correctly: 90.5 minutes become 5,430 seconds and "PT1H30M30S".
    const auto seconds = int64_t(std::llround(std::max(0.0, minutes) * 60));
    const int length = std::snprintf(buffer.data(), buffer.size(), "PT%lldH%lldM%lldS", (long long)(seconds / 3600),
                                     (long long)(seconds / 60 % 60), (long long)(seconds % 60));
    return {buffer.data(), size_t(length)};
}

// Adds up number and unit pairs from left to right: "P1DT2H" gives 1,440 + 120 = 1,560 minutes. A
// day counts as 24 hours, not as a working day, and years, months and weeks are refused.
std::optional<double> mspdiDurationMinutes(QStringView text)
{
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    if (negative)
        text = text.sliced(1);
    if (!text.startsWith(u'P') || text.size() < 2)
        return std::nullopt;
    text = text.sliced(1);
    double minutes = 0;
    bool inTime = false;
    bool any = false;
    while (!text.isEmpty()) {
        // Only the first T switches to time units; a second one falls through to the number scan,
        // finds no digits and is refused.
        if (text.front() == u'T' && !inTime) {
            inTime = true;
            text = text.sliced(1);
            continue;
        }
        qsizetype end = 0;
        // isDigit also accepts digits of other scripts, hence the limit to ASCII.
        while (end < text.size() && (text[end].isDigit() || text[end] == u'.') && text[end].unicode() < 128)
            ++end;
        // Refuses a unit without a number and a number without a unit; the latter would also make
        // text[end] read past the end.
        if (end == 0 || end == text.size())
            return std::nullopt;
        bool ok = false;
        // The scan lets several points through, so "1.2.3" is turned down here.
        const double value = QLocale::c().toDouble(text.first(end), &ok);
        if (!ok)
            return std::nullopt;
        const char16_t unit = text[end].unicode();
        if (!inTime && unit == u'D')
            minutes += value * 24 * 60;
        else if (inTime && unit == u'H')
            minutes += value * 60;
        else if (inTime && unit == u'M')
            minutes += value;
        else if (inTime && unit == u'S')
            minutes += value / 60;
        else
            return std::nullopt;
        any = true;
        text = text.sliced(end + 1);
    }
    // "PT" alone has no amount and is no duration, unlike "PT0S", which is zero.
    if (!any)
        return std::nullopt;
    return negative ? -minutes : minutes;
}

std::optional<double> mspdiDurationMinutes(std::string_view text)
{
    if (const std::optional<double> written = writtenDuration(trimmedAscii(text)))
        return written;
    return mspdiDurationMinutes(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

} // namespace varo
