#pragma once

#include "varo_chart_export.h"

#include "base/texttable.h"
#include "model/ctasks.h"
#include "db/dbtype.h"
#include "db/sqlvalue.h"
#include "schedule/workchanges.h"
#include "store/unreadworkcolumns.h"
#include "store/workrowscopy.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace varo {

class PlanDocument;
class Database;
class PlanFileCheck;
class TableCursor;
struct WorkColumn;

/*!
 * Writes \a work into the row of its id that \a works (a cursor on "工作表"
 * by "ID") finds, adding a row when there is none; the work's childNum
 * becomes the count of its children first. A failed write raises, leaving
 * the row as it was.
 */
VARO_CHART_EXPORT void SaveTaskRecord(TableCursor &works, CTask &work);
//! SaveTaskRecord for every work of \a list, in list order.
VARO_CHART_EXPORT void SaveTaskRecords(TableCursor &works, const CTasks &list);
//! SaveTaskRecord for the works of \a list that \a changes holds (every work once it holds all), in list order.
VARO_CHART_EXPORT void SaveTaskRecords(TableCursor &works, const CTasks &list, const WorkChanges &changes);
//! As SaveTaskRecord into a table that holds no row of \a work's id: the row is added without a search.
VARO_CHART_EXPORT void AppendTaskRecord(TableCursor &works, CTask &work);
/*!
 * As AppendTaskRecord, but with the count of children \a work holds, as
 * read, rather than the count it has: for a work not yet under its parent
 * or over its children. Its row then holds what a save writes of it once
 * HoldsItsChildCount(\a work).
 */
VARO_CHART_EXPORT void AppendTaskRecordAsRead(TableCursor &works, const CTask &work);
//! Whether the count of children \a work holds is the count it has, which a save writes.
VARO_CHART_EXPORT bool HoldsItsChildCount(const CTask &work);
/*!
 * AppendTaskRecord for every work of \a list, in list order; \a added is
 * given each row as it is added: its rowid, its work's id and its values
 * (those of workColumns(), in order).
 */
VARO_CHART_EXPORT void AppendTaskRecords(
    TableCursor &works, const CTasks &list,
    const std::function<void(int64_t row, int32_t id, std::span<const SqlValue> values)> &added);
/*!
 * Writes the code, level and row number of each work of \a list into the
 * row of its id, where it has one, by one prepared UPDATE a row; the other
 * columns stay. A failure leaves the parts of the list written before it
 * written: callers write inside an operation that takes everything back.
 */
VARO_CHART_EXPORT void UpdateTaskCodes(TableCursor &works, std::span<const CTask *const> list);

//! \a value, or in place of Null the default of a column of \a type: the empty text, today, False or 0.
VARO_CHART_EXPORT QVariant FieldValueOrDefault(const QVariant &value, DbType type);

/*!
 * The loadable rows of a works table, read in one pass in table order and
 * indexed by their parent's code, so that a whole tree loads with one query.
 * A row's children are the rows whose code is its code, ".", and one more
 * segment (WorkCodes), in outline order. Rows without a code and rows of works cut to the
 * clipboard (codes beginning with "cut") are not loadable. A work without
 * duration reads as a milestone.
 */
class VARO_CHART_EXPORT WorkRows
{
public:
    enum class Levels {
        //! The stored BLevel (a plan file read by name).
        Stored,
        //! The level the code gives, (length - 3) / 4 + 1 (the live database).
        FromCode,
    };
    enum class Ids {
        All,
        //! Only rows with negative ids, loaded as positive ones (works parked by an import).
        Negated,
    };

    /*!
     * With \a check, each row read is also passed to it (PlanFileCheck::checkWork), so a file is read once;
     * when every row is read, the columns no member is read from too, whose values are kept where \a unread says.
     *
     * With \a alongside, the stamp of the plan file \a db reads in its read
     * transaction as it stood once that transaction began: a large works
     * table is then read in parts, the later ones by connections of their
     * own on threads of their own, whose rows are taken only while the file
     * still stands so. The rows, and the faults the check finds in them,
     * come in table order as one pass gives them.
     */
    static WorkRows read(Database &db, Levels levels, Ids ids = Ids::All, PlanFileCheck *check = nullptr,
                         UnreadWorkColumns::Values unread = UnreadWorkColumns::Values::Looked,
                         const std::optional<WorkRowsCopy::Stamp> &alongside = std::nullopt);
    //! The condition that chooses the loadable rows of a works table, as a WHERE clause.
    static const QString &loadable();
    //! The condition that chooses the other rows, as a WHERE clause.
    static const QString &unloadable();

    //! How many rows were read.
    int count() const { return int(m_works.size()); }
    //! The top-level rows, in outline order.
    const std::vector<int> &topRows() const { return m_top; }
    const std::vector<int> &childRowsOf(const QString &code) const;
    //! The work read from \a row, the first time it is asked for; null afterwards, so a row loads once.
    CTaskPtr take(int row) const;
    /*!
     * The ids of the works whose rows hold other than a save writes of them
     * (a column a save writes otherwise, a BLOB, a level or count of
     * children the load put right), asked once the tree is loaded: a copy of
     * the rows becomes what a save writes once these are written again.
     */
    std::vector<int32_t> worksUnlikeTheirRows() const;

    //! A value of a work's row that reading does not give back as stored.
    struct HeldValue
    {
        int32_t id;
        const WorkColumn *column;
        SqlValue value;
    };
    /*!
     * The values of the rows read that a save of their works as read would
     * write otherwise (Null, a text cut or trimmed, a real a single cannot
     * hold, a real in a whole-number column, a text in a number column), by
     * the id read, row by row; BLOBs and the columns a load sets again
     * (ID, BLevel, Kind) are not among them.
     */
    const std::vector<HeldValue> &heldOtherwise() const { return m_heldOtherwise; }
    //! The columns no member is read from, as a checked read of every row kept them; null for another read.
    const UnreadWorkColumns *unreadColumns() const { return m_unread && m_unread->keeps() ? &*m_unread : nullptr; }

private:
    struct Pass;
    struct RowidRange;

    //! The works table's rowids in parts to read alongside each other: one when the table is small.
    static std::vector<RowidRange> partsOf(Database &db);
    //! Reads the rows that \a loadable chooses, in table order.
    void readWorks(Database &db, const QString &loadable, Levels levels, Ids ids, PlanFileCheck *check,
                   UnreadWorkColumns::Values unread, const std::optional<WorkRowsCopy::Stamp> &alongside);
    //! What a pass over the rows of \a loadable selects and reads, looking at the unread columns when \a check is given.
    Pass passOver(Database &db, const QString &loadable, Levels levels, Ids ids, PlanFileCheck *check,
                  UnreadWorkColumns::Values unread);
    //! Reads the rows of \a pass within \a range (all without), each checked by \a check where given.
    void readRows(Database &db, const Pass &pass, const std::optional<RowidRange> &range, PlanFileCheck *check);
    //! Reads \a parts, all but the first alongside on connections of their own to the file \a db reads.
    void readParts(Database &db, const Pass &pass, const std::vector<RowidRange> &parts, PlanFileCheck *check,
                   const WorkRowsCopy::Stamp &alongside);
    //! Adds the rows of \a later, read after those here.
    void append(WorkRows &&later);
    //! Finds the top rows and the rows under each code.
    void indexTree();
    void putInOutlineOrder(std::vector<int> &rows) const;

    std::vector<CTaskPtr> m_works;
    mutable std::vector<bool> m_taken;
    //! Whether the row's columns read hold what a save writes of its work as read.
    std::vector<bool> m_asWritten;
    //! The count of children the row stores, which the load counts anew: none unless a whole number.
    std::vector<std::optional<int64_t>> m_storedChildNum;
    std::vector<HeldValue> m_heldOtherwise;
    std::optional<UnreadWorkColumns> m_unread;
    std::vector<int> m_top;
    //! The codes of the rows, shared with their works when read; the keys of m_children look into them.
    std::vector<QString> m_codes;
    TextTable<QStringView, std::vector<int>> m_children;
};

/*!
 * Builds the work of \a row, links it after \a previous and under \a parent,
 * adds it to \a list and loads its subworks into its childTasks, in code
 * order. Null when the row was loaded already.
 */
VARO_CHART_EXPORT CTaskPtr LoadTaskRecord(const CTaskPtr &previous, CTasks &list, const WorkRows &rows, int row, const CTaskPtr &parent);

/*!
 * Loads a whole work tree. With \a fileName, from that plan file into
 * \a list (emptied first, LoadCheckedTaskTree); without, from the live database into the plan's
 * work list, which \a list then names, and rebuilds the node streams of the
 * network. A failure is shown as its description and gives false; the works
 * loaded before it stay.
 */
VARO_CHART_EXPORT bool LoadTaskTree(PlanDocument &state, CTasksPtr &list, const QString &fileName = QString());
/*!
 * LoadTaskTree from the plan file \a fileName into \a list (emptied
 * first), raising what fails instead of showing it: the file is checked
 * whole first, as a read checks it (PlanFileCheck), and refused naming
 * the file, or table, row and value. Levels are taken from the codes, as a read takes them.
 */
VARO_CHART_EXPORT void LoadCheckedTaskTree(PlanDocument &state, CTasks &list, const QString &fileName);
/*!
 * LoadTaskTree from the live database, raising what fails instead of
 * showing it: it touches nothing but \a state and its connection, so it may
 * run on another thread.
 */
VARO_CHART_EXPORT void LoadLiveTaskTree(PlanDocument &state);
//! LoadLiveTaskTree from \a rows, read from the live database already.
VARO_CHART_EXPORT void LoadLiveTaskTree(PlanDocument &state, const WorkRows &rows);
/*!
 * Loads the work tree of \a rows into \a list, as LoadLiveTaskTree does
 * without the node streams: it touches only \a list, the works and which
 * rows were taken.
 */
VARO_CHART_EXPORT void LoadTaskList(CTasks &list, const WorkRows &rows);
//! Runs \a load, a load of works: a failure is shown as its description and gives false, as LoadTaskTree shows it.
VARO_CHART_EXPORT bool LoadShowingFailure(const std::function<void()> &load);

} // namespace varo
