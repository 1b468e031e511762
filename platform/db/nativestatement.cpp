/*
 * Runs one SQLite statement through the C interface with Qt values as its parameters. The
 * constructor compiles the SQL once; exec() and firstNumber() then go through start(), which
 * resets, binds and takes a single step, and they reset again afterwards. A failure to compile,
 * bind or step ends in raise(), which throws the connection's error text.
 */
#include "platform/db/nativestatement.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"

#include <sqlite3.h>

namespace varo {

namespace {

bool isNullValue(const QVariant &value)
{
    if (value.isNull())
        return true;
    switch (value.userType()) {
    case QMetaType::QString:
        // In Qt 6 a QVariant holding a null QString is not null itself, so the string is asked
        // too; an empty, non-null string still binds as text.
        return static_cast<const QString *>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(value.constData())->isNull();
    default:
        return false;
    }
}

int bindText(sqlite3_stmt *statement, int index, const QString &text)
{
    // The length is in bytes: "abc" gives 6. SQLITE_TRANSIENT makes SQLite copy the text, which
    // may be a temporary gone before the step.
    return sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
}

// The binding of Qt's SQLite driver, type by type.
int bind(sqlite3_stmt *statement, int index, const QVariant &value)
{
    if (isNullValue(value))
        return sqlite3_bind_null(statement, index);
    switch (value.userType()) {
    case QMetaType::QByteArray: {
        const auto *bytes = static_cast<const QByteArray *>(value.constData());
        return sqlite3_bind_blob(statement, index, bytes->constData(), int(bytes->size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(statement, index, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, index, value.toDouble());
    // An unsigned 4000000000 does not fit a 32-bit int, hence the 64-bit call.
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::QString:
        return bindText(statement, index, *static_cast<const QString *>(value.constData()));
    default:
        return bindText(statement, index, value.toString());
    }
}

} // namespace

NativeStatement::NativeStatement(Database &db, const QString &sql) : m_db(db.handle())
{
    const QByteArray text = sql.toUtf8();
    // On an error SQLite leaves m_statement null, so nothing leaks although a throwing constructor
    // runs no destructor.
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_statement, nullptr) != SQLITE_OK)
        raise();
}

NativeStatement::~NativeStatement()
{
    sqlite3_finalize(m_statement);
}

int NativeStatement::start(const QVariantList &params)
{
    // A stepped statement takes no new bindings until it is reset. The reset keeps the old ones,
    // so a shorter list leaves earlier values in the remaining parameters.
    sqlite3_reset(m_statement);
    for (int i = 0; i < params.size(); ++i) {
        if (bind(m_statement, i + 1, params[i]) != SQLITE_OK)
            raise();
    }
    return sqlite3_step(m_statement);
}

void NativeStatement::exec(const QVariantList &params)
{
    const int result = start(params);
    if (result != SQLITE_DONE && result != SQLITE_ROW)
        raise();
    sqlite3_reset(m_statement);
}

std::optional<int64_t> NativeStatement::firstNumber(const QVariantList &params)
{
    const int result = start(params);
    if (result != SQLITE_DONE && result != SQLITE_ROW)
        raise();
    std::optional<int64_t> first;
    // A NULL in column 0 reads as 0; only a missing row gives none.
    if (result == SQLITE_ROW)
        first = sqlite3_column_int64(m_statement, 0);
    sqlite3_reset(m_statement);
    return first;
}

int64_t NativeStatement::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

void NativeStatement::raise() const
{
    // The text is copied first, since SQLite may overwrite its message buffer in a later call such
    // as the reset.
    const QString text = QString::fromUtf16(static_cast<const char16_t *>(sqlite3_errmsg16(m_db)));
    if (m_statement)
        sqlite3_reset(m_statement);
    throw DbError::fromText(text);
}

} // namespace varo
