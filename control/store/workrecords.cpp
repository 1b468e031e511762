#include "store/workrecords.h"

#include "base/dayserial.h"
#include "base/prompt.h"
#include "base/vbnumbers.h"
#include "db/database.h"
#include "db/nativestatement.h"
#include "db/rowreader.h"
#include "db/tablecursor.h"
#include "db/tabledef.h"
#include "document/plandocument.h"
#include "model/nodestreams.h"
#include "store/jetplanimport.h"
#include "store/planfilecheck.h"
#include "store/workcodes.h"
#include "store/workcolumns.h"

#include <QDate>
#include <QDir>
#include <algorithm>
#include <array>
#include <future>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

namespace varo {

namespace {

// The columns a work is read from that the table of \a loadable has; the
// works table holds many more, which are not read.
std::vector<const WorkColumn *> columnsIn(Database &db, const QString &loadable)
{
    const RowReader all(db, QStringLiteral("SELECT *") + loadable);
    std::vector<const WorkColumn *> columns;
    for (const WorkColumn &column : workColumns()) {
        if (column.form != WorkColumn::Derived && all.column(QString::fromUtf16(column.name)) >= 0)
            columns.push_back(&column);
    }
    return columns;
}

void loadSiblings(const std::vector<int> &rowsInOrder, CTasks &list, const WorkRows &rows, const CTaskPtr &parent)
{
    CTaskPtr previous;
    if (parent)
        parent->childTasks->reserve(parent->childTasks->Count() + int(rowsInOrder.size()));
    for (int row : rowsInOrder) {
        if (CTaskPtr work = LoadTaskRecord(previous, list, rows, row, parent))
            previous = std::move(work);
    }
}

std::vector<SqlValue> valuesOf(const CTask &work)
{
    std::vector<SqlValue> values;
    values.reserve(workColumns().size());
    for (const WorkColumn &column : workColumns())
        values.push_back(column.valueOf(work));
    return values;
}

// The columns of the members a load sets again from others: whether a save
// would write back what they hold is seen once they are set.
std::vector<size_t> setAfterTheRead(const std::vector<const WorkColumn *> &columns)
{
    static const std::array<const WorkColumn *, 3> setAgain = {&workColumnOf(u"ID"), &workColumnOf(u"BLevel"),
                                                               &workColumnOf(u"Kind")};
    std::vector<size_t> after;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (std::find(setAgain.begin(), setAgain.end(), columns[i]) != setAgain.end())
            after.push_back(i);
    }
    return after;
}

// Sets the members of \a work from a row's \a values; gives the columns,
// but for those set after the read, whose values a save would write
// otherwise, in \a readOtherwise.
void readMembers(CTask &work, const std::vector<const WorkColumn *> &columns, const std::vector<SqlValue> &values,
                 const std::vector<size_t> &setAfter, std::vector<size_t> &readOtherwise)
{
    readOtherwise.clear();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (!columns[i]->read(work, values[i]) && std::find(setAfter.begin(), setAfter.end(), i) == setAfter.end())
            readOtherwise.push_back(i);
    }
}

// The count of children a row stores, when it is a whole number as a save
// writes one; only compared, so a text that is no UTF-8 there is the
// whole-file check's to name.
std::optional<int64_t> storedCount(const RowReader &reader, int column)
{
    RowReader::Held held = RowReader::Held::AsRead;
    const SqlValue value = reader.value(column, held);
    return value.kind() == SqlValue::Kind::Integer ? std::optional<int64_t>(value.integer()) : std::nullopt;
}

int16_t childCount(const CTask &work)
{
    return vb::CInt(double(work.childTasks->Count()));
}

void countChildren(CTask &work)
{
    work.childNum = childCount(work);
}

// Adds the row of \a work without a search; the values it holds.
std::vector<SqlValue> appendRecord(TableCursor &works, CTask &work)
{
    countChildren(work);
    std::vector<SqlValue> values = valuesOf(work);
    works.appendRow(workColumnNames(), values);
    return values;
}

} // namespace

void SaveTaskRecord(TableCursor &works, CTask &work)
{
    countChildren(work);
    works.writeRow(SqlValue(work.Id), workColumnNames(), valuesOf(work));
}

void SaveTaskRecords(TableCursor &works, const CTasks &list)
{
    for (const CTaskPtr &work : list)
        SaveTaskRecord(works, *work);
}

void SaveTaskRecords(TableCursor &works, const CTasks &list, const WorkChanges &changes)
{
    if (changes.empty())
        return;
    for (const CTaskPtr &work : list) {
        if (changes.contains(work->Id))
            SaveTaskRecord(works, *work);
    }
}

void AppendTaskRecord(TableCursor &works, CTask &work)
{
    appendRecord(works, work);
}

void AppendTaskRecordAsRead(TableCursor &works, const CTask &work)
{
    works.appendRow(workColumnNames(), valuesOf(work));
}

bool HoldsItsChildCount(const CTask &work)
{
    return work.childNum == childCount(work);
}

void AppendTaskRecords(TableCursor &works, const CTasks &list,
                       const std::function<void(int64_t row, int32_t id, std::span<const SqlValue> values)> &added)
{
    for (const CTaskPtr &work : list) {
        const std::vector<SqlValue> values = appendRecord(works, *work);
        added(works.row(), work->Id, values);
    }
}

// Only the first row of an id is the work's, as a seek finds it.
void UpdateTaskCodes(TableCursor &works, std::span<const CTask *const> list)
{
    NativeStatement update(works.database(),
                           QStringLiteral("UPDATE 工作表 SET WBS = ?, BLevel = ?, DrawNum = ? WHERE rowid = "
                                          "(SELECT rowid FROM 工作表 WHERE ID = ? ORDER BY rowid LIMIT 1)"));
    static const std::array<const WorkColumn *, 3> changed = {&workColumnOf(u"WBS"), &workColumnOf(u"BLevel"),
                                                              &workColumnOf(u"DrawNum")};
    std::array<SqlValue, 4> values;
    for (const CTask *work : list) {
        for (size_t i = 0; i < changed.size(); ++i)
            values[i] = changed[i]->valueOf(*work);
        values[3] = SqlValue(work->Id);
        update.exec(values);
    }
}

QVariant FieldValueOrDefault(const QVariant &value, DbType type)
{
    if (!value.isNull())
        return value;
    switch (type) {
    case DbType::Text:
    case DbType::Memo:
        return QStringLiteral("");
    case DbType::Date:
        return vb::toSerial(QDate::currentDate());
    case DbType::Boolean:
        return false;
    default:
        return 0;
    }
}

const QString &WorkRows::loadable()
{
    static const QString rows = QStringLiteral(" WHERE WBS <> '' AND substr(WBS, 1, 3) <> 'cut'");
    return rows;
}

const QString &WorkRows::unloadable()
{
    static const QString rows = QStringLiteral(" WHERE coalesce(WBS, '') = '' OR substr(WBS, 1, 3) = 'cut'");
    return rows;
}

WorkRows WorkRows::read(Database &db, Levels levels, Ids ids, PlanFileCheck *check, UnreadWorkColumns::Values unread,
                        const std::optional<WorkRowsCopy::Stamp> &alongside)
{
    QString loadable = QStringLiteral(" FROM 工作表") + WorkRows::loadable();
    if (ids == Ids::Negated)
        loadable += QStringLiteral(" AND ID < 0");
    WorkRows rows;
    rows.readWorks(db, loadable, levels, ids, check, unread, alongside);
    rows.indexTree();
    return rows;
}

//! What a pass over the works rows selects, and how a row's values are read.
struct WorkRows::Pass
{
    std::vector<const WorkColumn *> columns;
    //! Where "ID" stands among the columns, when read.
    std::optional<size_t> idAt;
    //! Where the stored count of children stands in the select list, when the table has one.
    std::optional<int> childNumAt;
    std::vector<size_t> setAfter;
    //! The select list and the loadable rows, without their order.
    QString sql;
    Levels levels = Levels::Stored;
    Ids ids = Ids::All;
};

//! Rowids from first to last, both included.
struct WorkRows::RowidRange
{
    int64_t first = 0;
    int64_t last = 0;
};

namespace {

// Fewer rows than this read faster on the connection open already than by a thread and connection of their own.
constexpr int64_t leastRowsOfAPart = 4096;
constexpr unsigned mostParts = 4;

} // namespace

// The table's rowids split evenly: a plan file's rows lie close, as a save writes them one after another.
std::vector<WorkRows::RowidRange> WorkRows::partsOf(Database &db)
{
    RowReader bounds(db, QStringLiteral("SELECT (SELECT min(rowid) FROM 工作表), (SELECT max(rowid) FROM 工作表)"));
    if (!bounds.next() || bounds.value(0).isNull())
        return {};
    const int64_t first = bounds.integer(0);
    // Taken apart as unsigned numbers, so that rowids however far apart give their distance.
    const uint64_t spread = uint64_t(bounds.integer(1)) - uint64_t(first);
    // Rowids spread far apart (another program's) are read in one part.
    if (spread >= uint64_t(1) << 40)
        return {};
    const auto span = int64_t(spread) + 1;
    const auto most = int64_t(std::clamp(std::thread::hardware_concurrency(), 1U, mostParts));
    const int64_t count = std::clamp<int64_t>(span / leastRowsOfAPart, 1, most);
    std::vector<RowidRange> ranges;
    for (int64_t part = 0; part < count; ++part)
        ranges.push_back({first + span * part / count, first + span * (part + 1) / count - 1});
    return ranges;
}

WorkRows::Pass WorkRows::passOver(Database &db, const QString &loadable, Levels levels, Ids ids,
                                  PlanFileCheck *check, UnreadWorkColumns::Values unread)
{
    Pass pass;
    pass.columns = columnsIn(db, loadable);
    pass.levels = levels;
    pass.ids = ids;
    const auto idColumn = std::find(pass.columns.begin(), pass.columns.end(), &workColumnOf(u"ID"));
    if (idColumn != pass.columns.end())
        pass.idAt = size_t(idColumn - pass.columns.begin());
    pass.setAfter = setAfterTheRead(pass.columns);
    pass.sql = QStringLiteral("SELECT rowid");
    for (const WorkColumn *column : pass.columns)
        pass.sql += QStringLiteral(", ") + tabledef::quoted(QString::fromUtf16(column->name));
    // The count of children is counted anew, never read: it is only compared.
    const int childNumAt = int(pass.columns.size()) + 1;
    const bool hasChildNum = db.hasField(QStringLiteral("工作表"), QStringLiteral("ChildNum"));
    if (hasChildNum) {
        pass.sql += QStringLiteral(", ChildNum");
        pass.childNumAt = childNumAt;
    }
    // A checked read of every row looks at the table's other columns too, so the whole-file check need not read them again.
    if (check && ids == Ids::All) {
        m_unread.emplace(db, pass.columns, childNumAt + (hasChildNum ? 1 : 0), unread);
        pass.sql += m_unread->selected();
        check->unreadColumnsLookedAt();
    }
    pass.sql += loadable;
    return pass;
}

// The rows are read in table order: indexTree puts the tree's lists in
// outline order, which is all that sorting the table by code gave.
void WorkRows::readWorks(Database &db, const QString &loadable, Levels levels, Ids ids, PlanFileCheck *check,
                         UnreadWorkColumns::Values unread, const std::optional<WorkRowsCopy::Stamp> &alongside)
{
    const Pass pass = passOver(db, loadable, levels, ids, check, unread);
    if (check)
        check->checkWorksOf(pass.columns);
    const std::vector<RowidRange> parts = alongside ? partsOf(db) : std::vector<RowidRange>();
    if (parts.size() < 2)
        readRows(db, pass, std::nullopt, check);
    else
        readParts(db, pass, parts, check, *alongside);
}

void WorkRows::readParts(Database &db, const Pass &pass, const std::vector<RowidRange> &parts,
                         PlanFileCheck *check, const WorkRowsCopy::Stamp &alongside)
{
    struct Part
    {
        WorkRows rows;
        PlanFileCheck check;
    };
    // A part that fails, or reads a file no longer the one stamped, is read again here, where it fails as it would have.
    const auto readPart = [&db, &pass, checked = check != nullptr, &alongside,
                           unread = m_unread](const RowidRange &range) -> std::unique_ptr<Part> {
        try {
            auto part = std::make_unique<Part>();
            part->rows.m_unread = unread;
            part->check.checkWorksOf(pass.columns);
            Database own = Database::open(db.path());
            Transaction transaction(own);
            part->rows.readRows(own, pass, range, checked ? &part->check : nullptr);
            // The connection read the file while it held its read lock: the stamp tells that file from another.
            if (WorkRowsCopy::Stamp::of(db.path()) != alongside)
                return nullptr;
            return part;
        } catch (...) {
            return nullptr;
        }
    };
    std::vector<std::future<std::unique_ptr<Part>>> later(parts.size() - 1);
    try {
        for (size_t part = 1; part < parts.size(); ++part)
            later[part - 1] = std::async(std::launch::async, readPart, parts[part]);
    } catch (const std::system_error &) {
        // The parts no thread was left for are read here.
    }
    readRows(db, pass, parts.front(), check);
    for (size_t part = 1; part < parts.size(); ++part) {
        if (std::unique_ptr<Part> read = later[part - 1].valid() ? later[part - 1].get() : nullptr) {
            append(std::move(read->rows));
            if (check)
                check->followWith(std::move(read->check));
        } else {
            readRows(db, pass, parts[part], check);
        }
    }
}

void WorkRows::append(WorkRows &&later)
{
    const auto moveAll = [](auto &into, auto &from) {
        into.insert(into.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    };
    moveAll(m_works, later.m_works);
    m_asWritten.insert(m_asWritten.end(), later.m_asWritten.begin(), later.m_asWritten.end());
    moveAll(m_storedChildNum, later.m_storedChildNum);
    moveAll(m_heldOtherwise, later.m_heldOtherwise);
    if (m_unread && later.m_unread)
        m_unread->followWith(std::move(*later.m_unread));
}

void WorkRows::readRows(Database &db, const Pass &pass, const std::optional<RowidRange> &range,
                        PlanFileCheck *check)
{
    QString sql = pass.sql;
    if (range)
        sql += QStringLiteral(" AND rowid BETWEEN %1 AND %2").arg(range->first).arg(range->last);
    RowReader reader(db, sql + QStringLiteral(" ORDER BY rowid"));
    const std::vector<const WorkColumn *> &columns = pass.columns;
    std::vector<SqlValue> values(columns.size());
    std::vector<char> blobs(columns.size());
    std::vector<size_t> readOtherwise;
    while (reader.next()) {
        bool anyBlob = false;
        for (size_t i = 0; i < columns.size(); ++i) {
            RowReader::Held held = RowReader::Held::AsRead;
            values[i] = reader.value(int(i) + 1, held);
            if (held == RowReader::Held::InvalidText) {
                // A checked read names every such text at once; another raises for the first.
                if (!check)
                    reader.value(int(i) + 1);
                check->invalidText(QStringLiteral("工作表"), reader.integer(0), QString::fromUtf16(columns[i]->name),
                                   values[i].text());
            }
            blobs[i] = held == RowReader::Held::Blob;
            anyBlob = anyBlob || blobs[i];
        }
        if (check) {
            const int64_t id = pass.idAt ? reader.integer(int(*pass.idAt) + 1) : 0;
            check->checkWork(reader.integer(0), id, values);
            if (m_unread)
                m_unread->look(reader, *check);
        }
        auto work = CTask::create();
        readMembers(*work, columns, values, pass.setAfter, readOtherwise);
        // A BLOB reads as a text but is stored as none a save writes.
        bool asWritten = !anyBlob && readOtherwise.empty();
        if (pass.ids == Ids::Negated)
            work->Id = -work->Id;
        for (const size_t i : readOtherwise) {
            if (!blobs[i])
                m_heldOtherwise.push_back({work->Id, columns[i], values[i]});
        }
        if (pass.levels == Levels::FromCode)
            work->BLevel = WorkCodes::levelOf(work->WBS);
        if (work->PlanTime == 0)
            work->kind = 里程碑;
        for (size_t i = 0; i < pass.setAfter.size() && asWritten; ++i)
            asWritten = columns[pass.setAfter[i]]->stores(*work, values[pass.setAfter[i]]);
        m_asWritten.push_back(asWritten);
        m_storedChildNum.push_back(pass.childNumAt ? storedCount(reader, *pass.childNumAt) : std::nullopt);
        m_works.push_back(std::move(work));
    }
}

void WorkRows::indexTree()
{
    m_codes.reserve(m_works.size());
    for (int row = 0; row < int(m_works.size()); ++row) {
        const CTask &work = *m_works[size_t(row)];
        if (work.BLevel == 1)
            m_top.push_back(row);
        // A copy of the code stays as it is even where the work's own code changes later.
        m_codes.push_back(work.WBS);
        const QStringView parent = WorkCodes::parentOf(m_codes.back());
        if (!parent.isEmpty())
            m_children[parent].push_back(row);
    }
    putInOutlineOrder(m_top);
    m_children.forEach([this](QStringView, std::vector<int> &rows) { putInOutlineOrder(rows); });
    m_taken.assign(m_works.size(), false);
}

// The rows come in table order, mostly outline order already (a save
// writes the works so); rows of one code keep their table order.
void WorkRows::putInOutlineOrder(std::vector<int> &rows) const
{
    const auto precedes = [this](int row, int other) {
        return WorkCodes::precedes(m_codes[size_t(row)], m_codes[size_t(other)]);
    };
    if (!std::is_sorted(rows.begin(), rows.end(), precedes))
        std::stable_sort(rows.begin(), rows.end(), precedes);
}

const std::vector<int> &WorkRows::childRowsOf(const QString &code) const
{
    static const std::vector<int> none;
    const std::vector<int> *rows = m_children.find(code);
    return rows ? *rows : none;
}

std::vector<int32_t> WorkRows::worksUnlikeTheirRows() const
{
    static const WorkColumn &childNum = workColumnOf(u"ChildNum");
    std::vector<int32_t> ids;
    for (size_t row = 0; row < m_works.size(); ++row) {
        const CTask &work = *m_works[row];
        const std::optional<int64_t> &stored = m_storedChildNum[row];
        if (!m_asWritten[row] || !stored || !childNum.stores(work, SqlValue(*stored)))
            ids.push_back(work.Id);
    }
    return ids;
}

CTaskPtr WorkRows::take(int row) const
{
    if (m_taken[row])
        return nullptr;
    m_taken[row] = true;
    return m_works[row];
}

CTaskPtr LoadTaskRecord(const CTaskPtr &previous, CTasks &list, const WorkRows &rows, int row, const CTaskPtr &parent)
{
    CTaskPtr work = rows.take(row);
    if (!work)
        return nullptr;
    work->setPreviousTask(previous);
    if (previous)
        previous->setNextTask(work);
    // Both lists hold the work under its id, made into no text.
    list.Add(work);
    if (parent) {
        parent->childTasks->Add(work);
        work->setParent(parent);
    }
    loadSiblings(rows.childRowsOf(work->WBS), list, rows, work);
    work->childNum = int16_t(work->childTasks->Count());
    return work;
}

bool LoadTaskTree(PlanDocument &state, CTasksPtr &list, const QString &fileName)
{
    if (fileName.isEmpty()) {
        list = state.Tasks;
        return LoadShowingFailure([&state] { LoadLiveTaskTree(state); });
    }
    return LoadShowingFailure([&] { LoadCheckedTaskTree(state, *list, fileName); });
}

void LoadCheckedTaskTree(PlanDocument &state, CTasks &list, const QString &fileName)
{
    list.Destroy();
    // An old Jet plan file is read through its converted copy, as a plan file read is;
    // a copy of its own, so the plan read last keeps its copy.
    const QString copy = QDir(state.privateFolder()).filePath(QStringLiteral("imported.npl"));
    Database file = Database::open(ReadablePlanFile(fileName, copy));
    PlanFileCheck::requirePlanFile(file, fileName);
    PlanFileCheck check;
    // Levels as a read takes them, from the codes the check found sound.
    const WorkRows rows = WorkRows::read(file, WorkRows::Levels::FromCode, WorkRows::Ids::All, &check);
    check.worksChecked(file);
    check.requireNone(fileName);
    list.reserve(rows.count());
    loadSiblings(rows.topRows(), list, rows, nullptr);
}

void LoadLiveTaskTree(PlanDocument &state)
{
    LoadLiveTaskTree(state, WorkRows::read(state.liveDatabase(), WorkRows::Levels::FromCode));
}

void LoadLiveTaskTree(PlanDocument &state, const WorkRows &rows)
{
    LoadTaskList(*state.Tasks, rows);
    BuildNodeStreams(*state.Tasks, *state.dNodes, *state.dFws);
}

void LoadTaskList(CTasks &list, const WorkRows &rows)
{
    list.reserve(list.Count() + rows.count());
    loadSiblings(rows.topRows(), list, rows, nullptr);
}

bool LoadShowingFailure(const std::function<void()> &load)
{
    try {
        load();
        return true;
    } catch (const VbError &error) {
        Prompt::current().message(error.description());
        return false;
    }
}

} // namespace varo
