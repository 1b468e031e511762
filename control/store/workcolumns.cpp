#include "store/workcolumns.h"

#include "base/codepage.h"

#include <QLocale>
#include <QtGlobal>

namespace varo {

namespace {

template<class... Ts>
struct Overloaded : Ts...
{
    using Ts::operator()...;
};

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
};

QString storedText(const QString &text, const WorkColumn &column)
{
    if (column.form == WorkColumn::Trimmed) {
        const QString trimmed = text.trimmed();
        return column.limit > 0 ? codepage::leftBytes(trimmed, column.limit) : trimmed;
    }
    return column.limit > 0 ? text.left(column.limit) : text;
}

// The members take a stored value as QVariant converts what Qt's SQLite
// driver reads: a qlonglong, a double or a text (a BLOB's bytes as UTF-8).

double doubleOf(const SqlValue &value)
{
    switch (value.kind()) {
    case SqlValue::Kind::Integer:
        return double(value.integer());
    case SqlValue::Kind::Real:
        return value.real();
    case SqlValue::Kind::Text:
        return value.text().toDouble();
    case SqlValue::Kind::Null:
        break;
    }
    return 0;
}

// A whole number goes to float directly: through double it would round twice.
float floatOf(const SqlValue &value)
{
    return value.kind() == SqlValue::Kind::Integer ? float(value.integer()) : float(doubleOf(value));
}

// Whole numbers and texts keep the low 32 bits of their 64; reals round
// half away from zero first. A real beyond 64 bits gives 0, as the x86
// conversion Qt relies on leaves no low bits.
int32_t intOf(const SqlValue &value)
{
    constexpr double twoTo63 = 9223372036854775808.0;
    switch (value.kind()) {
    case SqlValue::Kind::Integer:
        return int32_t(value.integer());
    case SqlValue::Kind::Real: {
        const double real = value.real();
        return real > -twoTo63 && real < twoTo63 ? int32_t(qRound64(real)) : 0;
    }
    case SqlValue::Kind::Text:
        return int32_t(value.text().toLongLong());
    case SqlValue::Kind::Null:
        break;
    }
    return 0;
}

QString textOf(const SqlValue &value)
{
    switch (value.kind()) {
    case SqlValue::Kind::Integer:
        return QString::number(value.integer());
    case SqlValue::Kind::Real:
        return QString::number(value.real(), 'g', QLocale::FloatingPointShortest);
    case SqlValue::Kind::Text:
        return value.text();
    case SqlValue::Kind::Null:
        break;
    }
    return {};
}

} // namespace

std::span<const WorkColumn> workColumns()
{
    return columns;
}

const QStringList &workColumnNames()
{
    static const QStringList names = [] {
        QStringList result;
        for (const WorkColumn &column : columns)
            result << QString::fromUtf16(column.name);
        return result;
    }();
    return names;
}

SqlValue WorkColumn::valueOf(const CTask &work) const
{
    return std::visit(Overloaded {
                          [&](float CTask::*m) { return SqlValue(double(work.*m)); },
                          [&](double CTask::*m) { return SqlValue(work.*m); },
                          [&](int32_t CTask::*m) { return SqlValue(work.*m); },
                          [&](int16_t CTask::*m) { return SqlValue(int32_t(work.*m)); },
                          [&](bool CTask::*m) { return SqlValue(int32_t(work.*m ? -1 : 0)); },
                          // An empty text is stored as one, not as Null.
                          [&](QString CTask::*m) { return SqlValue(storedText(work.*m, *this)); },
                          [&](任务类型 CTask::*m) { return SqlValue(int32_t(work.*m)); },
                      },
                      member);
}

void WorkColumn::assign(CTask &work, const SqlValue &value) const
{
    if (value.isNull())
        return;
    std::visit(Overloaded {
                   [&](float CTask::*m) { work.*m = floatOf(value); },
                   [&](double CTask::*m) { work.*m = doubleOf(value); },
                   [&](int32_t CTask::*m) { work.*m = intOf(value); },
                   [&](int16_t CTask::*m) { work.*m = int16_t(intOf(value)); },
                   [&](bool CTask::*m) { work.*m = intOf(value) != 0; },
                   [&](QString CTask::*m) { work.*m = form == Trimmed ? textOf(value).trimmed() : textOf(value); },
                   [&](任务类型 CTask::*m) { work.*m = 任务类型(intOf(value)); },
               },
               member);
}

} // namespace varo
