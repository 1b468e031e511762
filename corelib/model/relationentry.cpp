#include "model/relationentry.h"

#include "base/vberror.h"
#include "base/vbnumbers.h"

#include <cmath>
#include <limits>

namespace varo {

namespace {

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isTypeLetter(char16_t c)
{
    return c == u'F' || c == u'S';
}

// The length of the plain id that begins \a entry, 0 when it has none: at
// most nine digits (so that it fits 32 bits), no leading zero, ended by the
// entry or a type letter. Its value goes to \a value. Nearly every id is
// plain; the others are left to Val.
qsizetype plainId(QStringView entry, int32_t &value)
{
    constexpr qsizetype maxDigits = 9;
    const char16_t *const text = entry.utf16();
    const qsizetype size = entry.size();
    qsizetype digits = 0;
    int32_t read = 0;
    while (digits < size && digits < maxDigits && isDigit(text[digits]))
        read = read * 10 + (text[digits++] - u'0');
    if (digits == 0 || (text[0] == u'0' && digits > 1) || (digits < size && !isTypeLetter(text[digits])))
        return 0;
    value = read;
    return digits;
}

struct LeadingId
{
    double number;
    qsizetype textLength; // of the decimal text of the number
    bool wholeEntry;      // the entry is that text and nothing else
};

LeadingId leadingId(QStringView entry)
{
    int32_t value = 0;
    if (const qsizetype digits = plainId(entry, value))
        return {double(value), digits, digits == entry.size()};
    const double number = vb::Val(entry);
    const QString text = RelationEntry::idText(number);
    return {number, text.size(), text == entry};
}

RelationEntry::Type typeOf(QStringView type)
{
    if (type.isEmpty())
        return RelationEntry::FinishStart;
    if (type.size() != 2 || !isTypeLetter(type[0].unicode()) || !isTypeLetter(type[1].unicode()))
        return RelationEntry::Unknown;
    if (type[0] == u'F')
        return type[1] == u'S' ? RelationEntry::FinishStart : RelationEntry::FinishFinish;
    return type[1] == u'S' ? RelationEntry::StartStart : RelationEntry::StartFinish;
}

// The value of a lag written as plain decimal text ("2", "-1", "1.5"), as
// Val reads it: a mantissa of at most 15 digits over a power of ten is
// exact in a double on both sides, so their quotient is the correctly
// rounded value. Any other text is left to Val.
double lagOf(QStringView text)
{
    static constexpr double powersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr qsizetype maxDigits = 15;
    const bool negative = text.startsWith(u'-');
    int64_t mantissa = 0;
    qsizetype digits = 0;
    qsizetype decimals = -1;
    for (qsizetype i = negative ? 1 : 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (!isDigit(c) || ++digits > maxDigits)
            return vb::Val(text);
        mantissa = mantissa * 10 + (c - u'0');
        if (decimals >= 0)
            ++decimals;
    }
    if (digits == 0 || decimals == 0)
        return vb::Val(text);
    const double value = double(mantissa) / powersOfTen[decimals < 0 ? 0 : decimals];
    return negative ? -value : value;
}

bool inIdRange(double number)
{
    constexpr double low = std::numeric_limits<int32_t>::min();
    constexpr double high = std::numeric_limits<int32_t>::max();
    return number >= low && number <= high;
}

float single(double value)
{
    if (!(std::abs(value) <= double(std::numeric_limits<float>::max())))
        throw VbError(VbError::Overflow);
    return float(value);
}

} // namespace

RelationEntry RelationEntry::parse(QStringView entry)
{
    const LeadingId leading = leadingId(entry);
    if (!inIdRange(leading.number))
        throw VbError(VbError::Overflow);
    RelationEntry parsed;
    parsed.id = leading.number;
    parsed.idOnly = leading.wholeEntry && workId(leading.number).has_value();
    if (leading.textLength >= entry.size())
        return parsed;
    const QStringView type = entry.mid(leading.textLength, 2);
    parsed.type = typeOf(type);
    parsed.fromStart = type[0] == u'S';
    if (type.size() == 2 && entry.size() > leading.textLength + 2)
        parsed.lag = single(lagOf(entry.sliced(leading.textLength + 2)));
    return parsed;
}

double RelationEntry::leadingNumber(QStringView entry)
{
    int32_t value = 0;
    return plainId(entry, value) > 0 ? double(value) : vb::Val(entry);
}

std::optional<int32_t> RelationEntry::workId(double number)
{
    if (!inIdRange(number) || number != double(int32_t(number)))
        return std::nullopt;
    return int32_t(number);
}

QString RelationEntry::idText(double number)
{
    constexpr double exactLimit = 1e15;
    if (number == std::trunc(number) && std::abs(number) < exactLimit)
        return QString::number(qint64(number));
    return QString::number(number, 'g', 15);
}

} // namespace varo
