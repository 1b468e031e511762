#include "store/unreadworkcolumns.h"

#include "db/database.h"
#include "db/rowreader.h"
#include "db/tabledef.h"
#include "store/keptplantables.h"
#include "store/planfilecheck.h"
#include "store/workcolumns.h"

#include <algorithm>

namespace varo {

namespace {

bool named(const QString &name, const WorkColumn *column)
{
    return name.compare(QStringView(column->name), Qt::CaseInsensitive) == 0;
}

} // namespace

UnreadWorkColumns::UnreadWorkColumns(Database &file, std::span<const WorkColumn *const> members, int first,
                                     Values values)
    : m_first(first), m_keeps(values == Values::Kept)
{
    for (const FieldDef &field : file.fields(QStringLiteral("工作表"))) {
        if (std::any_of(members.begin(), members.end(), [&](const WorkColumn *column) { return named(field.name, column); }))
            continue;
        m_names << field.name;
        m_selected += QStringLiteral(", ") + tabledef::quoted(field.name);
    }
    m_defaults.resize(size_t(m_names.size()), Default::Written);
    const auto id = std::find_if(members.begin(), members.end(),
                                 [](const WorkColumn *column) { return named(QStringLiteral("ID"), column); });
    if (!m_keeps || id == members.end())
        return;
    const std::vector<std::pair<QString, SqlValue>> kept = KeptPlanTables::workColumnsKept(file);
    if (kept.empty())
        return;
    m_keptColumns << QStringLiteral("ID");
    m_keptAt.push_back(int(id - members.begin()) + 1);
    for (const auto &[column, standard] : kept) {
        const qsizetype at = m_names.indexOf(column);
        m_keptColumns << column;
        m_keptAt.push_back(m_first + int(at));
        m_defaults[size_t(at)] = standard.isNull() ? Default::Null : Default::Zero;
    }
}

// Whether \a column, holding a value of \a kind, holds what a new row does
// where its values are kept: Null, or where its default is 0 a number that is 0.
bool UnreadWorkColumns::isDefault(const RowReader &reader, int column, SqlValue::Kind kind, Default standard)
{
    switch (standard) {
    case Default::Written:
        return true;
    case Default::Null:
        return kind == SqlValue::Kind::Null;
    case Default::Zero:
        return (kind == SqlValue::Kind::Integer || kind == SqlValue::Kind::Real) && reader.real(column) == 0;
    }
    return true;
}

void UnreadWorkColumns::followWith(UnreadWorkColumns &&later)
{
    m_keptRows.insert(m_keptRows.end(), std::make_move_iterator(later.m_keptRows.begin()),
                      std::make_move_iterator(later.m_keptRows.end()));
}

void UnreadWorkColumns::look(const RowReader &reader, PlanFileCheck &check)
{
    bool held = false;
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        const int column = m_first + int(i);
        RowReader::Held how = RowReader::Held::AsRead;
        const SqlValue::Kind kind = reader.kind(column, how);
        // Only a text that is no UTF-8 is made a value, to be named.
        if (how == RowReader::Held::InvalidText)
            check.invalidUnreadText(reader.integer(0), m_names[i], reader.value(column, how).text());
        held = held || !isDefault(reader, column, kind, m_defaults[size_t(i)]);
    }
    // A file with a fault is refused: its values are not kept (nor read, as a text that is no UTF-8 would raise).
    if (!held || check.anyFault())
        return;
    QVariantList values;
    values.reserve(qsizetype(m_keptAt.size()));
    for (const int at : m_keptAt)
        values << reader.variant(at);
    m_keptRows.push_back(std::move(values));
}

} // namespace varo
