#pragma once

#include "varo_chart_export.h"

#include "platform/db/columnaffinity.h"
#include "platform/db/nativestatement.h"
#include "platform/db/rowimages.h"
#include "platform/db/rowrewriter.h"
#include "platform/db/sqlvalue.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace varo {

class Database;
class InPlaceWriter;

/*!
 * A table opened directly with one column as its current index: seek a key,
 * test whether a row matched, write a whole row under a key or delete the
 * row found. The works cursor on "工作表" by "ID" is one; the row writer
 * stores each work through it. The index need not be unique: a seek finds
 * the first row stored under the key.
 *
 * With a whole-number key the cursor remembers what it wrote (RowImages),
 * so writing a row that holds the same values already costs no write.
 * The insert and update of a column list are prepared once and reused.
 */
class VARO_CHART_EXPORT TableCursor
{
public:
    TableCursor(Database &db, QString table, QString indexColumn);
    ~TableCursor();

    const QString &table() const { return m_table; }
    //! Positions on the first row whose index column equals \a key.
    void seek(const SqlValue &key);
    //! True when the last seek found no row.
    bool noMatch() const { return m_row == 0; }

    /*!
     * Stores \a values into \a columns of the row of \a key (the first one a
     * seek finds), adding a row when there is none, and leaves the cursor on
     * it. A value a column cannot take, or a column the table lacks, raises
     * and leaves the row as it was. Callers keep \a columns as one list, so
     * its statements are found again without comparing names.
     */
    void writeRow(const SqlValue &key, const QStringList &columns, std::span<const SqlValue> values);
    //! As writeRow, for a writer that made the image of \a values itself through affinities(); none where unsure.
    void writeRow(const SqlValue &key, const QStringList &columns, std::span<const SqlValue> values,
                  std::optional<uint64_t> image);
    //! Adds \a values as a new row without looking for one under its key, for a table known to hold none; keeps no image of it.
    void appendRow(const QStringList &columns, std::span<const SqlValue> values);
    //! How \a columns of this table store what is bound to them, in their order, for images made by a writer itself.
    std::span<const ColumnAffinity> affinities(const QStringList &columns) { return writerFor(columns).affinities; }
    /*!
     * True, leaving the cursor on the row, when the row of \a key surely
     * holds the values whose image is \a image: a writer that makes images
     * of its values without building them asks this before writeRow.
     */
    bool holds(const SqlValue &key, uint64_t image);
    /*!
     * Looks once for changes made since the cursor last did, so that
     * heldAsChecked() may be asked from several threads at once until the
     * next use of the cursor.
     */
    void checkImages();
    //! As holds() for a whole-number key, as of the last checkImages(), without moving the cursor.
    bool heldAsChecked(int64_t key, uint64_t image) const;
    //! Grows whenever images may have gone for another reason than the cursor's own write of their row.
    uint64_t imageLosses() const;
    /*!
     * Writes into \a columns only of the rows of \a keys (for each, the
     * first row a seek finds; keys without a row are passed over): rows
     * whose new values fit where the old ones stand are written in place
     * (InPlaceWriter), the others in one statement. \a values holds
     * columns.size() values for each key in turn. The columns stand at
     * \a positions of \a rowColumns, the list whole rows are written with.
     * A row whose image is known keeps one: what the row held in these
     * columns is read as it is written, and their part of the image is
     * replaced. A failure raises and leaves every row as it was.
     */
    void rewriteColumns(std::span<const SqlValue> keys, const QStringList &rowColumns, const QStringList &columns,
                        std::span<const int> positions, std::span<const SqlValue> values);
    //! Deletes the row the last seek found.
    void deleteRow();
    //! The cursor's memory of what its table holds (kept for whole-number keys only).
    RowImages &images() const { return *m_images; }

private:
    //! The statements and column affinities of one column list.
    struct Writer
    {
        QStringList columns;
        std::unique_ptr<NativeStatement> insert;
        std::unique_ptr<NativeStatement> update;
        //! The update of these columns of many rows, their values given by the rewriter.
        std::unique_ptr<NativeStatement> rewrite;
        //! The writer of these columns into the rows that allow it without the update.
        std::unique_ptr<InPlaceWriter> inPlace;
        std::vector<ColumnAffinity> affinities;
    };

    Writer &writerFor(const QStringList &columns);
    std::vector<ColumnAffinity> affinitiesOf(const QStringList &columns);
    std::optional<uint64_t> imageOf(const Writer &writer, std::span<const SqlValue> values) const;
    void store(Writer &writer, std::span<const SqlValue> values);
    //! Stores as the cursor's own write, after which the row of \a key holds the values of \a image, when known.
    void storeOwn(Writer &writer, std::span<const SqlValue> values, int64_t key, std::optional<uint64_t> image);
    //! The rows of \a keys to rewrite in rowid order, each with its values, and in \a known the image each had, where known.
    std::vector<RowRewriter::Row> rowsToRewrite(std::span<const SqlValue> keys, std::span<const SqlValue> values,
                                                size_t width, std::vector<std::optional<RowImages::Row>> &known);
    //! Rewrites the rows of \a rows at \a left by one statement, keeping what they held in their before hashes.
    void rewriteByStatement(Writer &part, std::span<RowRewriter::Row> rows, std::span<const size_t> left,
                            std::span<const int> positions);
    //! \a found in rowid order, each row once, with \a images as \a known.
    static std::vector<RowRewriter::Row> inRowidOrder(const std::vector<RowRewriter::Row> &found,
                                                      const std::vector<std::optional<RowImages::Row>> &images,
                                                      std::vector<std::optional<RowImages::Row>> &known);
    //! The images of \a rows once rewritten, for the rows whose image was known and whose old values the statement gave.
    static std::vector<RowImages::Row> rewrittenImages(std::span<const RowRewriter::Row> rows,
                                                       std::span<const std::optional<RowImages::Row>> known,
                                                       const Writer &row, std::span<const int> positions);

    Database &m_db;
    QString m_table;
    QString m_indexColumn;
    NativeStatement m_seek;
    int64_t m_row = 0;
    std::vector<std::unique_ptr<Writer>> m_writers;
    Writer *m_last = nullptr;
    //! The values of an update with the row's rowid appended, kept to reuse its capacity.
    std::vector<SqlValue> m_updateValues;
    std::unique_ptr<RowImages> m_images;
    std::unique_ptr<RowRewriter> m_rewriter;
};

} // namespace varo
