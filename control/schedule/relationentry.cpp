#include "schedule/relationentry.h"

#include "base/vbnumbers.h"
#include "model/relationlist.h"

namespace varo {

namespace {

struct LeadingId
{
    double id;
    qsizetype textLength; // of the decimal text of the id
};

// The entry's leading number and the length of its decimal text. Most ids
// are plain digits without a leading zero, ended by the entry or a type
// letter: those are read here in one scan; Val reads the others.
LeadingId leadingId(QStringView entry)
{
    constexpr qsizetype maxPlainDigits = 9;
    int32_t value = 0;
    qsizetype digits = 0;
    while (digits < entry.size() && digits <= maxPlainDigits && entry[digits] >= u'0' && entry[digits] <= u'9')
        value = value * 10 + (entry[digits++].unicode() - u'0');
    const bool plain = digits > 0 && digits <= maxPlainDigits && (entry[0] != u'0' || digits == 1)
                       && (digits == entry.size() || entry[digits] == u'F' || entry[digits] == u'S');
    if (plain)
        return {double(value), digits};
    const double id = relationlist::leadingNumber(entry);
    return {id, relationlist::idText(id).size()};
}

RelationEntry::Type typeOf(QStringView type)
{
    if (type.isEmpty())
        return RelationEntry::FinishStart;
    const auto end = [](QChar c) { return c == u'F' || c == u'S'; };
    if (type.size() != 2 || !end(type[0]) || !end(type[1]))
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
        const QChar c = text[i];
        if (c == u'.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (c < u'0' || c > u'9' || ++digits > maxDigits)
            return vb::Val(text);
        mantissa = mantissa * 10 + (c.unicode() - u'0');
        if (decimals >= 0)
            ++decimals;
    }
    if (digits == 0 || decimals == 0)
        return vb::Val(text);
    const double value = double(mantissa) / powersOfTen[decimals < 0 ? 0 : decimals];
    return negative ? -value : value;
}

} // namespace

RelationEntry RelationEntry::parse(QStringView entry)
{
    RelationEntry parsed;
    const LeadingId leading = leadingId(entry);
    parsed.id = leading.id;
    const qsizetype idLength = leading.textLength;
    parsed.idOnly = idLength == entry.size() && relationlist::workId(parsed.id).has_value();
    const QStringView type = relationlist::typeOf(entry, idLength);
    parsed.type = typeOf(type);
    parsed.fromStart = type.startsWith(u'S');
    if (type.size() == 2 && entry.size() > idLength + 2)
        parsed.lag = float(lagOf(entry.sliced(idLength + 2)));
    return parsed;
}

} // namespace varo
