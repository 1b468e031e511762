/*
 * Finds rows of one table by its index column and writes them, skipping a write when the
 * remembered image shows the row already holds the values. A single write passes through
 * storeOwn(), which brackets store() with beginWrite() and endWrite() so the images stay in step.
 * rewriteColumns() turns many keys into sorted rowids, writes in place what it can, updates the
 * rest by one statement and renews the images only after the commit. All paths share m_row, where
 * 0 means no row, and one Writer per column list, whose statements are made on first use.
 */
#include "platform/db/tablecursor.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/inplacewriter.h"
#include "platform/db/rowhash.h"
#include "platform/db/rowimages.h"

#include <algorithm>
#include <numeric>

namespace varo {

using tabledef::quoted;

namespace {

// Columns a and b of table t give, quoting aside, INSERT INTO t (a,b) VALUES (?,?), so values are
// bound in the order of the columns.
QString insertSql(const QString &table, const QStringList &columns)
{
    QStringList names;
    for (const QString &column : columns)
        names << quoted(column);
    return QStringLiteral("INSERT INTO ") + quoted(table) + QStringLiteral(" (") + names.join(u',')
           + QStringLiteral(") VALUES (") + QStringList(columns.size(), QStringLiteral("?")).join(u',') + u')';
}

// The rows are named by a JSON array of their rowids, bound as one text.
QString rewriteSql(const QString &table, const QStringList &columns)
{
    // The number passed to call() is the column's index in this list, which onCall() uses to pick
    // from both the new values and the positions. The second of two columns b becomes b =
    // varo_rewrite(rowid, 1, b).
    QStringList sets;
    for (qsizetype i = 0; i < columns.size(); ++i)
        sets << quoted(columns[i]) + QStringLiteral(" = ") + RowRewriter::call(int(i), quoted(columns[i]));
    return QStringLiteral("UPDATE ") + quoted(table) + QStringLiteral(" SET ") + sets.join(u',')
           + QStringLiteral(" WHERE rowid IN (SELECT value FROM json_each(?))");
}

// The rowid is the last parameter, after one for each column; store() appends it to the values to
// match.
QString updateSql(const QString &table, const QStringList &columns)
{
    QStringList sets;
    for (const QString &column : columns)
        sets << quoted(column) + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE ") + quoted(table) + QStringLiteral(" SET ") + sets.join(u',')
           + QStringLiteral(" WHERE rowid = ?");
}

//! The key as the whole number images are kept under; none for other keys.
std::optional<int64_t> wholeKey(const SqlValue &key)
{
    if (key.kind() == SqlValue::Kind::Integer)
        return key.integer();
    return std::nullopt;
}

} // namespace

// The initializers read m_table and m_indexColumn, not the parameters, which have been moved from
// by then. This needs both members declared ahead of m_seek and m_images.
TableCursor::TableCursor(Database &db, QString table, QString indexColumn)
    : m_db(db),
      m_table(std::move(table)),
      m_indexColumn(std::move(indexColumn)),
      m_seek(db, QStringLiteral("SELECT rowid FROM ") + quoted(m_table) + QStringLiteral(" WHERE ")
                     + quoted(m_indexColumn) + QStringLiteral(" = ? ORDER BY rowid LIMIT 1")),
      m_images(std::make_unique<RowImages>(db.handle(), m_table, m_indexColumn))
{
}

// Defined here because the header only forward-declares InPlaceWriter, and destroying a Writer
// needs the complete type.
TableCursor::~TableCursor() = default;

void TableCursor::seek(const SqlValue &key)
{
    // No row found becomes 0, the value noMatch() tests for.
    m_row = m_seek.firstNumber({&key, 1}).value_or(0);
}

void TableCursor::writeRow(const SqlValue &key, const QStringList &columns, std::span<const SqlValue> values)
{
    writeRow(key, columns, values, imageOf(writerFor(columns), values));
}

void TableCursor::writeRow(const SqlValue &key, const QStringList &columns, std::span<const SqlValue> values,
                           std::optional<uint64_t> image)
{
    Writer &writer = writerFor(columns);
    const std::optional<int64_t> whole = wholeKey(key);
    // Images are kept under whole-number keys only, so with any other key the image is dropped and
    // the row is written unconditionally.
    if (!whole)
        image.reset();
    // holds() has already put the cursor on the row, so returning here leaves it where a real
    // write would.
    if (image && holds(key, *image))
        return;
    seek(key);
    storeOwn(writer, values, whole.value_or(0), image);
}

void TableCursor::appendRow(const QStringList &columns, std::span<const SqlValue> values)
{
    Writer &writer = writerFor(columns);
    // With no current row, store() takes its insert branch. The absent image passed below means
    // that nothing is remembered of the new row.
    m_row = 0;
    storeOwn(writer, values, 0, std::nullopt);
}

// Rows that allow it are written in place, the others by one statement; a
// savepoint takes both back together.
void TableCursor::rewriteColumns(std::span<const SqlValue> keys, const QStringList &rowColumns,
                                 const QStringList &columns, std::span<const int> positions,
                                 std::span<const SqlValue> values)
{
    const auto width = size_t(columns.size());
    // Each key needs one value per column: 3 keys and 2 columns call for 2 positions and 6 values.
    // The subspans taken later rely on this check.
    if (positions.size() != width || values.size() != keys.size() * width)
        throw VbError(VbError::InvalidArgument);
    std::vector<std::optional<RowImages::Row>> known;
    std::vector<RowRewriter::Row> rows = rowsToRewrite(keys, values, width, known);
    if (rows.empty())
        return;
    std::vector<int64_t> rowids;
    rowids.reserve(rows.size());
    for (const RowRewriter::Row &row : rows)
        rowids.push_back(row.rowid);

    // The reference stays valid when writerFor() adds another list further down, because each
    // Writer is allocated separately.
    Writer &part = writerFor(columns);
    if (!part.inPlace)
        part.inPlace = std::make_unique<InPlaceWriter>(m_db.handle(), m_table, columns, part.affinities);
    // Announces the rowids before anything is written; each path from here on must reach
    // endWrites(), including the failing one.
    m_images->beginWrites(std::move(rowids));
    try {
        Savepoint batch(m_db);
        const std::vector<size_t> left = part.inPlace->write(rows, positions, *m_images);
        rewriteByStatement(part, rows, left, positions);
        batch.commit();
    } catch (...) {
        // The savepoint has been destroyed by the time this handler runs, so the images are closed
        // after the rows are taken back. The empty list supplies no new image for them.
        m_images->endWrites({});
        throw;
    }
    // The new images are handed over only after the commit, so they never describe values that
    // were rolled back. The affinities come from the whole row's list, since positions index into
    // that one.
    m_images->endWrites(rewrittenImages(rows, known, writerFor(rowColumns), positions));
}

void TableCursor::rewriteByStatement(Writer &part, std::span<RowRewriter::Row> rows, std::span<const size_t> left,
                                     std::span<const int> positions)
{
    if (left.empty())
        return;
    // The rewriter needs one contiguous span, so the remaining rows are copied out. They stay in
    // ascending rowid order, as its search requires, provided left lists its indexes in ascending
    // order.
    std::vector<RowRewriter::Row> pending;
    pending.reserve(left.size());
    for (const size_t i : left)
        pending.push_back(rows[i]);
    if (!m_rewriter)
        m_rewriter = std::make_unique<RowRewriter>(m_db.handle());
    if (!part.rewrite)
        part.rewrite = std::make_unique<NativeStatement>(m_db, rewriteSql(m_table, part.columns));
    m_rewriter->take(pending, positions);
    const SqlValue list = RowRewriter::listOf(pending);
    part.rewrite->exec({&list, 1});
    // The statement filled in the copies, so their hashes and call counts go back to the rows they
    // came from; rewrittenImages() reads them there.
    for (size_t k = 0; k < left.size(); ++k) {
        rows[left[k]].before = pending[k].before;
        rows[left[k]].calls = pending[k].calls;
    }
}

// Moves the cursor as it goes, leaving it where the last key led. A remembered image supplies the
// rowid without a query; other keys cost a seek.
std::vector<RowRewriter::Row> TableCursor::rowsToRewrite(std::span<const SqlValue> keys, std::span<const SqlValue> values,
                                                         size_t width, std::vector<std::optional<RowImages::Row>> &known)
{
    std::vector<RowRewriter::Row> found;
    std::vector<std::optional<RowImages::Row>> foundImages;
    found.reserve(keys.size());
    foundImages.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::optional<int64_t> whole = wholeKey(keys[i]);
        const auto image = whole ? m_images->imageOf(*whole) : std::nullopt;
        if (image)
            m_row = image->first;
        else
            seek(keys[i]);
        if (noMatch())
            continue;
        // With a width of 2, the key at index 3 takes the values at 6 and 7. Only a view is
        // stored, so the caller's values must outlive the rows.
        found.push_back(RowRewriter::Row {m_row, values.subspan(i * width, width), {}, 0});
        foundImages.push_back(image ? std::optional(RowImages::Row {*whole, m_row, image->second}) : std::nullopt);
    }
    return inRowidOrder(found, foundImages, known);
}

// A row found twice ends as writes one after another would leave it, with
// the last values; its image is let go.
std::vector<RowRewriter::Row> TableCursor::inRowidOrder(const std::vector<RowRewriter::Row> &found,
                                                        const std::vector<std::optional<RowImages::Row>> &images,
                                                        std::vector<std::optional<RowImages::Row>> &known)
{
    std::vector<size_t> order(found.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // The sort must be stable: rows with the same rowid keep the order of their keys, which lets
    // the last one win below. Rowids 7, 3, 7 are visited as indexes 1, 0, 2, so row 7 ends with
    // the values of index 2.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return found[a].rowid < found[b].rowid; });
    std::vector<RowRewriter::Row> rows;
    rows.reserve(found.size());
    for (const size_t i : order) {
        if (!rows.empty() && rows.back().rowid == found[i].rowid) {
            rows.back().values = found[i].values;
            // Rows and known grow together, so the back of one always belongs to the back of the
            // other.
            known.back().reset();
            continue;
        }
        rows.push_back(found[i]);
        known.push_back(images[i]);
    }
    return rows;
}

// Works out each new image from the old one without reading the whole row again. A row without a
// known image, or whose old values were not all hashed, is left out.
std::vector<RowImages::Row> TableCursor::rewrittenImages(std::span<const RowRewriter::Row> rows,
                                                         std::span<const std::optional<RowImages::Row>> known,
                                                         const Writer &row, std::span<const int> positions)
{
    std::vector<RowImages::Row> images;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!known[i] || rows[i].calls != positions.size())
            continue;
        RowHash after;
        bool sure = true;
        for (size_t j = 0; sure && j < positions.size(); ++j) {
            // The hash depends on where a column stands in the whole row, so the position is set
            // before each value, just as onCall() does for the old ones.
            after.setColumn(positions[j]);
            sure = row.affinities[size_t(positions[j])].addStored(rows[i].values[j], after);
        }
        if (sure)
            images.push_back({known[i]->key, rows[i].rowid, known[i]->image - rows[i].before.value() + after.value()});
    }
    return images;
}

// The cursor moves only on a match; otherwise it stays where it was.
bool TableCursor::holds(const SqlValue &key, uint64_t image)
{
    const std::optional<int64_t> whole = wholeKey(key);
    const std::optional<int64_t> row = whole ? m_images->rowHolding(*whole, image) : std::nullopt;
    if (row)
        m_row = *row;
    return row.has_value();
}

void TableCursor::checkImages()
{
    m_images->checkNow();
}

bool TableCursor::heldAsChecked(int64_t key, uint64_t image) const
{
    return m_images->holdsAsChecked(key, image);
}

uint64_t TableCursor::imageLosses() const
{
    return m_images->losses();
}

// The key and image describe the row after a successful write. On failure endWrite() still closes
// the write, but with no image, and the error goes on to the caller.
void TableCursor::storeOwn(Writer &writer, std::span<const SqlValue> values, int64_t key, std::optional<uint64_t> image)
{
    m_images->beginWrite(m_row);
    try {
        store(writer, values);
    } catch (...) {
        m_images->endWrite(0, std::nullopt);
        throw;
    }
    m_images->endWrite(key, image);
}

void TableCursor::store(Writer &writer, std::span<const SqlValue> values)
{
    if (noMatch()) {
        if (!writer.insert)
            writer.insert = std::make_unique<NativeStatement>(m_db, insertSql(m_table, writer.columns));
        writer.insert->exec(values);
        // Leaves the cursor on the new row, as an update leaves it on the row found.
        m_row = writer.insert->lastInsertId();
        return;
    }
    if (!writer.update)
        writer.update = std::make_unique<NativeStatement>(m_db, updateSql(m_table, writer.columns));
    m_updateValues.assign(values.begin(), values.end());
    m_updateValues.emplace_back(m_row);
    writer.update->exec(m_updateValues);
}

void TableCursor::deleteRow()
{
    if (noMatch())
        throw DbError(DbError::EngineFailure, QStringLiteral("No current record."));
    m_db.execute(QStringLiteral("DELETE FROM ") + quoted(m_table) + QStringLiteral(" WHERE rowid = ?"), {qint64(m_row)});
    // The row is gone, so a second delete without a new seek raises instead of running again.
    m_row = 0;
}

// Returns the one Writer for this list, compared by names and their order, so the same columns in
// another order get their own statements.
TableCursor::Writer &TableCursor::writerFor(const QStringList &columns)
{
    // A writer passes the same list row after row: the shared list is recognised at once.
    if (m_last && (m_last->columns.constData() == columns.constData() || m_last->columns == columns))
        return *m_last;
    for (const std::unique_ptr<Writer> &writer : m_writers) {
        if (writer->columns == columns) {
            m_last = writer.get();
            return *m_last;
        }
    }
    auto writer = std::make_unique<Writer>();
    writer->columns = columns;
    // Done before the Writer joins the list, so a failing query leaves no half-made entry behind.
    writer->affinities = affinitiesOf(columns);
    m_writers.push_back(std::move(writer));
    m_last = m_writers.back().get();
    return *m_last;
}

std::vector<ColumnAffinity> TableCursor::affinitiesOf(const QStringList &columns)
{
    Recordset declared = m_db.openRecordset(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {m_table});
    QHash<QString, QString> types;
    // Names are case-folded on both sides because SQLite matches column names without regard to
    // case. A name the table lacks is passed on with an empty type and raises nothing here.
    while (declared.next())
        types.insert(declared.value(0).toString().toCaseFolded(), declared.value(1).toString());
    std::vector<ColumnAffinity> affinities;
    for (const QString &column : columns)
        affinities.push_back(ColumnAffinity::ofDeclaredType(types.value(column.toCaseFolded())));
    return affinities;
}

// Gives no image when the counts differ or when a value's stored form cannot be told; the row is
// then written without the check for equal values.
std::optional<uint64_t> TableCursor::imageOf(const Writer &writer, std::span<const SqlValue> values) const
{
    if (values.size() != writer.affinities.size())
        return std::nullopt;
    RowHash hash;
    for (size_t i = 0; i < values.size(); ++i) {
        if (!writer.affinities[i].addStored(values[i], hash))
            return std::nullopt;
    }
    return hash.value();
}

} // namespace varo
