/*
 * Holds the SQLite calls that the statement classes share: preparing, binding, stepping, reading
 * and raising. Text crosses in both directions as UTF-8, converted here and not by SQLite. The
 * binding functions return SQLite's result code, which the caller must check, while prepare and
 * step raise by themselves through raise().
 */
#include "db/sqlitecalls.h"

#include "db/dberror.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringDecoder>
#include <QUtf8StringView>
#include <algorithm>
#include <sqlite3.h>

namespace varo::sqlitecalls {

namespace {

// Appends \a text to \a utf8 as UTF-8, the form the database keeps: SQLite
// would otherwise convert it at every use, and would take a UTF-16 text
// beginning with U+FEFF or U+FFFE for one led by a byte-order mark, dropping
// that character (and reading the rest byte-swapped after U+FFFE).
void appendUtf8(const QString &text, std::string &utf8)
{
    // The buffer may already hold other texts, so only what lies after start may be undone. ASCII
    // goes in byte by byte; the first other character drops that beginning and Qt converts the
    // whole text. "abé" pushes two bytes, removes them and then appends four.
    const size_t start = utf8.size();
    bool ascii = true;
    for (const QChar character : text) {
        if (character.unicode() >= 0x80) {
            ascii = false;
            break;
        }
        utf8.push_back(char(character.unicode()));
    }
    if (ascii)
        return;
    utf8.resize(start);
    const QByteArray bytes = text.toUtf8();
    utf8.append(bytes.constData(), size_t(bytes.size()));
}

bool isAscii(const char *bytes, int size)
{
    // Where char is signed, the byte 0xC3 is -61 and would pass as ASCII without the cast.
    return std::all_of(bytes, bytes + size, [](char byte) { return uchar(byte) < 0x80; });
}

} // namespace

sqlite3_stmt *prepare(sqlite3 *db, const QString &sql)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    // Only the first statement in the text is compiled, as the null last argument ignores what
    // follows it. On an error SQLite leaves statement null, so there is nothing to finalize.
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
        raise(db, nullptr);
    return statement;
}

void raise(sqlite3 *db, sqlite3_stmt *statement)
{
    // Read before the reset, which may change the connection's latest error.
    const DbError error = DbError::fromEngine(db);
    if (statement) {
        sqlite3_reset(statement);
        // Lets go of texts bound by bindBorrowed, which lie in the caller's buffer. The statement
        // is not finalized here; that stays with its owner.
        sqlite3_clear_bindings(statement);
    }
    throw error;
}

int bind(sqlite3_stmt *statement, int index, const SqlValue &value)
{
    switch (value.kind()) {
    case SqlValue::Kind::Null:
        return sqlite3_bind_null(statement, index);
    case SqlValue::Kind::Integer:
        return sqlite3_bind_int64(statement, index, value.integer());
    case SqlValue::Kind::Real:
        return sqlite3_bind_double(statement, index, value.real());
    case SqlValue::Kind::Text: {
        // Kept per thread so that its memory serves one text after another. SQLITE_TRANSIENT has
        // SQLite copy the bytes before the next call overwrites them.
        thread_local std::string utf8;
        utf8.clear();
        appendUtf8(value.text(), utf8);
        // An empty text stays a text: a null pointer would give SQLite Null.
        return sqlite3_bind_text(statement, index, utf8.c_str(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    }
    return SQLITE_MISUSE;
}

// Stops at the first failure with the earlier parameters still bound; the caller clears them
// through raise().
int bindBorrowed(sqlite3_stmt *statement, std::span<const SqlValue> values, std::string &utf8)
{
    // Room for every text first: the texts bound point into it. No UTF-16
    // unit takes more than three bytes of UTF-8.
    size_t room = 0;
    for (const SqlValue &value : values)
        room += value.kind() == SqlValue::Kind::Text ? size_t(value.text().size()) * 3 : 0;
    utf8.clear();
    // Keeps the buffer from moving, which would leave the pointers already bound dangling. For
    // "ab" and "é" the room is 9 bytes, of which 4 are used.
    utf8.reserve(room);
    for (size_t i = 0; i < values.size(); ++i) {
        const auto index = int(i + 1);
        int result = SQLITE_OK;
        if (values[i].kind() != SqlValue::Kind::Text) {
            result = bind(statement, index, values[i]);
        } else {
            const size_t start = utf8.size();
            appendUtf8(values[i].text(), utf8);
            // SQLITE_STATIC makes SQLite keep the pointer, so utf8 must stay unchanged until the
            // bindings are cleared. The texts lie end to end without a terminator between them,
            // hence the explicit length.
            result = sqlite3_bind_text(statement, index, utf8.c_str() + start, int(utf8.size() - start), SQLITE_STATIC);
        }
        if (result != SQLITE_OK)
            return result;
    }
    return SQLITE_OK;
}

int bind(sqlite3_stmt *statement, int index, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return sqlite3_bind_null(statement, index);
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // A null array is stored as Null, an empty one that is not null as a BLOB of no bytes.
        if (bytes.isNull())
            return sqlite3_bind_null(statement, index);
        return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // A QVariant can have a type and yet no value; without the test it would be stored as 0.
        return value.isNull() ? sqlite3_bind_null(statement, index)
                              : sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return value.isNull() ? sqlite3_bind_null(statement, index)
                              : sqlite3_bind_double(statement, index, value.toDouble());
    default:
        break;
    }
    // The remaining types are stored as the text Qt makes of them. One that Qt cannot turn into
    // text gives a null string, and so Null.
    const QString text = value.toString();
    if (value.isNull() || text.isNull())
        return sqlite3_bind_null(statement, index);
    const QByteArray utf8 = text.toUtf8();
    // An empty text stays a text: a null pointer would give SQLite Null.
    return sqlite3_bind_text(statement, index, utf8.isEmpty() ? "" : utf8.constData(), int(utf8.size()),
                             SQLITE_TRANSIENT);
}

bool isUtf8(const char *bytes, int size)
{
    return isAscii(bytes, size) || QUtf8StringView(QByteArrayView(bytes, size)).isValidUtf8();
}

std::optional<QString> utf8Text(const char *bytes, int size)
{
    // Bytes below 0x80 mean the same in Latin-1 and UTF-8, so they need no decoding.
    if (isAscii(bytes, size))
        return QString::fromLatin1(bytes, size);
    // Tested beforehand, as the decoder would put U+FFFD in place of ill-formed bytes and still
    // return a text.
    if (!QUtf8StringView(QByteArrayView(bytes, size)).isValidUtf8())
        return std::nullopt;
    // QString::fromUtf8 would drop a leading byte-order mark, a character of the text here.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(bytes, size));
}

QString shownText(const char *bytes, int size)
{
    return QString::fromUtf8(bytes, size);
}

void raiseInvalidText(sqlite3_stmt *statement, int column, const QString &shown)
{
    const auto *name = static_cast<const char16_t *>(sqlite3_column_name16(statement, column));
    // Both values go into one arg call, so a "%2" inside the column name is not taken for a
    // placeholder.
    throw DbError(DbError::EngineFailure,
                  QStringLiteral("列 %1 的文本不是有效的 UTF-8：%2").arg(QString::fromUtf16(name), shown));
}

QVariant variant(sqlite3_stmt *statement, int column)
{
    // Asked before the value is read, since reading may convert it and SQLite then no longer
    // defines the type.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_BLOB:
        // No bytes give a null array, as Qt's driver gives them.
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                          sqlite3_column_bytes(statement, column));
    case SQLITE_TEXT: {
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        const int size = sqlite3_column_bytes(statement, column);
        if (std::optional<QString> text = utf8Text(bytes, size))
            return std::move(*text);
        raiseInvalidText(statement, column, shownText(bytes, size));
    }
    default:
        // Null is a null QVariant with the type of a text, distinct from the invalid one Recordset
        // gives for a missing column.
        return QVariant(QMetaType::fromType<QString>());
    }
}

void FinalizeStatement::operator()(sqlite3_stmt *statement) const
{
    // Does nothing for a null statement.
    sqlite3_finalize(statement);
}

bool step(sqlite3 *db, sqlite3_stmt *statement, bool &done)
{
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW)
        return true;
    // Set before raising as well, so a reader asked again after an error reports no row instead of
    // starting the query over. On a row done is left as it was, so the caller must start it as
    // false.
    done = true;
    if (result != SQLITE_DONE)
        raise(db, statement);
    return false;
}

int columnIndex(sqlite3_stmt *statement, const QString &name)
{
    const int count = sqlite3_column_count(statement);
    for (int i = 0; i < count; ++i) {
        const auto *columnName = static_cast<const char16_t *>(sqlite3_column_name16(statement, i));
        // Of several columns with the same name the leftmost wins: for "id, ID" the answer is 0.
        if (QStringView(columnName).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace varo::sqlitecalls
