#pragma once

#include "varo_chart_export.h"

#include "db/recordset.h"
#include "db/tabledef.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <utility>
#include <vector>

struct sqlite3;

namespace varo {

/*!
 * One open SQLite database file: the plan file or the working database.
 * Every value enters a statement as a bound parameter, a text as UTF-8.
 * Table and column names compare without regard to case, and a table read
 * without an order returns its rows in insertion order, as the plan tables
 * expect.
 *
 * Statements, recordsets and cursors made on a database must be gone before
 * the database is closed or destroyed.
 */
class VARO_CHART_EXPORT Database
{
public:
    //! Creates the file at \a path and opens it; DatabaseExists when a file is there.
    static Database create(const QString &path);
    //! Opens an existing database file read-write; CannotOpen when it is missing or cannot be opened,
    //! UnrecognizedFormat when it is no database, DatabaseDamaged when it is a damaged one.
    static Database open(const QString &path);

    Database(Database &&other) noexcept;
    Database &operator=(Database &&other) noexcept;
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;
    ~Database();

    QString path() const { return m_path; }
    //! Runs one statement and returns the rows it changed.
    int execute(const QString &sql, const QVariantList &params = {});
    Recordset openRecordset(const QString &sql, const QVariantList &params = {});
    //! The SQLite connection beneath, for NativeStatement; usable on any thread, as SQLite serialises its calls.
    sqlite3 *handle() const;

    void createTable(const TableDef &table);
    void addField(const QString &table, const FieldDef &field);

    //! The tables in the order they were created.
    QStringList tableNames();
    //! The columns of \a table with their type, width, zero-length rule, default and auto-increment.
    std::vector<FieldDef> fields(const QString &table);
    bool hasField(const QString &table, const QString &field);
    std::vector<IndexDef> indexes(const QString &table);

    void beginTransaction();
    void commit();
    void rollback() noexcept;

    void close();

private:
    Database(const QString &path, bool create);
    QString createSqlOf(const QString &table);

    QString m_connection;
    QString m_path;
    //! Kept from the opening: Qt hands a connection only to the thread that opened it.
    sqlite3 *m_handle = nullptr;
};

/*!
 * A transaction that rolls back unless committed: multi-row writes either
 * land whole or leave the tables as they were.
 */
class VARO_CHART_EXPORT Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    Database &m_db;
    bool m_open = true;
};

/*!
 * As Transaction, but nestable: inside a transaction or another savepoint
 * it rolls back only its own writes; outside any it is a transaction.
 */
class VARO_CHART_EXPORT Savepoint
{
public:
    explicit Savepoint(Database &db);
    ~Savepoint();
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;

    void commit();

private:
    Database &m_db;
    QString m_name;
    bool m_open = true;
};

} // namespace varo
