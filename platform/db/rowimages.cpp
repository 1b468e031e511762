/*
 * Keeps two maps, from key to rowid and from rowid to key and hash, that say what rows of one
 * table hold. A write is bracketed by beginWrite() and endWrite(), or beginWrites() and
 * endWrites(); in between, the update hook tells the announced change from stray ones, and the end
 * call stores the new image only if nothing strayed. Lookups through imageOf() first run check(),
 * which drops what versions, change counts or pending rows put in doubt. The hooks and authorizer
 * hold a pointer to the object, so the connection must outlive it.
 */
#include "platform/db/rowimages.h"

#include <QString>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace varo {

namespace {

QByteArray quotedName(const QByteArray &name)
{
    // A quote inside a name is doubled: a"b becomes "a""b".
    QByteArray escaped = name;
    escaped.replace('"', "\"\"");
    return '"' + escaped + '"';
}

//! Statements that change what a table is: the schema is read again before the next image is trusted.
bool changesSchema(int action)
{
    switch (action) {
    case SQLITE_ALTER_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        return true;
    default:
        return false;
    }
}

} // namespace

RowImages::RowImages(sqlite3 *db, const QString &table, const QString &keyColumn)
    : m_db(db), m_table(table.toUtf8()), m_keyColumn(keyColumn.toUtf8())
{
    // Changes made before the hooks were set are taken as seen, so they do not look like
    // unreported ones.
    m_changesSeen = sqlite3_total_changes64(m_db);
    sqlite3_update_hook(m_db, &RowImages::onUpdate, this);
    sqlite3_commit_hook(m_db, &RowImages::onCommit, this);
    sqlite3_rollback_hook(m_db, &RowImages::onRollback, this);
    sqlite3_set_authorizer(m_db, &RowImages::onAuthorize, this);
}

RowImages::~RowImages()
{
    sqlite3_update_hook(m_db, nullptr, nullptr);
    sqlite3_commit_hook(m_db, nullptr, nullptr);
    sqlite3_rollback_hook(m_db, nullptr, nullptr);
    sqlite3_set_authorizer(m_db, nullptr, nullptr);
}

std::optional<int64_t> RowImages::rowHolding(int64_t key, uint64_t image)
{
    const auto known = imageOf(key);
    if (!known || known->second != image)
        return std::nullopt;
    return known->first;
}

std::optional<std::pair<int64_t, uint64_t>> RowImages::imageOf(int64_t key)
{
    check();
    return knownImage(key);
}

bool RowImages::holdsAsChecked(int64_t key, uint64_t image) const
{
    // Without check() this reads the maps only, which is what lets several threads ask at once.
    const auto known = knownImage(key);
    return known && known->second == image;
}

std::optional<std::pair<int64_t, uint64_t>> RowImages::knownImage(int64_t key) const
{
    if (!m_enabled || m_movesRows)
        return std::nullopt;
    const auto row = m_rowOfKey.find(key);
    if (row == m_rowOfKey.end())
        return std::nullopt;
    const auto found = m_images.find(row->second);
    if (found == m_images.end())
        return std::nullopt;
    return std::pair(row->second, found->second.hash);
}

void RowImages::beginWrite(int64_t rowid)
{
    m_writing = true;
    m_writeRowid = rowid;
    // Zero means that the hook has not reported the announced write yet.
    m_ownRowid = 0;
    m_strayWrite = false;
}

void RowImages::endWrite(int64_t key, std::optional<uint64_t> image)
{
    m_writing = false;
    // The hook already dropped the row's old image, so returning here leaves the row unknown
    // rather than wrongly known.
    if (!m_enabled || m_movesRows || m_ownRowid == 0 || m_strayWrite || !image)
        return;
    keep(key, m_ownRowid, *image);
}

void RowImages::beginWrites(std::vector<int64_t> rowids)
{
    m_writingBatch = true;
    m_batch = std::move(rowids);
    // The flags run parallel to m_batch, which must be sorted because rows are found in it by
    // binary search.
    m_batchWritten.assign(m_batch.size(), false);
    m_strayWrite = false;
}

void RowImages::wroteInBatch(int64_t rowid)
{
    const auto at = std::lower_bound(m_batch.begin(), m_batch.end(), rowid);
    if (at != m_batch.end() && *at == rowid)
        m_batchWritten[size_t(at - m_batch.begin())] = true;
}

void RowImages::endWrites(std::span<const Row> rows)
{
    m_writingBatch = false;
    std::vector<bool> kept(m_batch.size(), false);
    if (m_enabled && !m_movesRows && !m_strayWrite) {
        for (const Row &row : rows) {
            const auto at = std::lower_bound(m_batch.begin(), m_batch.end(), row.rowid);
            const auto index = size_t(at - m_batch.begin());
            if (at != m_batch.end() && *at == row.rowid && m_batchWritten[index]) {
                keep(row.key, row.rowid, row.image);
                kept[index] = true;
            }
        }
    }
    // The hook leaves the old image of a batch row in place, so a written row without a new image
    // is dropped here. With a batch of 3, 5 and 9 where 3 and 5 were written and only 3 has an
    // image, 3 is kept, 5 forgotten, and 9 keeps what it had.
    for (size_t i = 0; i < m_batch.size(); ++i) {
        if (m_batchWritten[i] && !kept[i])
            forgetRow(m_batch[i]);
    }
    m_batch.clear();
    m_batchWritten.clear();
}

void RowImages::keep(int64_t key, int64_t rowid, uint64_t image)
{
    const auto previous = m_rowOfKey.find(key);
    // A key names one row: if key 7 was known in row 3 and is now written in row 8, the image of
    // row 3 goes and counts as a loss.
    if (previous != m_rowOfKey.end() && previous->second != rowid) {
        forgetRow(previous->second);
        ++m_losses;
    }
    m_rowOfKey[key] = rowid;
    m_images[rowid] = Image {key, image};
}

bool RowImages::adopt(std::span<const Row> rows)
{
    // This comes first because it also takes the current change count as seen; changes made while
    // filling the table would otherwise make the next check() drop the adopted rows.
    forgetAll();
    validate();
    if (!m_enabled || m_movesRows)
        return false;
    m_rowOfKey.reserve(rows.size());
    m_images.reserve(rows.size());
    for (const Row &row : rows) {
        // A repeated key or rowid makes emplace() fail, and then no rows are kept at all rather
        // than some of them.
        if (!m_rowOfKey.emplace(row.key, row.rowid).second || !m_images.emplace(row.rowid, Image {row.key, row.image}).second) {
            forgetAll();
            return false;
        }
    }
    return true;
}

void RowImages::forgetAll()
{
    ++m_losses;
    m_images.clear();
    m_rowOfKey.clear();
    m_pending.clear();
    // With no images left, earlier unreported changes no longer matter, so counting starts afresh.
    m_changesSeen = sqlite3_total_changes64(m_db);
}

void RowImages::forgetRow(int64_t rowid)
{
    const auto found = m_images.find(rowid);
    if (found == m_images.end())
        return;
    const auto row = m_rowOfKey.find(found->second.key);
    // The key may have passed to another row by now; its entry is erased only while it still
    // points here.
    if (row != m_rowOfKey.end() && row->second == rowid)
        m_rowOfKey.erase(row);
    m_images.erase(found);
}

void RowImages::check()
{
    // Outside a transaction of ours another connection may write between any two statements.
    if (!m_validated || sqlite3_get_autocommit(m_db))
        validate();
    // The hook counts each change it is told of. If SQLite's total rose by 10 and the hook saw
    // none, rows changed unreported and no image can be relied on.
    if (sqlite3_total_changes64(m_db) != m_changesSeen)
        forgetAll();
    if (!m_pending.empty())
        resolvePending();
}

void RowImages::validate()
{
    const int64_t schema = pragmaNumber("PRAGMA schema_version");
    const int64_t data = pragmaNumber("PRAGMA data_version");
    if (schema != m_schemaVersion || data != m_dataVersion || schema < 0 || data < 0) {
        forgetAll();
        m_enabled = schema >= 0 && data >= 0 && !hasUniqueIndex();
    }
    m_schemaVersion = schema;
    m_dataVersion = data;
    m_validated = schema >= 0 && data >= 0;
}

void RowImages::resolvePending()
{
    // A row another statement changed may now carry the key of an image
    // elsewhere, and a seek would find it first: that image goes too.
    const QByteArray sql = "SELECT " + quotedName(m_keyColumn) + " FROM main." + quotedName(m_table) + " WHERE rowid = ?";
    sqlite3_stmt *statement = nullptr;
    // If the keys cannot be read, the affected images cannot be singled out, so all go.
    if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        forgetAll();
        return;
    }
    for (const int64_t rowid : m_pending) {
        sqlite3_bind_int64(statement, 1, rowid);
        // Say another statement gave row 12 the key 7 while an image has key 7 in row 3: reading 7
        // from row 12 drops the image of row 3. A row deleted since then yields nothing and needs
        // nothing.
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const auto row = m_rowOfKey.find(sqlite3_column_int64(statement, 0));
            if (row != m_rowOfKey.end())
                forgetRow(row->second);
        }
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    m_pending.clear();
}

int64_t RowImages::pragmaNumber(const char *sql) const
{
    sqlite3_stmt *statement = nullptr;
    int64_t value = -1;
    if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

bool RowImages::hasUniqueIndex() const
{
    const char *sql = "SELECT 1 FROM pragma_index_list(?) WHERE \"unique\" LIMIT 1";
    sqlite3_stmt *statement = nullptr;
    // Any error counts as a unique index, which keeps images off; only a query that ends without a
    // row proves there is none. An INTEGER PRIMARY KEY has no index of its own and does not count.
    bool unique = true;
    if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, m_table.constData(), int(m_table.size()), SQLITE_STATIC);
        unique = sqlite3_step(statement) != SQLITE_DONE;
    }
    sqlite3_finalize(statement);
    return unique;
}

bool RowImages::isWatched(const char *database, const char *table) const
{
    // SQLite compares table names without regard to ASCII case. A table of the same name in a
    // temporary or attached database is a different one.
    return std::strcmp(database, "main") == 0 && sqlite3_stricmp(table, m_table.constData()) == 0;
}

void RowImages::onUpdate(void *self, int operation, const char *database, const char *table, long long rowid)
{
    auto *images = static_cast<RowImages *>(self);
    // This counts changes of every table, before the filter below, because SQLite's total covers
    // the whole connection.
    ++images->m_changesSeen;
    if (!images->isWatched(database, table))
        return;
    // The batch's own update returns before the image is dropped; endWrites() replaces or forgets
    // it.
    if (images->m_writingBatch && images->ownBatchUpdate(operation, rowid))
        return;
    images->forgetRow(rowid);
    if (!images->m_writingBatch)
        images->ownUpdate(operation, rowid);
}

void RowImages::ownUpdate(int operation, int64_t rowid)
{
    // Only the first matching change is the cursor's. After beginWrite(0), an insert reported at
    // row 41 is its own; a trigger then updating row 41 finds m_ownRowid set and makes the write
    // stray, so endWrite() keeps nothing.
    const bool own = m_writing && m_ownRowid == 0 && !m_strayWrite
                     && (operation == SQLITE_INSERT ? m_writeRowid == 0
                                                    : operation == SQLITE_UPDATE && rowid == m_writeRowid);
    if (own) {
        m_ownRowid = rowid;
        return;
    }
    if (m_writing)
        m_strayWrite = true;
    otherChange(operation, rowid);
}

void RowImages::otherChange(int operation, int64_t rowid)
{
    // A deleted row has no key that could clash with an image elsewhere, so only inserts and
    // updates wait for resolvePending().
    if (operation != SQLITE_DELETE)
        m_pending.push_back(rowid);
    ++m_losses;
}

// Each row of the batch is the batch's own once, its image replaced or
// forgotten when the batch ends; a second change of it, or a change of any
// other row, is someone else's (a trigger).
bool RowImages::ownBatchUpdate(int operation, int64_t rowid)
{
    const auto at = std::lower_bound(m_batch.begin(), m_batch.end(), rowid);
    if (operation == SQLITE_UPDATE && at != m_batch.end() && *at == rowid) {
        const auto written = m_batchWritten.begin() + (at - m_batch.begin());
        if (!*written) {
            *written = true;
            return true;
        }
    }
    // One foreign change spoils the whole batch: endWrites() then keeps none of its new images.
    // Returning false lets onUpdate() drop this row's image at once.
    m_strayWrite = true;
    otherChange(operation, rowid);
    return false;
}

int RowImages::onCommit(void *self)
{
    // Once the transaction ends other connections may write, so the versions must be read again.
    // Returning 0 lets the commit go on; another value would turn it into a rollback.
    static_cast<RowImages *>(self)->m_validated = false;
    return 0;
}

void RowImages::onRollback(void *self)
{
    auto *images = static_cast<RowImages *>(self);
    // The rows are back at their former values, so hashes of what was written since are wrong.
    images->forgetAll();
    images->m_validated = false;
}

int RowImages::onAuthorize(void *self, int action, const char *first, const char *second, const char *, const char *)
{
    auto *images = static_cast<RowImages *>(self);
    if (action == SQLITE_SAVEPOINT && first && sqlite3_stricmp(first, "ROLLBACK") == 0) {
        images->forgetAll();
    } else if (action == SQLITE_UPDATE && second && sqlite3_stricmp(second, "ROWID") == 0) {
        // A row moved to another rowid is reported at its new one only.
        images->m_movesRows = true;
        // The flag is not cleared again, so from here on lookups find nothing and writes store no
        // image.
        images->forgetAll();
    } else if (changesSchema(action)) {
        // This makes the next check() read the versions again even inside a transaction that was
        // already validated.
        images->m_validated = false;
    }
    // The authorizer serves only to watch and permits every action.
    return SQLITE_OK;
}

} // namespace varo
