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

// Whether \a value, held as \a how, is what a new row holds where its default is \a standard (Null or 0).
bool isDefault(const SqlValue &value, RowReader::Held how, const SqlValue &standard)
{
    if (standard.isNull() || value.isNull())
        return value.isNull() == standard.isNull();
    const bool number = value.kind() == SqlValue::Kind::Integer || value.kind() == SqlValue::Kind::Real;
    return how == RowReader::Held::AsRead && number && value.toDouble() == 0;
}

} // namespace

UnreadWorkColumns::UnreadWorkColumns(Database &file, std::span<const WorkColumn *const> members, int first)
    : m_first(first)
{
    for (const FieldDef &field : file.fields(QStringLiteral("工作表"))) {
        if (std::any_of(members.begin(), members.end(), [&](const WorkColumn *column) { return named(field.name, column); }))
            continue;
        m_names << field.name;
        m_selected += QStringLiteral(", ") + tabledef::quoted(field.name);
    }
    m_defaults.resize(size_t(m_names.size()));
    const auto id = std::find_if(members.begin(), members.end(),
                                 [](const WorkColumn *column) { return named(QStringLiteral("ID"), column); });
    const std::vector<std::pair<QString, SqlValue>> kept = KeptPlanTables::workColumnsKept(file);
    if (kept.empty() || id == members.end())
        return;
    m_keptColumns << QStringLiteral("ID");
    m_keptAt.push_back(int(id - members.begin()) + 1);
    for (const auto &[column, standard] : kept) {
        const qsizetype at = m_names.indexOf(column);
        m_keptColumns << column;
        m_keptAt.push_back(m_first + int(at));
        m_defaults[size_t(at)] = standard;
    }
}

void UnreadWorkColumns::look(const RowReader &reader, PlanFileCheck &check)
{
    bool held = false;
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        RowReader::Held how = RowReader::Held::AsRead;
        const SqlValue value = reader.value(m_first + int(i), how);
        if (how == RowReader::Held::InvalidText)
            check.invalidUnreadText(reader.integer(0), m_names[i], value.text());
        const std::optional<SqlValue> &standard = m_defaults[size_t(i)];
        held = held || (standard && !isDefault(value, how, *standard));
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
