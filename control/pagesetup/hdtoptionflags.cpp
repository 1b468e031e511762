/*
 * Turns stored option text into five flags and back; anything else the text held is dropped on the
 * way.
 */
#include "hdtoptionflags.h"

namespace varo {

HdtOptionFlags HdtOptionFlags::parse(const QString &text)
{
    // Case matters and commas are not needed: "LOGFRE" sets both.
    const auto has = [&text](QStringView code) { return text.contains(code); };
    return {has(u"LOG"), has(u"FRE"), has(u"SCH"), has(u"NAM"), has(u"HOL")};
}

QString HdtOptionFlags::text() const
{
    QString flags;
    const std::pair<bool, QStringView> codes[] = {
        {LOG, u"LOG,"}, {FRE, u"FRE,"}, {SCH, u"SCH,"}, {NAM, u"NAM,"}, {HOL, u"HOL,"}};
    for (const auto &[on, code] : codes)
        if (on)
            flags += code;
    return flags;
}

} // namespace varo
