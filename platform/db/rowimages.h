#pragma once

#include "varo_chart_export.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace varo {

/*!
 * What the rows of one table hold, as far as its cursor wrote them: for a
 * row's key, the row and a hash of the values stored there. The cursor asks
 * before a write whether the row surely holds the values already, and skips
 * the write then; saving a plan whose works mostly did not change writes
 * only the rows that did.
 *
 * An image is forgotten whenever something else may have changed its row:
 * every change on the connection is reported to it (an update hook; deleting
 * a whole table without a WHERE, which SQLite does without reporting rows,
 * shows as a change count it was not told of), and every rollback, whole or
 * to a savepoint, forgets all images. A statement that moves rows to other
 * rowids ends keeping images on the connection. Writes by other connections
 * and changes of the schema (VACUUM renumbers rows) are found by SQLite's data
 * and schema versions when a transaction begins. A table with a unique index
 * keeps no images, since a REPLACE there deletes rows unreported.
 *
 * One per connection: it owns the connection's update, commit and rollback
 * hooks and its authorizer while it lives.
 */
class VARO_CHART_EXPORT RowImages
{
public:
    //! A row whose stored values are known: for adopt().
    struct Row
    {
        int64_t key;
        int64_t rowid;
        uint64_t image;
    };

    RowImages(sqlite3 *db, const QString &table, const QString &keyColumn);
    ~RowImages();
    RowImages(const RowImages &) = delete;
    RowImages &operator=(const RowImages &) = delete;

    //! The row of \a key when it surely holds the values whose image is \a image.
    std::optional<int64_t> rowHolding(int64_t key, uint64_t image);

    //! The row of \a key and the image of what it holds, when known.
    std::optional<std::pair<int64_t, uint64_t>> imageOf(int64_t key);

    //! Forgets what may have changed since it last looked, so that holdsAsChecked() may be asked.
    void checkNow() { check(); }
    /*!
     * True when the row of \a key surely held the values of \a image at
     * the last check, as far as the images kept tell. It changes nothing:
     * several threads may ask at once while nothing else uses the images.
     */
    bool holdsAsChecked(int64_t key, uint64_t image) const;
    //! Grows whenever images may have gone for another reason than the cursor's own write of their row.
    uint64_t losses() const { return m_losses; }

    //! Marks the start of the cursor's own write into \a rowid (0: a new row).
    void beginWrite(int64_t rowid);
    //! Ends it: the row written holds the values of \a image, when known.
    void endWrite(int64_t key, std::optional<uint64_t> image);
    //! Marks the start of the cursor's own update of the rows \a rowids (ascending, distinct) as one batch.
    void beginWrites(std::vector<int64_t> rowids);
    //! Tells that the batch wrote \a rowid by other means than the statement, which no hook reports.
    void wroteInBatch(int64_t rowid);
    //! Ends it: each row of \a rows the batch wrote once holds the values of its image.
    void endWrites(std::span<const Row> rows);

    /*!
     * Takes \a rows as what the table holds, in place of every image, for
     * rows that were filled by other means (a copy of another file's rows
     * whose stored values were recorded). False, keeping no images, when two
     * rows share a key or the table keeps no images.
     */
    bool adopt(std::span<const Row> rows);
    void forgetAll();

private:
    struct Image
    {
        int64_t key;
        uint64_t hash;
    };

    static void onUpdate(void *self, int operation, const char *database, const char *table, long long rowid);
    static int onCommit(void *self);
    static void onRollback(void *self);
    static int onAuthorize(void *self, int action, const char *first, const char *second, const char *database,
                           const char *trigger);

    //! The row of \a key and its image as kept, without looking for changes first.
    std::optional<std::pair<int64_t, uint64_t>> knownImage(int64_t key) const;
    bool isWatched(const char *database, const char *table) const;
    void forgetRow(int64_t rowid);
    //! Forgets what the versions, the change count and the pending rows say may have changed.
    void check();
    void validate();
    void resolvePending();
    int64_t pragmaNumber(const char *sql) const;
    bool hasUniqueIndex() const;

    sqlite3 *m_db;
    QByteArray m_table;
    QByteArray m_keyColumn;
    bool m_enabled = false;
    bool m_validated = false;
    bool m_movesRows = false;
    int64_t m_dataVersion = -1;
    int64_t m_schemaVersion = -1;
    //! The connection's change count as far as the update hook told of it.
    int64_t m_changesSeen = 0;
    uint64_t m_losses = 0;

    std::unordered_map<int64_t, int64_t> m_rowOfKey;
    std::unordered_map<int64_t, Image> m_images;
    //! Rows others changed: their keys now may name another row.
    std::vector<int64_t> m_pending;

    //! Takes the cursor's own write as what \a rowid holds, or marks it stray.
    void ownUpdate(int operation, int64_t rowid);
    //! True when the change is the batch's own, whose image endWrites() settles.
    bool ownBatchUpdate(int operation, int64_t rowid);
    //! Notes a change that was not the cursor's own: the row's key may now name it.
    void otherChange(int operation, int64_t rowid);
    void keep(int64_t key, int64_t rowid, uint64_t image);

    bool m_writing = false;
    int64_t m_writeRowid = 0;
    int64_t m_ownRowid = 0;
    bool m_strayWrite = false;
    //! A write of many rows: the rows it may update, and which of them it did.
    bool m_writingBatch = false;
    std::vector<int64_t> m_batch;
    std::vector<bool> m_batchWritten;
};

} // namespace varo
