#include "vbnumbers.h"

#include "vberror.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace varo {

namespace vb {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// "&H1F" / "&O17": the digits after the prefix in base 16 or 8, as far as they go.
double radixPrefixValue(QStringView text, int base)
{
    double value = 0;
    for (QChar c : text) {
        if (isBlank(c))
            continue;
        const int digit = c.isDigit() ? c.digitValue()
                          : (base == 16 && c.toUpper() >= u'A' && c.toUpper() <= u'F')
                              ? c.toUpper().unicode() - u'A' + 10
                              : -1;
        if (digit < 0 || digit >= base)
            break;
        value = value * base + digit;
    }
    return value;
}

// Copies the numeric prefix of text (blanks dropped) into a plain C-locale number text.
QString numericPrefix(QStringView text)
{
    QString out;
    int i = 0;
    const int n = int(text.size());
    auto skipBlanks = [&] {
        while (i < n && isBlank(text[i]))
            ++i;
    };
    skipBlanks();
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        out += text[i++];
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (isBlank(c))
            continue;
        if (isDigit(c)) {
            out += c;
            digits = true;
        } else if (c == u'.' && !point) {
            out += c;
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return QString();
    if (i < n && (text[i].toUpper() == u'E' || text[i].toUpper() == u'D')) {
        QString exponent = QStringLiteral("e");
        int j = i + 1;
        while (j < n && isBlank(text[j]))
            ++j;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            exponent += text[j++];
        bool expDigits = false;
        for (; j < n && (isDigit(text[j]) || isBlank(text[j])); ++j) {
            if (isDigit(text[j])) {
                exponent += text[j];
                expDigits = true;
            }
        }
        if (expDigits)
            out += exponent;
    }
    return out;
}

template<typename Int>
Int roundedInto(double value)
{
    const double r = Round(value);
    if (!(r >= double(std::numeric_limits<Int>::min()) && r <= double(std::numeric_limits<Int>::max())))
        throw VbError(VbError::Overflow);
    return Int(r);
}

} // namespace

double Val(QStringView text)
{
    int i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    const QStringView rest = text.mid(i);
    if (rest.size() >= 2 && rest[0] == u'&') {
        const QChar radix = rest[1].toUpper();
        if (radix == u'H')
            return radixPrefixValue(rest.mid(2), 16);
        if (radix == u'O')
            return radixPrefixValue(rest.mid(2), 8);
    }
    const QString prefix = numericPrefix(rest);
    if (prefix.isEmpty())
        return 0;
    bool ok = false;
    const double value = QLocale::c().toDouble(prefix, &ok);
    return ok ? value : 0;
}

double toNumber(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.size() >= 2 && trimmed[0] == u'&') {
        const QChar radix = trimmed[1].toUpper();
        bool ok = false;
        const qlonglong v = trimmed.mid(2).toLongLong(&ok, radix == u'H' ? 16 : radix == u'O' ? 8 : 0);
        if (ok && (radix == u'H' || radix == u'O'))
            return double(v);
        throw VbError(VbError::TypeMismatch);
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || trimmed.isEmpty())
        throw VbError(VbError::TypeMismatch);
    return value;
}

double Round(double value)
{
    // nearbyint follows the current rounding mode, which is round-to-nearest-even.
    return std::nearbyint(value);
}

int16_t CInt(double value)
{
    return roundedInto<int16_t>(value);
}

int32_t CLng(double value)
{
    return roundedInto<int32_t>(value);
}

int16_t CInt(QStringView text)
{
    return CInt(toNumber(text));
}

int32_t CLng(QStringView text)
{
    return CLng(toNumber(text));
}

QString Format(long long value, QStringView zeros)
{
    const int width = int(zeros.count(u'0'));
    const QString digits = QString::number(value < 0 ? -value : value).rightJustified(width, u'0');
    return value < 0 ? QStringLiteral("-") + digits : digits;
}

namespace {

/*!
 * True when \a value lies exactly halfway between two texts of seven
 * significant digits: its shortest text has eight, the last a 5, and it is
 * the value itself. Such a value is rounded away from zero, not to even.
 */
bool isTieAtSevenDigits(float value)
{
    char text[32];
    const char *const end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    const char *const exponent = std::find(static_cast<const char *>(text), end, 'e');
    const auto digits = std::count_if(static_cast<const char *>(text), exponent, [](char c) { return c >= '0' && c <= '9'; });
    if (digits != 8 || exponent[-1] != '5')
        return false;
    double parsed = 0;
    std::from_chars(text, end, parsed);
    return parsed == double(value);
}

} // namespace

// The plan document writes every single through here: the general text
// comes from to_chars, which rounds a tie to even, and only a tie from
// Qt's slower text, which rounds it away from zero.
QString singleText(float value)
{
    if (value == 0.0f)
        return QStringLiteral("0");
    if (std::isnan(value) || isTieAtSevenDigits(value)) {
        QString text = QString::number(double(value), 'g', 7);
        text.replace(u'e', u'E');
        return text;
    }
    char text[32];
    char *const end = std::to_chars(text, text + sizeof text, double(value), std::chars_format::general, 7).ptr;
    std::replace(text, end, 'e', 'E');
    return QString::fromLatin1(text, qsizetype(end - text));
}

} // namespace vb

} // namespace varo
