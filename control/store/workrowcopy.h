#pragma once

#include "varo_chart_export.h"

#include "platform/db/rowimagerecorder.h"

#include <QString>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace varo {

class CTasks;
class ControlState;
class Database;
class TableCursor;
class Transaction;

/*!
 * Fills the works table of the live database with the rows of the plan file
 * at a path, in place of its own, by SQLite's own copy, and tells the works
 * cursor what each copied row holds: the calculation after a read then
 * writes only the rows it changes, not every work. The rows go in code
 * order under rowids 1, 2, …, as writing every work in plan order into the
 * emptied table puts them. What a row holds is taken from the file's rows
 * as the copy stores their values, read on other connections while the
 * copy's transaction keeps the file from changing, so it is true even when
 * the file changed after its works were read. A row whose values are not
 * certain (a BLOB, a value SQLite would convert by rules of its own) is
 * copied but written again by the next save.
 *
 * The copy is made in two steps, so that it can run while the works are
 * read from the file on another connection: the constructor copies the rows
 * in a transaction of the live database, and finish() checks them against
 * the works read and commits. Gone unfinished, it takes the copy back and
 * the table holds what it held. The live database and its cursor may be put
 * aside in between (LivePlanFile) but must stay open.
 */
class VARO_CHART_EXPORT WorkRowCopy
{
public:
    WorkRowCopy(ControlState &state, const QString &path);
    ~WorkRowCopy();
    WorkRowCopy(const WorkRowCopy &) = delete;
    WorkRowCopy &operator=(const WorkRowCopy &) = delete;

    /*!
     * Commits the copy when it holds exactly one row for each of \a works.
     * False, with the table left empty, when it does not (rows that load no
     * work, a repeated id, an id that is no whole number), could not be
     * made, was changed by more than the copy (a trigger), or what its rows
     * hold could not be read: the works are then written one by one.
     */
    bool finish(const CTasks &works);

private:
    void copy();
    void readImagesAside();
    std::optional<std::vector<RowImageRecorder::Row>> copiedImages();
    void end() noexcept;

    Database &m_db;
    TableCursor &m_cursor;
    QString m_path;
    std::unique_ptr<Transaction> m_transaction;
    //! The images of the copied rows, read in parts on other connections.
    std::vector<std::future<std::vector<RowImageRecorder::Row>>> m_imageParts;
    //! Each copied row's rowid in the file and in the table, by the former.
    std::vector<std::pair<int64_t, int64_t>> m_positions;
    bool m_attached = false;
    //! The copy ran through, and nothing but the copy changed the table.
    bool m_copied = false;
};

} // namespace varo
