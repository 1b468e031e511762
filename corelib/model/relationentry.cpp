#include "model/relationentry.h"

#include "base/vberror.h"
#include "base/vbnumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace varo {

namespace {

constexpr int maxPlainIdDigits = 9;   // any nine digits fit 32 bits
constexpr int maxPlainLagDigits = 15; // any fifteen digits are exact in a double

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isTypeLetter(char16_t c)
{
    return c == u'F' || c == u'S';
}

// A piece of a list ends at its ";" or at the end of the text.
bool endsPiece(const char16_t *c, const char16_t *end)
{
    return c == end || *c == u';';
}

RelationEntry::Type typeOf(char16_t first, char16_t second)
{
    if (first == u'F')
        return second == u'S' ? RelationEntry::FinishStart : RelationEntry::FinishFinish;
    return second == u'S' ? RelationEntry::StartStart : RelationEntry::StartFinish;
}

RelationEntry::Type typeOf(QStringView type)
{
    if (type.isEmpty())
        return RelationEntry::FinishStart;
    if (type.size() != 2 || !isTypeLetter(type[0].unicode()) || !isTypeLetter(type[1].unicode()))
        return RelationEntry::Unknown;
    return typeOf(type[0].unicode(), type[1].unicode());
}

/*
 * The plain forms, read directly in one scan up to the end of the piece.
 * Nearly every entry is plain: Val reads the others.
 */

// A plain id: at most nine digits, no leading zero, ended by the piece or a
// type letter. Returns where it ends; null when the id is not plain.
const char16_t *plainId(const char16_t *c, const char16_t *end, int32_t &id)
{
    const char16_t *const first = c;
    const char16_t *const last = end - first > maxPlainIdDigits ? first + maxPlainIdDigits : end;
    int32_t value = 0;
    while (c != last && isDigit(*c))
        value = value * 10 + (*c++ - u'0');
    if (c == first || (*first == u'0' && c - first > 1) || !(endsPiece(c, end) || isTypeLetter(*c)))
        return nullptr;
    id = value;
    return c;
}

// A plain lag ("2", "-1", "1.5"), ended by the piece. A mantissa of at most
// fifteen digits over a power of ten is exact in a double on both sides, so
// their quotient is the correctly rounded value that Val reads. Returns
// where it ends; null when the lag is not plain.
const char16_t *plainLag(const char16_t *c, const char16_t *end, double &lag)
{
    static constexpr double powersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = c != end && *c == u'-';
    if (negative)
        ++c;
    int64_t mantissa = 0;
    int digits = 0;
    int decimals = -1;
    for (; !endsPiece(c, end); ++c) {
        if (*c == u'.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (!isDigit(*c) || ++digits > maxPlainLagDigits)
            return nullptr;
        mantissa = mantissa * 10 + (*c - u'0');
        if (decimals >= 0)
            ++decimals;
    }
    if (digits == 0 || decimals == 0)
        return nullptr;
    const double value = decimals < 0 ? double(mantissa) : double(mantissa) / powersOfTen[decimals];
    lag = negative ? -value : value;
    return c;
}

// A plain id, alone or followed by a known type, alone or followed by a
// plain lag. Returns where the piece ends; null when the entry is not plain.
const char16_t *readPlain(const char16_t *c, const char16_t *end, RelationEntry &parsed)
{
    int32_t id = 0;
    c = plainId(c, end, id);
    if (!c)
        return nullptr;
    parsed.id = id;
    if (endsPiece(c, end)) {
        parsed.idOnly = true;
        return c;
    }
    if (end - c < 2 || !isTypeLetter(c[1]))
        return nullptr;
    parsed.type = typeOf(c[0], c[1]);
    parsed.fromStart = c[0] == u'S';
    c += 2;
    if (endsPiece(c, end))
        return c;
    double lag = 0;
    c = plainLag(c, end, lag);
    parsed.lag = float(lag);
    return c;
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

double lagOf(QStringView text)
{
    const char16_t *const end = text.utf16() + text.size();
    double lag = 0;
    return plainLag(text.utf16(), end, lag) == end ? lag : vb::Val(text);
}

// Any entry, by the rule. An id beyond the 32-bit range raises overflow,
// unless \a beyondRangeNamesNoWork: the entry then holds only its number,
// which names no work, and the rest of it is not read.
RelationEntry parseAny(QStringView entry, bool beyondRangeNamesNoWork)
{
    const double id = RelationEntry::leadingNumber(entry);
    RelationEntry parsed;
    parsed.id = id;
    if (!inIdRange(id)) {
        if (beyondRangeNamesNoWork)
            return parsed;
        throw VbError(VbError::Overflow);
    }
    const QString idText = RelationEntry::idText(id);
    parsed.idOnly = idText == entry && RelationEntry::workId(id).has_value();
    if (idText.size() >= entry.size())
        return parsed;
    const QStringView type = entry.mid(idText.size(), 2);
    parsed.type = typeOf(type);
    parsed.fromStart = type[0] == u'S';
    if (type.size() == 2 && entry.size() > idText.size() + 2)
        parsed.lag = single(lagOf(entry.sliced(idText.size() + 2)));
    return parsed;
}

} // namespace

RelationEntry RelationEntry::parse(QStringView entry)
{
    const char16_t *const end = entry.utf16() + entry.size();
    RelationEntry parsed;
    if (readPlain(entry.utf16(), end, parsed) == end)
        return parsed;
    return parseAny(entry, false);
}

qsizetype RelationEntry::parseNext(QStringView text, RelationEntry &entry)
{
    const char16_t *const begin = text.utf16();
    const char16_t *const end = begin + text.size();
    entry = RelationEntry();
    const char16_t *stop = readPlain(begin, end, entry);
    const bool plain = stop != nullptr;
    if (!plain)
        stop = std::find(begin, end, u';');
    if (stop == end)
        return -1;
    if (!plain)
        entry = parseAny(QStringView(begin, stop), true);
    return stop - begin;
}

double RelationEntry::leadingNumber(QStringView entry)
{
    int32_t id = 0;
    return plainId(entry.utf16(), entry.utf16() + entry.size(), id) ? double(id) : vb::Val(entry);
}

QString RelationEntry::idText(double number)
{
    constexpr double exactLimit = 1e15;
    if (number == std::trunc(number) && std::abs(number) < exactLimit)
        return QString::number(qint64(number));
    return QString::number(number, 'g', 15);
}

} // namespace varo
