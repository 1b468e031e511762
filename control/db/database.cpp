/*
 * Opens or creates a SQLite file through Qt's driver, then runs its statements on the native
 * handle taken from that connection. A Database owns one named Qt connection, which moves with it
 * and is removed by close(). Reading and writing both go through Recordset, and the schema methods
 * build on the same path. Transaction and Savepoint undo their work on destruction unless commit()
 * has succeeded, so the Database they refer to must outlive them.
 */
#include "db/database.h"

#include "db/dberror.h"
#include "db/failurecause.h"

#include <QAtomicInteger>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace varo {

namespace {

/*!
 * Raises unless the SQLite library beneath Qt's driver is the one the
 * control links: the native statements run on the driver's connection, and
 * another library's connection would be misread.
 */
void requireLinkedSqlite(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT sqlite_source_id()")) || !query.next())
        throw DbError::fromSql(query.lastError());
    const QString driver = query.value(0).toString();
    const QString linked = QString::fromLatin1(sqlite3_sourceid());
    if (driver != linked) {
        throw DbError(DbError::EngineFailure, QStringLiteral("Qt 的 SQLite 驱动与控件使用的不是同一个 SQLite 库，不能打开数据库。"),
                      driver + u'\n' + linked);
    }
}

/*!
 * The failure of opening a file that is there: one that is no database, or
 * a damaged one, apart from one that cannot be opened at all.
 */
DbError::Code openFailure(const QSqlError &error)
{
    // The mask reduces SQLite's extended codes to the primary one: SQLITE_CORRUPT_INDEX, 779,
    // becomes 11, SQLITE_CORRUPT. An error without a number reads as 0 and ends in CannotOpen.
    switch (error.nativeErrorCode().toInt() & 0xff) {
    case SQLITE_NOTADB:
        return DbError::UnrecognizedFormat;
    case SQLITE_CORRUPT:
        return DbError::DatabaseDamaged;
    default:
        return DbError::CannotOpen;
    }
}

/*!
 * The system's error opening \a path for reading (an errno), 0 when it
 * opens: why SQLite could not open a file that is there, which Qt's driver
 * does not keep (a file the user may not read).
 */
int readError(const QString &path)
{
    // O_NONBLOCK keeps the open from waiting for a writer if the path is a FIFO; O_CLOEXEC keeps
    // the descriptor out of programs started meanwhile.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

QString newConnectionName()
{
    // Qt replaces an existing connection when a name is added again, so each Database needs its
    // own.
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("varo-db-") + QString::number(counter.fetchAndAddRelaxed(1));
}

} // namespace

Database::Database(const QString &path, bool create) : m_connection(newConnectionName()), m_path(path)
{
    const int lookup = FailureCause::lookupError(path);
    if (create && lookup == 0)
        throw DbError(DbError::DatabaseExists, QStringLiteral("数据库已经存在：") + path);
    // Checked before opening, because SQLite would otherwise create a missing file instead of
    // failing.
    if (!create && lookup != 0)
        throw DbError(DbError::CannotOpen, QStringLiteral("没有成功的打开文件:") + path, FailureCause::ofSystem(lookup, path));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    QString text;
    int code = SQLITE_CANTOPEN;
    int systemError = 0;
    DbError::Code failure = DbError::CannotOpen;
    if (db.open()) {
        // Reading the catalogue tells a database from any other file, and says what is wrong with it.
        QSqlQuery probe(db);
        const QVariant handle = db.driver()->handle();
        // The QVariant holds a pointer to the driver's sqlite3 pointer, so its type name is
        // compared before the cast.
        sqlite3 *opened = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                              ? *static_cast<sqlite3 *const *>(handle.constData())
                              : nullptr;
        const bool read = probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        text = probe.lastError().text();
        failure = openFailure(probe.lastError());
        code = probe.lastError().nativeErrorCode().toInt();
        // Read right after the failed probe, before another call on the connection can change it.
        if (opened && !read)
            systemError = sqlite3_system_errno(opened);
        if (read && opened) {
            m_handle = opened;
            try {
                requireLinkedSqlite(db);
            } catch (...) {
                m_handle = nullptr;
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(m_connection);
                m_connection.clear();
                throw;
            }
            return;
        }
    }
    // The probe left no text, or never ran because open() failed, so the connection's own error is
    // taken.
    if (text.trimmed().isEmpty()) {
        text = db.lastError().text();
        code = db.lastError().nativeErrorCode().toInt();
    }
    // Qt wants no QSqlDatabase copy left when a connection is removed, so db is emptied first. The
    // constructor is about to throw, and then no destructor would do this work.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
    // The file is opened once more just to learn the cause, when SQLite could not open it and gave
    // no system error.
    if (!create && systemError == 0 && (code & 0xff) == SQLITE_CANTOPEN)
        systemError = readError(path);
    const QString detail = FailureCause::ofEngine(code, systemError, path, text);
    if (create)
        throw DbError(DbError::EngineFailure, QStringLiteral("不能建立数据库：") + path, detail);
    throw DbError(failure, QStringLiteral("没有成功的打开文件:") + path, detail);
}

Database Database::create(const QString &path)
{
    return Database(path, true);
}

Database Database::open(const QString &path)
{
    return Database(path, false);
}

// The source is left without connection name or handle, so its close() does nothing and its
// handle() raises.
Database::Database(Database &&other) noexcept
    : m_connection(std::exchange(other.m_connection, QString())),
      m_path(std::move(other.m_path)),
      m_handle(std::exchange(other.m_handle, nullptr))
{
}

Database &Database::operator=(Database &&other) noexcept
{
    // Without this test, moving an object to itself would close its own connection.
    if (this != &other) {
        close();
        m_connection = std::exchange(other.m_connection, QString());
        m_path = std::move(other.m_path);
        m_handle = std::exchange(other.m_handle, nullptr);
    }
    return *this;
}

Database::~Database()
{
    close();
}

void Database::close()
{
    if (m_connection.isEmpty())
        return;
    m_handle = nullptr;
    // Passing false stops Qt from opening the connection just to close it. The temporary is gone
    // by the end of the statement, before the connection is removed.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
}

sqlite3 *Database::handle() const
{
    if (!m_handle)
        throw DbError(VbError::ObjectNotSet);
    return m_handle;
}

// Straight on the connection, binding texts as UTF-8: Qt's driver binds
// them as UTF-16, in which SQLite takes a leading U+FEFF or U+FFFE for a
// byte-order mark.
int Database::execute(const QString &sql, const QVariantList &params)
{
    Recordset statement(*this, sql, params);
    // SQLite counts the rows of the latest INSERT, UPDATE or DELETE. After another statement, such
    // as CREATE TABLE, the figure is still that of the earlier one.
    return sqlite3_changes(handle());
}

Recordset Database::openRecordset(const QString &sql, const QVariantList &params)
{
    return Recordset(*this, sql, params);
}

// Two separate statements: if the index fails, the table stays unless the caller holds a
// Transaction or Savepoint.
void Database::createTable(const TableDef &table)
{
    execute(tabledef::createTableSql(table));
    if (table.index)
        execute(tabledef::createIndexSql(table.name, *table.index));
}

void Database::addField(const QString &table, const FieldDef &field)
{
    execute(QStringLiteral("ALTER TABLE ") + tabledef::quoted(table) + QStringLiteral(" ADD COLUMN ")
            + tabledef::columnSql(field));
}

QStringList Database::tableNames()
{
    QStringList names;
    // Leaves out SQLite's own tables, such as sqlite_sequence. A LIKE pattern would take the
    // underscore as a wildcard.
    Recordset rows = openRecordset(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' "
                       "ORDER BY rowid"));
    while (rows.next())
        names << rows.value(0).toString();
    return names;
}

std::vector<FieldDef> Database::fields(const QString &table)
{
    std::vector<FieldDef> result;
    const QString sql = createSqlOf(table);
    Recordset rows = openRecordset(QStringLiteral("SELECT name, type, dflt_value, pk FROM pragma_table_info(?)"), {table});
    while (rows.next()) {
        FieldDef field = tabledef::fieldOf(rows.value(0).toString(), rows.value(1).toString());
        field.defaultValue = rows.value(2).toString();
        // A column of the primary key is reported as an auto-increment Long, whatever type was
        // declared.
        field.autoIncrement = rows.value(3).toInt() != 0;
        if (field.autoIncrement)
            field.type = DbType::Long;
        const bool text = field.type == DbType::Text || field.type == DbType::Memo;
        field.allowZeroLength = text && !sql.contains(tabledef::quoted(field.name) + QStringLiteral(" <> ''"));
        result.push_back(field);
    }
    return result;
}

bool Database::hasField(const QString &table, const QString &field)
{
    Recordset rows = openRecordset(QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                                   {table, field});
    return rows.next();
}

std::vector<IndexDef> Database::indexes(const QString &table)
{
    std::vector<IndexDef> result;
    // Origin c keeps indexes made by CREATE INDEX and leaves out those SQLite makes for keys and
    // UNIQUE. Each indexed column gives a row, so an index on two columns yields two entries of
    // the same name.
    Recordset rows = openRecordset(
        QStringLiteral("SELECT l.name, i.name FROM pragma_index_list(?) AS l, pragma_index_info(l.name) AS i "
                       "WHERE l.origin = 'c' ORDER BY l.seq"),
        {table});
    const QString prefix = tabledef::sqlIndexName(table, QString());
    while (rows.next()) {
        QString name = rows.value(0).toString();
        if (name.startsWith(prefix))
            name.remove(0, prefix.size());
        result.push_back(IndexDef {name, rows.value(1).toString()});
    }
    return result;
}

QString Database::createSqlOf(const QString &table)
{
    // The comparison is case-sensitive, so the table must be spelt as it was created; otherwise
    // the result is an empty string.
    Recordset rows = openRecordset(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {table});
    return rows.next() ? rows.value(0).toString() : QString();
}

void Database::beginTransaction()
{
    // SQLite refuses BEGIN inside an open transaction; nested work needs a Savepoint.
    execute(QStringLiteral("BEGIN"));
}

void Database::commit()
{
    execute(QStringLiteral("COMMIT"));
}

void Database::rollback() noexcept
{
    try {
        execute(QStringLiteral("ROLLBACK"));
    } catch (const DbError &) {
        // Nothing was open to roll back.
    }
}

Transaction::Transaction(Database &db) : m_db(db)
{
    m_db.beginTransaction();
}

Transaction::~Transaction()
{
    if (m_open)
        m_db.rollback();
}

void Transaction::commit()
{
    m_db.commit();
    // Cleared only after COMMIT has succeeded, so a commit that throws is still rolled back by the
    // destructor.
    m_open = false;
}

namespace {

// Names are unique in the process, so controls saving on two threads each get their own.
QString nextSavepointName()
{
    static QAtomicInteger<quint64> serial;
    return QStringLiteral("sp%1").arg(serial.fetchAndAddRelaxed(1) + 1);
}

} // namespace

Savepoint::Savepoint(Database &db)
    : m_db(db)
    , m_name(nextSavepointName())
{
    m_db.execute(QStringLiteral("SAVEPOINT ") + m_name);
}

Savepoint::~Savepoint()
{
    if (!m_open)
        return;
    try {
        // ROLLBACK TO undoes the changes but leaves the savepoint in place; RELEASE then removes
        // it.
        m_db.execute(QStringLiteral("ROLLBACK TO ") + m_name);
        m_db.execute(QStringLiteral("RELEASE ") + m_name);
    } catch (const DbError &) {
        // The connection has gone; nothing is left to undo.
    }
}

void Savepoint::commit()
{
    // Within an outer transaction this only merges the changes into it, and they can still be
    // undone there. Outside one, releasing the outermost savepoint commits.
    m_db.execute(QStringLiteral("RELEASE ") + m_name);
    m_open = false;
}

} // namespace varo
