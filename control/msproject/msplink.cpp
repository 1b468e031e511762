/*
 * Converts a task link between its successor text, such as "5FS+2 days", the MspLink itself and
 * the LinkLag number of a file. parse() and text() are counterparts that share the table of
 * relation types. The lag stays in its own unit, and only linkLag() and setLinkLag() ask the
 * project how long that unit is. Much of the code relies on an elapsed unit's code being the plain
 * one plus 1.
 */
#include "msproject/msplink.h"

#include "msproject/mspproject.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>

namespace varo {

namespace {

struct UnitName
{
    QStringView name;
    // The code of the plain unit; unitFormat() adds 1 for the elapsed one.
    int32_t format;
};

// The words a lag's unit may be written with; an "e" before one makes it elapsed.
constexpr std::array unitNames {
    UnitName {u"m", MspLink::Minutes},   UnitName {u"min", MspLink::Minutes},  UnitName {u"mins", MspLink::Minutes},
    UnitName {u"minute", MspLink::Minutes}, UnitName {u"minutes", MspLink::Minutes},
    UnitName {u"h", MspLink::Hours},     UnitName {u"hr", MspLink::Hours},     UnitName {u"hrs", MspLink::Hours},
    UnitName {u"hour", MspLink::Hours},  UnitName {u"hours", MspLink::Hours},
    UnitName {u"d", MspLink::Days},      UnitName {u"dy", MspLink::Days},      UnitName {u"dys", MspLink::Days},
    UnitName {u"day", MspLink::Days},    UnitName {u"days", MspLink::Days},
    UnitName {u"w", MspLink::Weeks},     UnitName {u"wk", MspLink::Weeks},     UnitName {u"wks", MspLink::Weeks},
    UnitName {u"week", MspLink::Weeks},  UnitName {u"weeks", MspLink::Weeks},
    UnitName {u"mo", MspLink::Months},   UnitName {u"mon", MspLink::Months},   UnitName {u"mons", MspLink::Months},
    UnitName {u"month", MspLink::Months}, UnitName {u"months", MspLink::Months},
    UnitName {u"%", MspLink::Percent},
};

struct TypeName
{
    QStringView letters;
    MspLink::Type type;
};

// In the order of MspLink::Type, because text() uses the type as an index. Each name has two
// letters, the length parse() cuts off.
constexpr std::array typeNames {TypeName {u"FF", MspLink::FF}, TypeName {u"FS", MspLink::FS},
                                TypeName {u"SF", MspLink::SF}, TypeName {u"SS", MspLink::SS}};

std::optional<int32_t> unitFormat(QStringView word)
{
    int32_t elapsed = 0;
    // The length check keeps a lone "e" from being cut down to an empty word. "edays" becomes
    // "days", 7, and with the 1 added elapsed days, 8.
    if (word.size() > 1 && word.front() == u'e') {
        elapsed = 1;
        word = word.sliced(1);
    }
    for (const UnitName &unit : unitNames) {
        if (word.compare(unit.name, Qt::CaseInsensitive) == 0)
            return unit.format + elapsed;
    }
    return std::nullopt;
}

// Gives a count, not a position, and 0 when from is the end of the text. QChar::isDigit() also
// accepts digits of other scripts, so the limit of 128 narrows it to 0 to 9.
qsizetype digitsAt(QStringView text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128)
        ++end;
    return end - from;
}

//! The singular and plural word of \a format, as successor texts show lags.
std::pair<QStringView, QStringView> unitWords(int32_t format)
{
    // Maps an elapsed code to its plain one and leaves plain codes alone: 8 gives 7 | 1 = 7, and 7
    // gives 6 | 1 = 7.
    switch ((format - 1) | 1) {
    case MspLink::Minutes: return {u"min", u"mins"};
    case MspLink::Hours: return {u"hr", u"hrs"};
    case MspLink::Weeks: return {u"wk", u"wks"};
    case MspLink::Months: return {u"mon", u"mons"};
    case MspLink::Percent: return {u"%", u"%"};
    default: return {u"day", u"days"};
    }
}

bool isPercent(int32_t format)
{
    return format == MspLink::Percent || format == MspLink::ElapsedPercent;
}

//! Minutes in one of \a format's units, a time unit; 0 for a project that gives its days no minutes.
double unitMinutes(int32_t format, const MspProject &project)
{
    // Elapsed units run round the clock and so ignore the project's working minutes. Percent units
    // have no length and would end in the default, so callers sort them out with isPercent()
    // first.
    constexpr double day = 24 * 60;
    switch (format) {
    case MspLink::Minutes:
    case MspLink::ElapsedMinutes: return 1;
    case MspLink::Hours:
    case MspLink::ElapsedHours: return 60;
    case MspLink::Days: return project.MinutesPerDay;
    case MspLink::ElapsedDays: return day;
    case MspLink::Weeks: return project.MinutesPerWeek;
    case MspLink::ElapsedWeeks: return 7 * day;
    case MspLink::Months: return double(project.DaysPerMonth) * project.MinutesPerDay;
    default: return 30 * day; // elapsed months, the only unit left
    }
}

} // namespace

double MspLink::linkLag(const MspProject &project) const
{
    // The factor 10 makes tenths of a minute. 2 days of 480 minutes give 9600, 2 elapsed days
    // 28800.
    return isPercent(lagFormat) ? lag : lag * unitMinutes(lagFormat, project) * 10;
}

bool MspLink::setLinkLag(double LinkLag, int32_t format, const MspProject &project)
{
    if (!isFormat(format))
        return false;
    if (isPercent(format)) {
        lag = LinkLag;
    } else {
        const double minutes = unitMinutes(format, project);
        // A project with days of 0 minutes would lead to a division by zero. Both refusals come
        // before the first assignment, so a failed call leaves the link as it was.
        if (!(minutes > 0))
            return false;
        lag = LinkLag / 10 / minutes;
    }
    lagFormat = format;
    return true;
}

bool MspLink::isFormat(int32_t format)
{
    return (format >= Minutes && format <= ElapsedMonths) || format == Percent || format == ElapsedPercent;
}

std::optional<MspLink> MspLink::parse(QStringView entry, int32_t defaultFormat)
{
    entry = entry.trimmed();
    const qsizetype idDigits = digitsAt(entry, 0);
    if (idDigits == 0)
        return std::nullopt;
    bool ok = false;
    MspLink link;
    // The text is digits alone, so this fails only for a number too large for an int.
    link.id = entry.first(idDigits).toInt(&ok);
    if (!ok)
        return std::nullopt;
    QStringView rest = entry.sliced(idDigits);
    if (rest.isEmpty())
        return link;
    // The letters must follow the number directly: "5 FS" is refused, while blanks after the
    // letters are allowed.
    const auto type = std::find_if(typeNames.begin(), typeNames.end(), [&](const TypeName &name) {
        return rest.startsWith(name.letters, Qt::CaseInsensitive);
    });
    if (type == typeNames.end())
        return std::nullopt;
    link.type = type->type;
    rest = rest.sliced(2).trimmed();
    if (rest.isEmpty())
        return link;
    const qsizetype sign = rest.front() == u'+' || rest.front() == u'-' ? 1 : 0;
    // For "+2.5 days" the sign takes 1 character and the digit brings the end to 2; the point and
    // its digit move it to 4, leaving "days" as the unit. Without digits the conversion below
    // fails and the entry is refused.
    qsizetype numberEnd = sign + digitsAt(rest, sign);
    if (numberEnd < rest.size() && rest[numberEnd] == u'.')
        numberEnd += 1 + digitsAt(rest, numberEnd + 1);
    link.lag = QLocale::c().toDouble(rest.first(numberEnd), &ok);
    if (!ok)
        return std::nullopt;
    const QStringView unit = rest.sliced(numberEnd).trimmed();
    if (unit.isEmpty()) {
        link.lagFormat = defaultFormat;
        return link;
    }
    // An unknown word refuses the whole entry; the default unit stands in only for a missing one.
    const auto format = unitFormat(unit);
    if (!format)
        return std::nullopt;
    link.lagFormat = *format;
    return link;
}

QString MspLink::text() const
{
    QString text = QString::number(id);
    if (type == FS && lag == 0)
        return text;
    text += typeNames[size_t(type)].letters;
    if (lag == 0)
        return text;
    const auto [one, many] = unitWords(lagFormat);
    // Elapsed codes are the even ones.
    const bool elapsed = lagFormat % 2 == 0;
    if (lag > 0)
        text += u'+';
    // A negative lag brings its own sign. 15 digits hide the rounding that dividing by the unit's
    // minutes can leave in the last places.
    text += QLocale::c().toString(lag, 'g', 15);
    if (one != u"%")
        text += u' ';
    if (elapsed)
        text += u'e';
    text += std::abs(lag) == 1 ? one : many;
    return text;
}

} // namespace varo
