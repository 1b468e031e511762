/*
 * Registers an SQL function on a connection and notes every row passed through it. For each call
 * SQLite enters onCall(), which takes the rowid, the key and a hash of the values as their columns
 * would store them, appends them to m_rows and returns the rowid to the statement. The function
 * holds a pointer to the recorder, so the connection must still be open when the recorder is
 * destroyed.
 */
#include "platform/db/rowimagerecorder.h"

#include "platform/db/rowhash.h"
#include "platform/db/sqlitecalls.h"

#include <new>
#include <string>
#include <sqlite3.h>

namespace varo {

namespace {

const char functionName[] = "varo_row_image";

} // namespace

RowImageRecorder::RowImageRecorder(sqlite3 *db, std::vector<ColumnAffinity> affinities, int keyColumn)
    : m_db(db), m_affinities(std::move(affinities)), m_keyColumn(keyColumn)
{
    // Direct only: no trigger or view of the schema can call it.
    sqlite3_create_function_v2(m_db, functionName, int(m_affinities.size()) + 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, this,
                               &RowImageRecorder::onCall, nullptr, nullptr, nullptr);
}

RowImageRecorder::~RowImageRecorder()
{
    // Null callbacks under the same name and argument count remove the function; otherwise the
    // connection could still call into a destroyed recorder.
    sqlite3_create_function_v2(m_db, functionName, int(m_affinities.size()) + 1, SQLITE_UTF8, nullptr, nullptr, nullptr,
                               nullptr, nullptr);
}

QString RowImageRecorder::call(const QString &rowid, const QString &values)
{
    return QString::fromLatin1(functionName) + u'(' + rowid + u',' + values + u')';
}

void RowImageRecorder::onCall(sqlite3_context *context, int, sqlite3_value **values)
{
    auto *recorder = static_cast<RowImageRecorder *>(sqlite3_user_data(context));
    if (sqlite3_value_type(values[0]) != SQLITE_INTEGER) {
        sqlite3_result_error(context, "a copied row needs a whole-number rowid", -1);
        return;
    }
    // No exception may pass through SQLite's C code, so a failed allocation becomes an SQL error
    // that ends the statement.
    try {
        // The rowid is argument 0, so column n is argument n + 1: a key in column 0 is read from
        // values[1].
        const Row row {sqlite3_value_int64(values[0]), recorder->keyOf(values[recorder->m_keyColumn + 1]),
                       recorder->imageOf(values + 1)};
        recorder->m_rows.push_back(row);
        sqlite3_result_int64(context, row.rowid);
    } catch (const std::bad_alloc &) {
        sqlite3_result_error_nomem(context);
    }
}

std::optional<int64_t> RowImageRecorder::keyOf(sqlite3_value *value) const
{
    // A whole number stays one in a column of any affinity but text and real.
    const ColumnAffinity::Kind kind = m_affinities[size_t(m_keyColumn)].kind();
    // An integer 5 becomes '5' in a text column and 5.0 in a real one, so neither counts as a
    // whole-number key. A text '5' gives none as well, whatever the column.
    if (sqlite3_value_type(value) != SQLITE_INTEGER || kind == ColumnAffinity::Text || kind == ColumnAffinity::Real)
        return std::nullopt;
    return sqlite3_value_int64(value);
}

std::optional<uint64_t> RowImageRecorder::imageOf(sqlite3_value **values)
{
    RowHash hash;
    // A new hash starts at column 0 and each add moves on by one, so the values must come in
    // column order. One uncertain value discards the whole sum.
    for (size_t column = 0; column < m_affinities.size(); ++column) {
        if (!addStored(values[column], m_affinities[column], hash))
            return std::nullopt;
    }
    return hash.value();
}

bool RowImageRecorder::addStored(sqlite3_value *value, const ColumnAffinity &affinity, RowHash &hash)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        hash.addNull();
        return true;
    case SQLITE_INTEGER:
        return affinity.addStoredInteger(sqlite3_value_int64(value), hash);
    case SQLITE_FLOAT:
        return affinity.addStoredReal(sqlite3_value_double(value), hash);
    case SQLITE_TEXT: {
        // The text may lie in m_text, which the next value reuses, so it is hashed at once.
        const std::optional<QStringView> text = sqlitecalls::storedText(value, m_text);
        return text && affinity.addStoredText(*text, hash);
    }
    default:
        return false;
    }
}

} // namespace varo
