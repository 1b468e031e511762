/*
 * Reads the text of XML fields into numbers, dates and booleans, answering nothing where a text
 * does not fit. Numbers first try a fast parser for plain decimals and fall back on the general vb
 * reading; the result is then rounded or narrowed to the target type with a range check. UTF-8
 * input skips widening when the fast parser succeeds, and otherwise goes through the same code as
 * UTF-16. The leading variants take their number from vb::Val instead, but pass the same range
 * checks.
 */
#include "interchange/xmlfieldvalue.h"

#include "base/dayserial.h"
#include "base/vberror.h"
#include "base/vbnumbers.h"

#include <QDate>
#include <QString>
#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <limits>

namespace varo {

namespace XmlFieldValue {

namespace {

/*!
 * The value of a plain decimal as the writer writes it ("-12.5", "3e-05"):
 * most numbers of a document, read here without the general reading's cost;
 * nothing for any other text, which the general reading then takes.
 */
template<class Char>
std::optional<double> plainDecimal(const Char *text, qsizetype size)
{
    char ascii[32];
    // The empty check must come before text[0] is read; a text of 32 characters or more is left to
    // the general reading.
    if (size == 0 || size >= qsizetype(sizeof ascii))
        return std::nullopt;
    const auto isDigit = [](Char c) { return c >= Char('0') && c <= Char('9'); };
    qsizetype at = text[0] == Char('-') ? 1 : 0;
    const auto digits = [&] {
        const qsizetype start = at;
        while (at < size && isDigit(text[at]))
            ++at;
        return at > start;
    };
    // The position after the increment is never 0, so a match both moves on and answers true.
    const auto skip = [&](char c) { return at < size && text[at] == Char(c) && ++at; };
    // Digits are required on both sides of the point, so ".5" and "5." are left to the general
    // reading.
    if (!digits() || (skip('.') && !digits()))
        return std::nullopt;
    if (skip('e') || skip('E')) {
        if (!skip('-'))
            skip('+');
        if (!digits())
            return std::nullopt;
    }
    if (at != size)
        return std::nullopt;
    const bool negative = text[0] == Char('-');
    // Fifteen digits fit both int64_t and the exact whole numbers of a double; negative counts as
    // 1 here and leaves the sign out of the length.
    if (size - negative <= 15 && std::all_of(text + negative, text + size, isDigit)) {
        // A whole number short enough to be exact in a double, nearly every number of a document.
        int64_t whole = 0;
        for (qsizetype i = negative; i < size; ++i)
            whole = whole * 10 + (text[i] - Char('0'));
        return negative ? -double(whole) : double(whole);
    }
    // Narrowing loses nothing, since the checks above let through just digits, signs, a point and
    // an exponent letter.
    for (qsizetype i = 0; i < size; ++i)
        ascii[i] = char(text[i]);
    double value = 0;
    const std::from_chars_result read = std::from_chars(ascii, ascii + size, value);
    if (read.ec != std::errc() || read.ptr != ascii + size || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> number(QStringView text)
{
    if (const std::optional<double> plain = plainDecimal(text.utf16(), text.size()))
        return plain;
    // A text that vb::toNumber refuses by throwing is answered as nothing, so callers have one
    // kind of failure to handle.
    try {
        const double value = vb::toNumber(text);
        if (std::isfinite(value))
            return value;
    } catch (const VbError &) {
    }
    return std::nullopt;
}

/*!
 * \a read of \a utf8 widened: a short ASCII text, as nearly every value is,
 * on the stack.
 */
template<class Read>
auto widened(std::string_view utf8, Read read)
{
    char16_t wide[64];
    // One ASCII byte is one UTF-16 unit, so 64 units are enough for a text of up to 64 bytes.
    if (utf8.size() <= std::size(wide)
        && std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::copy(utf8.begin(), utf8.end(), wide);
        return read(QStringView(wide, qsizetype(utf8.size())));
    }
    // The temporary string lives just until read returns, so read must not hand back a view of it.
    return read(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

std::optional<double> number(std::string_view utf8)
{
    if (const std::optional<double> plain = plainDecimal(utf8.data(), qsizetype(utf8.size())))
        return plain;
    return widened(utf8, [](QStringView text) { return number(text); });
}

template<class Int>
std::optional<Int> rounded(std::optional<double> value)
{
    if (!value)
        return std::nullopt;
    // Rounding comes before the range check: for int16_t, 32767.4 becomes 32767 and is taken,
    // while 32767.5 becomes 32768 and is not. Converting a value out of range to an integer would
    // be undefined.
    const double whole = vb::Round(*value);
    if (whole < double(std::numeric_limits<Int>::min()) || whole > double(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return Int(whole);
}

std::optional<float> toSingle(std::optional<double> value)
{
    // A value such as 1E39 gives nothing instead of overflowing the float.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > double(FLT_MAX))
        return std::nullopt;
    return float(*value);
}

//! Reads the digits at \a at (at most \a most of them, at least one) into \a value.
bool digits(QStringView text, qsizetype &at, int most, int &value)
{
    value = 0;
    const qsizetype start = at;
    // Stopping at most digits keeps value small; further digits stay in the text and make the
    // caller's next check fail.
    while (at < text.size() && at - start < most && text[at] >= u'0' && text[at] <= u'9')
        value = value * 10 + (text[at++].unicode() - u'0');
    return at > start;
}

bool skip(QStringView text, qsizetype &at, char16_t c)
{
    // A mismatch leaves the position as it was, so callers can try another character or treat this
    // one as optional.
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    return true;
}

//! "y-M-d" or "y/M/d" at \a at, as a serial of midnight.
std::optional<double> dayAt(QStringView text, qsizetype &at)
{
    int y = 0, m = 0, d = 0;
    if (!digits(text, at, 4, y))
        return std::nullopt;
    // The first separator found must also be the second, so "2024-01/15" is refused.
    const char16_t separator = at < text.size() ? text[at].unicode() : 0;
    if ((separator != u'-' && separator != u'/') || !skip(text, at, separator) || !digits(text, at, 2, m)
        || !skip(text, at, separator) || !digits(text, at, 2, d))
        return std::nullopt;
    const QDate day(y, m, d);
    // QDate rejects days such as 30 February; a two-digit year is refused and not moved into a
    // century.
    if (!day.isValid() || y < 100)
        return std::nullopt;
    return vb::toSerial(day);
}

//! "H:mm", "H:mm:ss" or "H:mm:ss.fff" at \a at, as a fraction of a day.
std::optional<double> timeAt(QStringView text, qsizetype &at)
{
    int h = 0, m = 0, s = 0, ms = 0;
    if (!digits(text, at, 2, h) || !skip(text, at, u':') || !digits(text, at, 2, m))
        return std::nullopt;
    if (skip(text, at, u':')) {
        if (!digits(text, at, 2, s))
            return std::nullopt;
        if (skip(text, at, u'.')) {
            const qsizetype start = at;
            if (!digits(text, at, 3, ms))
                return std::nullopt;
            // The digits are a decimal fraction of a second: ".5" is scaled from 5 to 500
            // milliseconds.
            for (qsizetype width = at - start; width < 3; ++width)
                ms *= 10;
        }
    }
    if (h > 23 || m > 59 || s > 59)
        return std::nullopt;
    // 12:00 is 43200 of 86400 seconds, so 0.5.
    return ((h * 60.0 + m) * 60.0 + s + ms / 1000.0) / 86400.0;
}

} // namespace

std::optional<int16_t> int16(QStringView text)
{
    return rounded<int16_t>(number(text));
}

std::optional<int32_t> int32(QStringView text)
{
    return rounded<int32_t>(number(text));
}

std::optional<float> single(QStringView text)
{
    return toSingle(number(text));
}

std::optional<double> date(QStringView text)
{
    const QStringView t = text.trimmed();
    qsizetype at = 0;
    // A time alone is a time of the zero date.
    const bool timeOnly = t.indexOf(u':') >= 0 && t.indexOf(u'-') < 0 && t.indexOf(u'/') < 0;
    // Stays 0 for a time alone, so that the sum below is just the time.
    std::optional<double> day = 0.0;
    if (!timeOnly) {
        day = dayAt(t, at);
        if (!day)
            return std::nullopt;
        if (at == t.size())
            return day;
        // Either one "T" or a run of spaces may stand between day and time.
        if (!skip(t, at, u'T')) {
            if (!skip(t, at, u' '))
                return std::nullopt;
            while (skip(t, at, u' ')) {
            }
        }
    }
    const std::optional<double> time = timeAt(t, at);
    // Text left after the time, such as a zone mark or a fourth digit of the milliseconds, makes
    // the whole value unreadable.
    if (!time || at != t.size())
        return std::nullopt;
    // Before the epoch the whole part names the day and the fraction the time.
    return *day < 0 ? *day - *time : *day + *time;
}

std::optional<bool> boolean(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    // A number other than 0 counts as true, so "-1" reads as true and "0.0" as false.
    if (const auto value = number(trimmed))
        return *value != 0;
    return std::nullopt;
}

std::optional<int16_t> int16(std::string_view utf8)
{
    return rounded<int16_t>(number(utf8));
}

std::optional<int32_t> int32(std::string_view utf8)
{
    return rounded<int32_t>(number(utf8));
}

std::optional<float> single(std::string_view utf8)
{
    return toSingle(number(utf8));
}

std::optional<double> date(std::string_view utf8)
{
    // Dates have no parser for bytes, so they are widened first and read by the overload above.
    return widened(utf8, [](QStringView text) { return date(text); });
}

std::optional<bool> boolean(std::string_view utf8)
{
    return widened(utf8, [](QStringView text) { return boolean(text); });
}

std::optional<float> leadingSingle(QStringView text)
{
    return toSingle(vb::Val(text));
}

std::optional<int16_t> leadingInt16(QStringView text)
{
    return rounded<int16_t>(vb::Val(text));
}

std::optional<int32_t> leadingInt32(QStringView text)
{
    return rounded<int32_t>(vb::Val(text));
}

std::optional<uint8_t> leadingByte(QStringView text)
{
    // Values that round to below 0 or above 255 give nothing; they are not wrapped.
    return rounded<uint8_t>(vb::Val(text));
}

} // namespace XmlFieldValue

} // namespace varo
