// The two ways to reach SQLite for the works table, on plans of 100,000
// works: Qt SQL's prepared queries with QVariant values, on a connection of
// their own to the working database set up as the store's, and the
// statements run straight on the store's connection with SqlValues, which
// the store uses. Each writes every work into the emptied working table in
// one transaction, and reads every row back into works.
#include "generatedplan.h"
#include "db/database.h"
#include "db/rowreader.h"
#include "db/tablecursor.h"
#include "state/controlstate.h"
#include "store/workcolumns.h"
#include "store/workingdatabase.h"
#include "store/workrecords.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <stdexcept>
#include <benchmark/benchmark.h>

namespace varo {

namespace {

// The kinds map one to one, and Null leaves the switch for the empty QVariant, which Qt SQL binds
// as NULL. The cast to qint64 gives the variant the type id LongLong, the one sqlValueOf() tests
// for.
QVariant variantOf(const SqlValue &value)
{
    switch (value.kind()) {
    case SqlValue::Kind::Integer: return QVariant(qint64(value.integer()));
    case SqlValue::Kind::Real: return QVariant(value.real());
    case SqlValue::Kind::Text: return QVariant(value.text());
    case SqlValue::Kind::Null: break;
    }
    return {};
}

// The type id must match exactly, as nothing is converted first: a variant of type Int, unlike
// LongLong, ends in the default branch as a default-constructed SqlValue.
SqlValue sqlValueOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong: return SqlValue(int64_t(value.toLongLong()));
    case QMetaType::Double: return SqlValue(value.toDouble());
    case QMetaType::QString: return SqlValue(value.toString());
    default: return {};
    }
}

QStringList quotedNames()
{
    QStringList names;
    for (const QString &name : workColumnNames())
        names << u'"' + name + u'"';
    return names;
}

// The columns are named one by one because both read loops hand result column i to
// workColumns()[i]; workColumnNames() must therefore keep the order of workColumns().
QString selectAll()
{
    return QStringLiteral("SELECT ") + quotedNames().join(u',') + QStringLiteral(" FROM 工作表");
}

struct Working
{
    explicit Working(int works) : plan(chainedPlan(works)) { CreateWorkingDatabase(state); }

    void empty() { state.liveDatabase().execute(QStringLiteral("DELETE FROM 工作表")); }

    CTasksPtr plan;
    ControlState state;
};

//! A Qt SQL connection of its own to a database file, with the working database's settings.
class QtConnection
{
public:
    // The connection is registered under one fixed name, so two objects must not live at once: the
    // second would replace the first in Qt's registry.
    explicit QtConnection(const Database &db)
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        connection.setDatabaseName(db.path());
        if (!connection.open())
            throw std::runtime_error("no Qt SQL connection");
        // These settings belong to a connection, so this one has to make its own. A negative cache
        // size counts KiB: 262144 / 1024 = 256 MiB.
        for (const char *pragma : {"PRAGMA journal_mode = MEMORY", "PRAGMA synchronous = OFF", "PRAGMA cache_size = -262144"}) {
            QSqlQuery query = prepare(QString::fromLatin1(pragma));
            exec(query, {});
        }
    }
    // Qt wants no handle or query of the connection left in use here. That is why the class stores
    // the name and fetches a handle per call, and why queries must end before this object does.
    ~QtConnection() { QSqlDatabase::removeDatabase(m_name); }
    QtConnection(const QtConnection &) = delete;
    QtConnection &operator=(const QtConnection &) = delete;

    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }

    QSqlQuery prepare(const QString &sql) const
    {
        QSqlQuery query(database());
        // Must come before prepare() to take effect. The rows are read once in order, so the
        // result need not keep those already passed.
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            throw std::runtime_error("not prepared through Qt SQL");
        return query;
    }

    // Positions count from 0 in the order of the SQL's question marks. Binding again replaces the
    // earlier values, so one prepared insert serves all works; an empty list just runs the
    // statement.
    static void exec(QSqlQuery &query, const QVariantList &params)
    {
        for (int i = 0; i < params.size(); ++i)
            query.bindValue(i, params[i]);
        if (!query.exec())
            throw std::runtime_error("failed through Qt SQL");
    }

private:
    const QString m_name = QStringLiteral("sqlpath-bench");
};

void BM_WriteWorksThroughQtSql(benchmark::State &bench)
{
    Working working(int(bench.range(0)));
    // Declared after working, so it is closed before the state that owns the store's connection
    // goes.
    const QtConnection qt(working.state.liveDatabase());
    const QStringList names = quotedNames();
    // One question mark for each name, so three columns would give "?,?,?". The values are later
    // bound by position, in the order of workColumns().
    const QString sql = QStringLiteral("INSERT INTO 工作表 (") + names.join(u',') + QStringLiteral(") VALUES (")
                        + QStringList(names.size(), QStringLiteral("?")).join(u',') + u')';
    for (auto _ : bench) {
        bench.PauseTiming();
        working.empty();
        bench.ResumeTiming();
        // Without an explicit transaction SQLite would commit after every insert, and the commits
        // would be measured instead of the binding.
        qt.database().transaction();
        QSqlQuery insert = qt.prepare(sql);
        QVariantList values;
        for (const CTaskPtr &work : *working.plan) {
            values.clear();
            for (const WorkColumn &column : workColumns())
                values << variantOf(column.valueOf(*work));
            QtConnection::exec(insert, values);
        }
        qt.database().commit();
    }
}

void BM_WriteWorksNatively(benchmark::State &bench)
{
    Working working(int(bench.range(0)));
    for (auto _ : bench) {
        bench.PauseTiming();
        working.empty();
        bench.ResumeTiming();
        // Opened after the untimed delete, so the measured time holds the inserts and the commit,
        // as in the Qt SQL variant.
        Transaction transaction(working.state.liveDatabase());
        for (const CTaskPtr &work : *working.plan)
            AppendTaskRecord(working.state.worksCursor(), *work);
        transaction.commit();
    }
}

void BM_ReadWorksThroughQtSql(benchmark::State &bench)
{
    Working working(int(bench.range(0)));
    // The store's own path fills the table once, before the timed loop, so both read benchmarks
    // start from rows written the same way.
    SaveTaskRecords(working.state.worksCursor(), *working.plan);
    const QtConnection qt(working.state.liveDatabase());
    const std::span<const WorkColumn> columns = workColumns();
    for (auto _ : bench) {
        QSqlQuery rows = qt.prepare(selectAll());
        QtConnection::exec(rows, {});
        int read = 0;
        while (rows.next()) {
            // A fresh work per row keeps values of the last row out; its construction counts in
            // both read benchmarks alike.
            CTask work;
            for (int i = 0; i < int(columns.size()); ++i)
                columns[size_t(i)].read(work, sqlValueOf(rows.value(i)));
            ++read;
        }
        benchmark::DoNotOptimize(read);
    }
}

void BM_ReadWorksNatively(benchmark::State &bench)
{
    Working working(int(bench.range(0)));
    SaveTaskRecords(working.state.worksCursor(), *working.plan);
    const std::span<const WorkColumn> columns = workColumns();
    for (auto _ : bench) {
        RowReader rows(working.state.liveDatabase(), selectAll());
        int read = 0;
        while (rows.next()) {
            CTask work;
            for (int i = 0; i < int(columns.size()); ++i)
                columns[size_t(i)].read(work, rows.value(i));
            ++read;
        }
        benchmark::DoNotOptimize(read);
    }
}

} // namespace

// The argument reaches the function as range(0). A time covers the whole table: 250 ms would mean
// 2.5 µs per work.
BENCHMARK(BM_WriteWorksThroughQtSql)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteWorksNatively)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWorksThroughQtSql)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWorksNatively)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace varo
