#include "store/workrecords.h"

#include "base/dayserial.h"
#include "base/parallelranges.h"
#include "base/prompt.h"
#include "base/vbnumbers.h"
#include "netdraw/nodestreams.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/rowhash.h"
#include "platform/db/readonlyconnection.h"
#include "platform/db/rowidranges.h"
#include "platform/db/rowreader.h"
#include "platform/db/tablecursor.h"
#include "platform/db/tabledef.h"
#include "store/controlstate.h"
#include "store/workcolumns.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <future>
#include <sqlite3.h>
#include <unordered_set>
#include <utility>

namespace varo {

namespace {

// The code of the work a row with \a code lies under: the code less its last
// "." and three characters; empty for a top-level code.
QStringView parentCodeOf(QStringView code)
{
    const qsizetype dot = code.size() - 4;
    return dot > 0 && code[dot] == u'.' ? code.first(dot) : QStringView();
}

int16_t levelOfCode(const QString &code)
{
    return int16_t((code.size() - 3) / 4 + 1);
}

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

// A read is shared out among connections in parts of at least this many
// rows: another connection for fewer costs more than it saves.
constexpr int64_t minimumPart = 4096;
constexpr int64_t maximumParts = 4;

//! The first and last rowid of each part of the works table of \a db to read on a connection of its own.
std::vector<std::array<SqlValue, 2>> partsOf(Database &db)
{
    RowReader range(db, QStringLiteral("SELECT min(rowid), max(rowid) FROM 工作表"));
    if (!range.next() || range.value(0).kind() != SqlValue::Kind::Integer)
        return {};
    const int64_t first = range.integer(0);
    const int64_t last = range.integer(1);
    const int64_t parts = std::min(maximumParts, (last - first + 1) / minimumPart);
    if (parts < 2)
        return {};
    std::vector<std::array<SqlValue, 2>> bounds;
    for (const auto &[from, to] : rowidRanges(first, last, parts))
        bounds.push_back({from, to});
    return bounds;
}

//! The connections that read \a parts parts of \a db; none when \a db reads the rows itself.
std::vector<std::unique_ptr<ReadOnlyConnection>> otherReaders(Database &db, size_t parts)
{
    // They see what db sees only outside a transaction.
    if (!sqlite3_get_autocommit(db.handle()))
        return {};
    std::vector<std::unique_ptr<ReadOnlyConnection>> others;
    for (size_t part = 0; part < parts; ++part) {
        std::unique_ptr<ReadOnlyConnection> other = ReadOnlyConnection::open(db.path());
        if (!other)
            return {};
        others.push_back(std::move(other));
    }
    return others;
}

//! The row in code order of each loadable rowid, by rowid.
std::vector<std::pair<int64_t, int>> rowsInCodeOrder(Database &db, const QString &loadable)
{
    std::vector<std::pair<int64_t, int>> rowOfRowid;
    RowReader order(db, QStringLiteral("SELECT rowid") + loadable + QStringLiteral(" ORDER BY WBS, rowid"));
    while (order.next())
        rowOfRowid.emplace_back(order.integer(0), int(rowOfRowid.size()));
    std::sort(rowOfRowid.begin(), rowOfRowid.end());
    return rowOfRowid;
}

// The row of \a rowid, -1 when it has none.
int rowOf(const std::vector<std::pair<int64_t, int>> &byRowid, int64_t rowid)
{
    const auto found = std::lower_bound(byRowid.begin(), byRowid.end(), std::pair(rowid, 0));
    return found != byRowid.end() && found->first == rowid ? found->second : -1;
}

void loadSiblings(const std::vector<int> &rowsInOrder, CTasks &list, const WorkRows &rows, const CTaskPtr &parent)
{
    CTaskPtr previous;
    for (int row : rowsInOrder) {
        CTaskPtr work = LoadTaskRecord(previous, list, rows, row, parent);
        if (!work)
            continue;
        if (parent) {
            parent->childTasks->Add(work);
            work->setParent(parent);
        }
        previous = work;
    }
}

//! The image of what the row of \a work holds once it is written, made from its members; none where unsure.
std::optional<uint64_t> imageOf(const CTask &work, std::span<const ColumnAffinity> affinities)
{
    RowHash hash;
    size_t i = 0;
    for (const WorkColumn &column : workColumns()) {
        if (!column.addStored(work, affinities[i++], hash))
            return std::nullopt;
    }
    return hash.value();
}

std::vector<SqlValue> valuesOf(const CTask &work)
{
    std::vector<SqlValue> values;
    values.reserve(workColumns().size());
    for (const WorkColumn &column : workColumns())
        values.push_back(column.valueOf(work));
    return values;
}

// Most works of a save are unchanged: their rows are recognised from the
// image made of their members, without building their values.
void writeTaskRecord(TableCursor &works, const CTask &work, std::optional<uint64_t> image)
{
    if (image && works.holds(SqlValue(work.Id), *image))
        return;
    works.writeRow(SqlValue(work.Id), workColumnNames(), valuesOf(work), image);
}

void countChildren(CTask &work)
{
    work.childNum = vb::CInt(double(work.childTasks->Count()));
}

//! The works of a save, each with its image and whether its row holds it already.
struct SavedWorks
{
    std::vector<CTask *> works;
    std::vector<std::optional<uint64_t>> images;
    std::vector<uint8_t> held;
};

// Counting children, making the images and finding the rows that hold them
// already read every member of every work, which the processors share out;
// only the writes need the connection.
SavedWorks savedWorks(TableCursor &works, const CTasks &list)
{
    SavedWorks saved;
    saved.works.reserve(size_t(list.Count()));
    for (const CTaskPtr &work : list)
        saved.works.push_back(work.get());
    const std::span<const ColumnAffinity> affinities = works.affinities(workColumnNames());
    saved.images.resize(saved.works.size());
    saved.held.resize(saved.works.size());
    works.checkImages();
    forEachRange(saved.works.size(), [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            CTask &work = *saved.works[i];
            countChildren(work);
            saved.images[i] = imageOf(work, affinities);
            saved.held[i] = saved.images[i] && works.heldAsChecked(work.Id, *saved.images[i]);
        }
    });
    return saved;
}

} // namespace

void SaveTaskRecord(TableCursor &works, CTask &work)
{
    countChildren(work);
    writeTaskRecord(works, work, imageOf(work, works.affinities(workColumnNames())));
}

void SaveTaskRecords(TableCursor &works, const CTasks &list)
{
    const SavedWorks saved = savedWorks(works, list);
    // A row found held stays so while no image goes for another reason than
    // its own row's write, and no write went to its key before it.
    const uint64_t losses = works.imageLosses();
    std::unordered_set<int32_t> written;
    for (size_t i = 0; i < saved.works.size(); ++i) {
        const CTask &work = *saved.works[i];
        if (saved.held[i] && works.imageLosses() == losses && !written.contains(work.Id))
            continue;
        writeTaskRecord(works, work, saved.images[i]);
        written.insert(work.Id);
    }
}

void AppendTaskRecord(TableCursor &works, CTask &work)
{
    countChildren(work);
    works.appendRow(workColumnNames(), valuesOf(work));
}

bool TaskRecordsHeld(TableCursor &works, Database &db, const CTasks &list)
{
    // Another connection sees what is committed alone.
    if (!sqlite3_get_autocommit(db.handle()))
        return false;
    RowReader rows(db, QStringLiteral("SELECT count(*) FROM 工作表"));
    if (!rows.next() || rows.integer(0) != list.Count())
        return false;
    const SavedWorks saved = savedWorks(works, list);
    std::unordered_set<int32_t> ids;
    for (const CTask *work : saved.works) {
        if (!ids.insert(work->Id).second)
            return false;
    }
    return std::all_of(saved.held.begin(), saved.held.end(), [](uint8_t held) { return held != 0; });
}

void UpdateTaskCodes(TableCursor &works, std::span<const CTask *const> list)
{
    static const std::array<const WorkColumn *, 3> changed = {&workColumnOf(u"WBS"), &workColumnOf(u"BLevel"),
                                                              &workColumnOf(u"DrawNum")};
    static const QStringList names = [] {
        QStringList result;
        for (const WorkColumn *column : changed)
            result << QString::fromUtf16(column->name);
        return result;
    }();
    static const std::array<int, 3> positions = [] {
        std::array<int, 3> result {};
        for (size_t i = 0; i < changed.size(); ++i)
            result[i] = int(changed[i] - workColumns().data());
        return result;
    }();
    // A part at a time: the arrays of a whole plan's rows would be new
    // memory at every call, those of a part are used again.
    constexpr size_t partSize = 8192;
    std::vector<SqlValue> keys;
    std::vector<SqlValue> values;
    for (size_t first = 0; first < list.size(); first += partSize) {
        keys.clear();
        values.clear();
        for (const CTask *work : list.subspan(first, std::min(partSize, list.size() - first))) {
            keys.emplace_back(work->Id);
            for (const WorkColumn *column : changed)
                values.push_back(column->valueOf(*work));
        }
        works.rewriteColumns(keys, workColumnNames(), names, positions, values);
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

WorkRows WorkRows::read(Database &db, Levels levels, Ids ids)
{
    QString loadable = QStringLiteral(" FROM 工作表") + WorkRows::loadable();
    if (ids == Ids::Negated)
        loadable += QStringLiteral(" AND ID < 0");
    WorkRows rows;
    rows.readWorks(db, loadable, levels, ids);
    rows.indexTree();
    return rows;
}

// Sorting whole rows by code costs SQLite far more than sorting their
// rowids alone: the rows are read in table order and then put in place.
// Decoding the rows is most of a read: other connections read them in
// parts while this one orders them.
void WorkRows::readWorks(Database &db, const QString &loadable, Levels levels, Ids ids)
{
    const std::vector<const WorkColumn *> columns = columnsIn(db, loadable);
    QString sql = QStringLiteral("SELECT rowid");
    for (const WorkColumn *column : columns)
        sql += QStringLiteral(", ") + tabledef::quoted(QString::fromUtf16(column->name));
    sql += loadable;
    const auto read = [&](sqlite3 *connection, const QString &part, std::span<const SqlValue> params) {
        std::vector<std::pair<int64_t, CTaskPtr>> works;
        RowReader reader(connection, sql + part, params);
        while (reader.next()) {
            auto work = std::make_shared<CTask>();
            for (int i = 0; i < int(columns.size()); ++i)
                columns[size_t(i)]->assign(*work, reader.value(i + 1));
            if (ids == Ids::Negated)
                work->Id = -work->Id;
            if (levels == Levels::FromCode)
                work->BLevel = levelOfCode(work->WBS);
            works.emplace_back(reader.integer(0), std::move(work));
        }
        return works;
    };
    const std::vector<std::array<SqlValue, 2>> parts = partsOf(db);
    const std::vector<std::unique_ptr<ReadOnlyConnection>> others = otherReaders(db, parts.size());
    std::vector<std::future<std::vector<std::pair<int64_t, CTaskPtr>>>> reading;
    for (size_t part = 0; part < others.size(); ++part) {
        reading.push_back(std::async(std::launch::async, read, others[part]->handle(),
                                     QStringLiteral(" AND rowid BETWEEN ? AND ?"), parts[part]));
    }
    const std::vector<std::pair<int64_t, int>> rowOfRowid = rowsInCodeOrder(db, loadable);
    m_works.resize(rowOfRowid.size());
    // A row read that is not in the order came after it, and is passed over.
    const auto place = [&](std::vector<std::pair<int64_t, CTaskPtr>> works) {
        for (auto &[rowid, work] : works) {
            if (const int row = rowOf(rowOfRowid, rowid); row >= 0)
                m_works[size_t(row)] = std::move(work);
        }
    };
    if (reading.empty())
        place(read(db.handle(), QString(), {}));
    for (auto &part : reading)
        place(part.get());
}

void WorkRows::indexTree()
{
    m_codes.reserve(m_works.size());
    m_children.reserve(m_works.size());
    for (int row = 0; row < int(m_works.size()); ++row) {
        if (!m_works[size_t(row)])
            throw DbError(DbError::EngineFailure, QStringLiteral("The works table changed while it was read."));
        const CTask &work = *m_works[size_t(row)];
        if (work.BLevel == 1)
            m_top.push_back(row);
        // A copy of the code stays as it is even where the work's own code changes later.
        m_codes.push_back(work.WBS);
        const QStringView parent = parentCodeOf(m_codes.back());
        if (!parent.isEmpty())
            m_children[parent].push_back(row);
    }
    m_taken.assign(m_works.size(), false);
}

const std::vector<int> &WorkRows::childRowsOf(const QString &code) const
{
    static const std::vector<int> none;
    const auto found = m_children.find(QStringView(code));
    return found == m_children.end() ? none : found->second;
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
    if (work->BLevel >= 2)
        work->setParent(parent);
    list.Add(work);
    loadSiblings(rows.childRowsOf(work->WBS), list, rows, work);
    work->childNum = int16_t(work->childTasks->Count());
    if (work->PlanTime == 0)
        work->kind = 里程碑;
    return work;
}

bool LoadTaskTree(ControlState &state, CTasksPtr &list, const QString &fileName)
{
    if (fileName.isEmpty()) {
        list = state.Tasks;
        return LoadShowingFailure([&state] { LoadLiveTaskTree(state); });
    }
    return LoadShowingFailure([&] {
        list->Destroy();
        Database file = Database::open(fileName);
        const WorkRows rows = WorkRows::read(file, WorkRows::Levels::Stored);
        list->reserve(rows.count());
        loadSiblings(rows.topRows(), *list, rows, nullptr);
    });
}

void LoadLiveTaskTree(ControlState &state)
{
    const WorkRows rows = WorkRows::read(state.liveDatabase(), WorkRows::Levels::FromCode);
    CTasks &list = *state.Tasks;
    list.reserve(list.Count() + rows.count());
    loadSiblings(rows.topRows(), list, rows, nullptr);
    BuildNodeStreams(*state.Tasks, *state.dNodes, *state.dFws);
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
