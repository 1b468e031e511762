#include "platform/db/rowrewriter.h"

#include "platform/db/sqlitecalls.h"

#include <sqlite3.h>

namespace varo {

namespace {

const char functionName[] = "varo_rewrite";

} // namespace

RowRewriter::RowRewriter(sqlite3 *db) : m_db(db)
{
    // Direct only: no trigger or view of the schema can call it.
    sqlite3_create_function_v2(m_db, functionName, 3, SQLITE_UTF8 | SQLITE_DIRECTONLY, this, &RowRewriter::onCall,
                               nullptr, nullptr, nullptr);
}

RowRewriter::~RowRewriter()
{
    sqlite3_create_function_v2(m_db, functionName, 3, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
}

QString RowRewriter::call(int place, const QString &column)
{
    return QString::fromLatin1(functionName) + QStringLiteral("(rowid, %1, ").arg(place) + column + u')';
}

void RowRewriter::take(std::span<Row> rows, std::span<const int> positions)
{
    m_rows = rows;
    m_positions = positions;
    m_rowOfRowid.clear();
    m_rowOfRowid.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        m_rowOfRowid.emplace(rows[i].rowid, i);
}

void RowRewriter::onCall(sqlite3_context *context, int, sqlite3_value **values)
{
    auto *rewriter = static_cast<RowRewriter *>(sqlite3_user_data(context));
    const auto found = rewriter->m_rowOfRowid.find(sqlite3_value_int64(values[0]));
    const int place = sqlite3_value_int(values[1]);
    if (found == rewriter->m_rowOfRowid.end() || place < 0 || size_t(place) >= rewriter->m_positions.size()) {
        sqlite3_result_error(context, "no new value for this row", -1);
        return;
    }
    Row &row = rewriter->m_rows[found->second];
    row.before.setColumn(rewriter->m_positions[size_t(place)]);
    if (sqlitecalls::addStored(values[2], row.before))
        ++row.calls;
    sqlitecalls::result(context, row.values[size_t(place)]);
}

} // namespace varo
