#include "schedule/relationentry.h"

#include "base/vbnumbers.h"
#include "model/relationlist.h"

namespace {

// The length of the decimal text of the entry's id: for plain digits
// without a leading zero the digits themselves, else the text of the number read.
qsizetype idTextLength(QStringView entry, double id)
{
    constexpr qsizetype maxPlainDigits = 9;
    qsizetype digits = 0;
    while (digits < entry.size() && digits <= maxPlainDigits && entry[digits] >= u'0' && entry[digits] <= u'9')
        ++digits;
    const bool plain = digits > 0 && digits <= maxPlainDigits && (entry[0] != u'0' || digits == 1)
                       && (digits == entry.size() || entry[digits] == u'F' || entry[digits] == u'S');
    return plain ? digits : relationlist::idText(id).size();
}

RelationEntry::Type typeOf(QStringView type)
{
    if (type.isEmpty() || type == u"FS")
        return RelationEntry::FinishStart;
    if (type == u"SS")
        return RelationEntry::StartStart;
    if (type == u"FF")
        return RelationEntry::FinishFinish;
    if (type == u"SF")
        return RelationEntry::StartFinish;
    return RelationEntry::Unknown;
}

} // namespace

RelationEntry RelationEntry::parse(QStringView entry)
{
    RelationEntry parsed;
    parsed.id = relationlist::leadingNumber(entry);
    const qsizetype idLength = idTextLength(entry, parsed.id);
    const QStringView type = relationlist::typeOf(entry, idLength);
    parsed.type = typeOf(type);
    parsed.fromStart = type.startsWith(u'S');
    if (type.size() == 2 && entry.size() > idLength + 2)
        parsed.lag = float(vb::Val(entry.sliced(idLength + 2)));
    return parsed;
}
