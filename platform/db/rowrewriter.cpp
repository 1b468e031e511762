/*
 * Registers an SQL function through which a single UPDATE fetches each row's new values and hashes
 * the old ones as it goes. take() must hand over the rows before the statement runs. For each call
 * SQLite makes, onCall() finds the row through rowOf(), adds the stored value to its before hash
 * and returns the new value. The results stay in the caller's own rows.
 */
#include "platform/db/rowrewriter.h"

#include "platform/db/sqlitecalls.h"

#include <algorithm>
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
    // Registering the same name and argument count with null callbacks removes the function, so
    // the connection cannot call into a destroyed rewriter.
    sqlite3_create_function_v2(m_db, functionName, 3, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
}

QString RowRewriter::call(int place, const QString &column)
{
    return QString::fromLatin1(functionName) + QStringLiteral("(rowid, %1, ").arg(place) + column + u')';
}

// Rowids 3 and 8 give the text [3,8]; no rows give [].
SqlValue RowRewriter::listOf(std::span<const Row> rows)
{
    QString list;
    for (const Row &row : rows)
        list += (list.isEmpty() ? u'[' : u',') + QString::number(row.rowid);
    list += u']';
    return list;
}

void RowRewriter::take(std::span<Row> rows, std::span<const int> positions)
{
    m_rows = rows;
    m_positions = positions;
    m_last = 0;
}

RowRewriter::Row *RowRewriter::rowOf(int64_t rowid)
{
    if (m_last < m_rows.size() && m_rows[m_last].rowid == rowid)
        return &m_rows[m_last];
    // The binary search depends on the ascending rowids take() asks for.
    const auto found = std::lower_bound(m_rows.begin(), m_rows.end(), rowid,
                                        [](const Row &row, int64_t wanted) { return row.rowid < wanted; });
    if (found == m_rows.end() || found->rowid != rowid)
        return nullptr;
    m_last = size_t(found - m_rows.begin());
    return &*found;
}

void RowRewriter::onCall(sqlite3_context *context, int, sqlite3_value **values)
{
    auto *rewriter = static_cast<RowRewriter *>(sqlite3_user_data(context));
    Row *found = rewriter->rowOf(sqlite3_value_int64(values[0]));
    const int place = sqlite3_value_int(values[1]);
    if (!found || place < 0 || size_t(place) >= rewriter->m_positions.size()) {
        sqlite3_result_error(context, "no new value for this row", -1);
        return;
    }
    Row &row = *found;
    row.before.setColumn(rewriter->m_positions[size_t(place)]);
    // A value that cannot be hashed leaves calls short of the number of columns set, which marks
    // before as incomplete.
    if (sqlitecalls::addStored(values[2], row.before))
        ++row.calls;
    sqlitecalls::result(context, row.values[size_t(place)]);
}

} // namespace varo
