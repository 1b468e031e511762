/*
 * Carries the data of a CTask to and from the columns of its row through one static table that
 * pairs a column name with a member pointer, a text form and a length limit. valueOf builds the
 * value to write, read sets the member and then compares it with what was stored, and stores makes
 * that comparison alone; the three branch on the member's type with std::visit, so a type added to
 * Member needs a branch in each. The text rules sit in storedText, which writing and comparing
 * share, so that both trim and cut alike.
 */
#include "store/workcolumns.h"

#include "base/codepage.h"
#include "base/overloaded.h"
#include "base/vberror.h"

#include <algorithm>
#include <bit>
#include <concepts>

namespace varo {

namespace {

// The name's width in the code page of the old files; the department,
// direction and aim are cut as the works table always kept them.
const WorkColumn columns[] = {
    {u"ChildNum", &CTask::childNum, WorkColumn::Derived},
    {u"Break", &CTask::Break},
    {u"BreakInfo", &CTask::BreakInfo},
    {u"DrawNum", &CTask::drawNum},
    {u"FactE", &CTask::factE},
    {u"FactS", &CTask::factS},
    {u"FF", &CTask::FF},
    {u"Flow", &CTask::Flow},
    {u"FlowInfo", &CTask::FlowInfo},
    {u"flowNo", &CTask::FlowNo},
    {u"ForceTime", &CTask::forceTime},
    {u"ForceTime1", &CTask::forceTime1},
    {u"ForceType", &CTask::forceType},
    {u"FT", &CTask::FT},
    {u"ID", &CTask::Id},
    {u"Kind", &CTask::kind},
    {u"LayerInfo", &CTask::layerInfo},
    {u"LayerID", &CTask::LayerID},
    {u"BLevel", &CTask::BLevel},
    {u"MaxWker", &CTask::MaxWker},
    {u"MinSpace", &CTask::MinSpace},
    {u"Name", &CTask::Name, WorkColumn::Trimmed, 180},
    {u"Percent1", &CTask::percent1},
    {u"Percent2", &CTask::percent2},
    {u"PlanE", &CTask::planE},
    {u"PlanS", &CTask::planS},
    {u"PlanTime", &CTask::PlanTime},
    {u"Power", &CTask::power},
    {u"RationCount", &CTask::rationCount},
    {u"Remark", &CTask::remark},
    {u"ShortTime", &CTask::shortTime},
    {u"Space", &CTask::Space},
    {u"Template", &CTask::template_},
    {u"TEF", &CTask::TEF},
    {u"TES", &CTask::TES},
    {u"TLF", &CTask::TLF},
    {u"TLS", &CTask::TLS},
    {u"Unit", &CTask::Unit},
    {u"WaitTime1", &CTask::waitTime1},
    {u"WaitTime2", &CTask::waitTime2},
    {u"WBS", &CTask::WBS},
    {u"WkAmount", &CTask::wkAmount},
    {u"WkerNum", &CTask::wkerNum},
    {u"WkerRate", &CTask::wkerRate},
    {u"WkTime", &CTask::wkTime},
    {u"Join", &CTask::join, WorkColumn::Trimmed},
    {u"Join1", &CTask::join1, WorkColumn::Trimmed},
    {u"paintTES", &CTask::PaintTES},
    {u"paintTLS", &CTask::PaintTLS},
    {u"Dept", &CTask::Dept, WorkColumn::Plain, 50},
    {u"Wdirt", &CTask::Wdirt, WorkColumn::Plain, 10},
    {u"Qaim", &CTask::Qaim, WorkColumn::Plain, 30},
    {u"ContractID", &CTask::ContractID},
    {u"Cx2", &CTask::Cx2},
    {u"Cy2", &CTask::Cy2},
    {u"DrawY", &CTask::drawY},
    {u"Ns", &CTask::Ns},
    {u"Ne", &CTask::Ne},
    {u"ReadOnly", &CTask::readOnly},
    {u"AdjustS", &CTask::adjustS},
    {u"AdjustE", &CTask::adjustE},
    {u"QualityID", &CTask::QualityID},
    {u"SafetyID", &CTask::SafetyID},
    {u"TechnicsID", &CTask::TechnicsID},
    {u"adjustTime", &CTask::adjustTime},
};

/*!
 * What the column stores of \a text: a view into it where the text fits
 * (a save hashes every text of every work), else the text cut to the
 * column's code-page bytes, kept in \a cut.
 */
QStringView storedText(const QString &text, const WorkColumn &column, QString &cut)
{
    if (column.form == WorkColumn::Trimmed) {
        // The view points into the characters of the caller's text, which must outlive it. With
        // the name's limit of 180, a trimmed text of 90 units returns here without a conversion,
        // while one of 91 goes through leftBytes.
        const QStringView trimmed = QStringView(text).trimmed();
        // No UTF-16 unit takes more than two code-page bytes.
        if (column.limit == 0 || trimmed.size() * 2 <= column.limit)
            return trimmed;
        // The view returned next points into this string, so the caller has to keep its buffer as
        // long as it uses the view.
        cut = codepage::leftBytes(trimmed, column.limit);
        return cut;
    }
    // Here blanks stay and the limit counts UTF-16 units, not bytes: 12 units under a limit of 10
    // keep the first 10. The min is needed because first() must not be asked for more than the
    // text holds.
    return column.limit > 0 ? QStringView(text).first(std::min<qsizetype>(column.limit, text.size())) : text;
}

QString storedText(const QString &text, const WorkColumn &column)
{
    QString cut;
    // Trimming and cutting only shorten, so an equal size is enough to tell that the text is
    // unchanged.
    const QStringView stored = storedText(text, column, cut);
    // A text that fits whole is shared, not copied.
    return stored.size() == text.size() ? text : stored.toString();
}

// The kind must match too: a real 3.0 is not the integer 3. The 64-bit parameter lets the narrower
// members be compared without narrowing the stored number.
bool isInteger(const SqlValue &stored, int64_t value)
{
    return stored.kind() == SqlValue::Kind::Integer && stored.integer() == value;
}

// A column declared as a date keeps a whole real as a whole number.
bool isReal(const SqlValue &stored, double value)
{
    if (stored.kind() == SqlValue::Kind::Integer)
        return double(stored.integer()) == value;
    // Comparing bits tells 0.0 from -0.0 and lets a NaN match itself, neither of which == would
    // do.
    return stored.kind() == SqlValue::Kind::Real
        && std::bit_cast<uint64_t>(stored.real()) == std::bit_cast<uint64_t>(value);
}

bool isText(const SqlValue &stored, const QString &member, const WorkColumn &column)
{
    // A Null therefore differs from an empty member, which a save writes as an empty text.
    if (stored.kind() != SqlValue::Kind::Text)
        return false;
    // Declared out here because the view below may point into it.
    QString cut;
    const QStringView written = storedText(member, column, cut);
    // A text read whole shares the stored one's characters.
    if (written.data() == stored.text().constData() && written.size() == stored.text().size())
        return true;
    return stored.text() == written;
}

} // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const WorkColumn> workColumns()
{
    return columns;
}

// The match is exact, case included: "ID" is found, "id" raises. The reference is to the static
// table and may be kept.
const WorkColumn &workColumnOf(QStringView name)
{
    for (const WorkColumn &column : columns) {
        if (name == QStringView(column.name))
            return column;
    }
    throw VbError(VbError::InvalidArgument);
}

const QStringList &workColumnNames()
{
    // Built on the first call from the same table, so an index here is also the index in
    // workColumns().
    static const QStringList names = [] {
        QStringList result;
        for (const WorkColumn &column : columns)
            result << QString::fromUtf16(column.name);
        return result;
    }();
    return names;
}

// A float widens to a double exactly, so reading it back gives the same float.
SqlValue WorkColumn::valueOf(const CTask &work) const
{
    return std::visit(Overloaded {
                          [&](float CTask::*m) { return SqlValue(double(work.*m)); },
                          [&](double CTask::*m) { return SqlValue(work.*m); },
                          [&](int32_t CTask::*m) { return SqlValue(work.*m); },
                          [&](int16_t CTask::*m) { return SqlValue(int32_t(work.*m)); },
                          [&](bool CTask::*m) { return SqlValue(int32_t(work.*m ? -1 : 0)); },
                          // An empty text is stored as one, not as Null.
                          [&]<std::derived_from<QString> Text>(Text CTask::*m) {
                              return SqlValue(storedText(work.*m, *this));
                          },
                          [&](任务类型 CTask::*m) { return SqlValue(int32_t(work.*m)); },
                      },
                      member);
}

// The form Derived is not looked at here: a caller that must not set such a member has to leave
// its column out.
bool WorkColumn::read(CTask &work, const SqlValue &value) const
{
    if (value.isNull())
        return false;
    // Each branch compares the member after setting it, so whatever the conversion changed yields
    // false. A stored 1 sets a Boolean to true but a save writes -1; a stored double 0.1 loses
    // digits in a float member.
    return std::visit(Overloaded {
                          [&](float CTask::*m) { return isReal(value, double(work.*m = value.toFloat())); },
                          [&](double CTask::*m) { return isReal(value, work.*m = value.toDouble()); },
                          [&](int32_t CTask::*m) { return isInteger(value, work.*m = value.toInt()); },
                          [&](int16_t CTask::*m) { return isInteger(value, work.*m = int16_t(value.toInt())); },
                          [&](bool CTask::*m) { return isInteger(value, (work.*m = value.toInt() != 0) ? -1 : 0); },
                          [&]<std::derived_from<QString> Text>(Text CTask::*m) {
                              // A stored " ab " sets "ab" and yields false, since a save would
                              // write it without the blanks. The limit is not applied to the
                              // member, only to the text compared.
                              work.*m = form == Trimmed ? value.toString().trimmed() : value.toString();
                              return isText(value, work.*m, *this);
                          },
                          [&](任务类型 CTask::*m) {
                              return isInteger(value, int64_t(work.*m = 任务类型(value.toInt())));
                          },
                      },
                      member);
}

// The branches have to agree with those of valueOf, or a row just written would seem to differ
// from its work. Null needs no test of its own, as the helpers check the kind first.
bool WorkColumn::stores(const CTask &work, const SqlValue &stored) const
{
    return std::visit(Overloaded {
                          [&](float CTask::*m) { return isReal(stored, double(work.*m)); },
                          [&](double CTask::*m) { return isReal(stored, work.*m); },
                          [&](int32_t CTask::*m) { return isInteger(stored, work.*m); },
                          [&](int16_t CTask::*m) { return isInteger(stored, work.*m); },
                          [&](bool CTask::*m) { return isInteger(stored, work.*m ? -1 : 0); },
                          [&]<std::derived_from<QString> Text>(Text CTask::*m) {
                              return isText(stored, work.*m, *this);
                          },
                          [&](任务类型 CTask::*m) { return isInteger(stored, int64_t(work.*m)); },
                      },
                      member);
}

bool WorkColumn::holdsSame(const CTask &work, const CTask &other) const
{
    // Compares the members themselves, not what their columns would store: names that differ only
    // in surrounding blanks are different here, while 0.0 and -0.0 are the same.
    return std::visit([&](auto m) { return work.*m == other.*m; }, member);
}

} // namespace varo
