/*
 * Checks that the cursor skips a write only when the table already holds the row. First,
 * ColumnAffinity's prediction of what a column stores is hashed and compared with the value SQLite
 * gives back, since a wrong prediction would make a wrong image. The fixture then writes rows
 * through a TableCursor and reads SQLite's change counter to see whether the table was touched.
 * The remaining tests change rows by other routes, or rewrite some columns of many rows, and check
 * that no stale image hides a write that is needed.
 */
#include "platform/db/columnaffinity.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/rowhash.h"
#include "platform/db/rowimages.h"
#include "platform/db/tablecursor.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>

namespace varo {
namespace {

// Turns the value into an SqlValue by the storage class SQLite chose, not by the declared type.
// The byte count is halved because the length is wanted in UTF-16 units, and QString copies the
// text, which SQLite keeps only until the statement moves on.
SqlValue storedValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return SqlValue(int64_t(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return SqlValue(sqlite3_column_double(statement, column));
    case SQLITE_TEXT:
        return SqlValue(QString::fromUtf16(static_cast<const char16_t *>(sqlite3_column_text16(statement, column)),
                                           sqlite3_column_bytes16(statement, column) / 2));
    default:
        return SqlValue();
    }
}

// What a column stores is what SQLite really stored: every prediction is
// checked against a row written and read back by SQLite itself.
TEST(ColumnAffinityTest, PredictsWhatEachDeclaredTypeStoresOrDeclines)
{
    const char *declaredTypes[] = {"INTEGER", "SMALLINT", "BYTE", "BOOLEAN", "CURRENCY", "FLOAT",
                                   "DOUBLE",  "DATETIME", "VARCHAR(50)", "LONGTEXT", ""};
    const double infinity = std::numeric_limits<double>::infinity();
    // Among these are integers beyond 32 bits, whole reals such as 2.0, which a column may turn
    // into integers, reals around the limits of 64 bits (0x1p63 is one past the largest integer),
    // and NaN, which SQLite stores as NULL.
    const SqlValue values[] = {SqlValue(), int64_t(0), int64_t(-1), int64_t(1) << 40, int64_t(1) << 60,
                               1.5, 2.0, -0.0, 0.1f, 45291.0, 1e300, 9.3e18, -9.3e18, 0x1p63, infinity, -infinity,
                               std::nan(""), QString(), QStringLiteral("abc"), QStringLiteral("12"),
                               QStringLiteral(" 7 "), QStringLiteral("中文")};
    QTemporaryDir dir;
    Database db = Database::create(dir.filePath(QStringLiteral("a.db")));
    sqlite3 *handle = db.handle();
    for (const char *declared : declaredTypes) {
        db.execute(QStringLiteral("DROP TABLE IF EXISTS t"));
        db.execute(QStringLiteral("CREATE TABLE t (v %1)").arg(QString::fromLatin1(declared)));
        const ColumnAffinity affinity = ColumnAffinity::ofDeclaredType(QString::fromLatin1(declared));
        for (const SqlValue &value : values) {
            SCOPED_TRACE(std::string(declared) + " / value kind " + std::to_string(int(value.kind())));
            RowHash predicted;
            if (!affinity.addStored(value, predicted)) {
                // Declining is allowed only where SQLite's conversion between text and number
                // would decide: a text for a numeric column, or a real for a column of Text or
                // Blob affinity. Any other refusal fails the test.
                const bool numeric = affinity.kind() != ColumnAffinity::Text && affinity.kind() != ColumnAffinity::Blob;
                EXPECT_TRUE(numeric ? value.kind() == SqlValue::Kind::Text : value.kind() == SqlValue::Kind::Real);
                continue;
            }
            sqlite3_stmt *statement = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(handle, "INSERT INTO t (v) VALUES (?) RETURNING rowid", -1, &statement, nullptr), SQLITE_OK);
            switch (value.kind()) {
            case SqlValue::Kind::Null:
                sqlite3_bind_null(statement, 1);
                break;
            case SqlValue::Kind::Integer:
                sqlite3_bind_int64(statement, 1, value.integer());
                break;
            case SqlValue::Kind::Real:
                sqlite3_bind_double(statement, 1, value.real());
                break;
            case SqlValue::Kind::Text:
                // A null pointer would bind NULL instead of an empty text, so an empty value gets
                // the address of an empty literal. The length is in bytes, two for each unit, and
                // SQLITE_TRANSIENT makes SQLite take its own copy.
                sqlite3_bind_text16(statement, 1, value.text().isEmpty() ? static_cast<const void *>(u"") : value.text().utf16(),
                                    int(value.text().size() * 2), SQLITE_TRANSIENT);
                break;
            }
            ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
            const int64_t rowid = sqlite3_column_int64(statement, 0);
            sqlite3_finalize(statement);
            // The value is read from the table by a statement of its own, so the hash covers what
            // was stored after the column's affinity had its say.
            ASSERT_EQ(sqlite3_prepare_v2(handle, "SELECT v FROM t WHERE rowid = ?", -1, &statement, nullptr), SQLITE_OK);
            sqlite3_bind_int64(statement, 1, rowid);
            ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
            RowHash stored;
            stored.add(storedValue(statement, 0));
            sqlite3_finalize(statement);
            EXPECT_EQ(predicted.value(), stored.value());
        }
    }
}

// The members are public because the change functions below are lambdas that reach db and write
// through a reference to this class, which protected access would forbid in the derived test
// classes. The index on ID is not unique, so several rows may share a key, and some cases rely on
// that.
class RowImagesTest : public ::testing::Test
{
public:
    RowImagesTest()
    {
        db.execute(QStringLiteral("CREATE TABLE w (ID INTEGER, Name VARCHAR(20), Size FLOAT)"));
        db.execute(QStringLiteral("CREATE INDEX w_id ON w (ID)"));
        cursor = std::make_unique<TableCursor>(db, QStringLiteral("w"), QStringLiteral("ID"));
    }

    //! Writes through the cursor; true when the table was written.
    bool write(int64_t id, const QString &name, double size = 1.5)
    {
        static const QStringList columns {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Size")};
        const SqlValue values[] = {id, name, size};
        // The counter grows with each row this connection inserts, updates or deletes, so an equal
        // count afterwards means writeRow left the table alone.
        const int64_t before = sqlite3_total_changes64(db.handle());
        cursor->writeRow(id, columns, values);
        return sqlite3_total_changes64(db.handle()) != before;
    }

    // The rows come in rowid order and not by ID, so a row that was deleted and written anew shows
    // up at the end.
    QStringList rows()
    {
        QStringList result;
        Recordset all = db.openRecordset(QStringLiteral("SELECT ID, Name FROM w ORDER BY rowid"));
        while (all.next())
            result << all.value(0).toString() + u'=' + all.value(1).toString();
        return result;
    }

    QTemporaryDir dir;
    Database db = Database::create(dir.filePath(QStringLiteral("w.db")));
    // Declared after db, so the cursor is destroyed before the connection it uses.
    std::unique_ptr<TableCursor> cursor;
};

TEST_F(RowImagesTest, AnUnchangedRowIsWrittenOnceAndAChangedOneAgain)
{
    EXPECT_TRUE(write(1, QStringLiteral("a")));
    EXPECT_TRUE(write(2, QStringLiteral("b")));
    EXPECT_FALSE(write(1, QStringLiteral("a")));
    // A skipped write still counts as having found its row.
    EXPECT_FALSE(cursor->noMatch());
    // Only the size differs here, so the comparison must cover the whole row and not just the
    // name.
    EXPECT_TRUE(write(1, QStringLiteral("a"), 2.5));
    EXPECT_FALSE(write(1, QStringLiteral("a"), 2.5));
    EXPECT_EQ(rows(), QStringList({QStringLiteral("1=a"), QStringLiteral("2=b")}));
}

// After anything that may have changed the row behind the cursor's back,
// writing the values it wrote before must reach the table again.
TEST_F(RowImagesTest, ChangesOutsideTheCursorAreNeverMissed)
{
    struct Case
    {
        const char *what;
        std::function<void(RowImagesTest &)> change;
        QStringList expected;
    };
    // Wraps a statement as a change function. Only the pointer is captured, which holds because
    // the callers pass string literals.
    const auto sql = [](const char *statement) {
        return [statement](RowImagesTest &test) { test.db.execute(QString::fromUtf8(statement)); };
    };
    // The expected rows show where the last write went. After a delete the row returns at the end.
    // With two rows under key 1 the one with the lower rowid is written: the row at rowid -1
    // starts as x or b and ends as a.
    const Case cases[] = {
        {"an update of the row", sql("UPDATE w SET Name = 'x' WHERE ID = 1"), {u"1=a"_qs, u"2=b"_qs}},
        {"a delete of the row", sql("DELETE FROM w WHERE ID = 1"), {u"2=b"_qs, u"1=a"_qs}},
        {"a delete of the whole table", sql("DELETE FROM w"), {u"1=a"_qs}},
        {"a row inserted before it under its key",
         sql("INSERT INTO w (rowid, ID, Name) VALUES (-1, 1, 'x')"), {u"1=a"_qs, u"1=a"_qs, u"2=b"_qs}},
        {"another row given its key", sql("UPDATE w SET ID = 1, rowid = -1 WHERE ID = 2"), {u"1=a"_qs, u"1=a"_qs}},
        {"a rollback to a savepoint",
         [](RowImagesTest &test) {
             // The row is x before the savepoint and a inside it. The savepoint ends without being
             // kept, so the table is back at x while the last value the cursor wrote is a.
             test.db.execute(QStringLiteral("UPDATE w SET Name = 'x' WHERE ID = 1"));
             Savepoint savepoint(test.db);
             test.write(1, QStringLiteral("a"));
         },
         {u"1=a"_qs, u"2=b"_qs}},
        {"a rolled back transaction",
         [](RowImagesTest &test) {
             test.db.execute(QStringLiteral("UPDATE w SET Name = 'x' WHERE ID = 1"));
             Transaction transaction(test.db);
             test.write(1, QStringLiteral("a"));
         },
         {u"1=a"_qs, u"2=b"_qs}},
        {"another connection's write",
         [](RowImagesTest &test) {
             // SQLite reports changes per connection, so neither the hooks nor the change counter
             // of the cursor's connection see this update.
             Database other = Database::open(test.db.path());
             other.execute(QStringLiteral("UPDATE w SET Name = 'x' WHERE ID = 1"));
         },
         {u"1=a"_qs, u"2=b"_qs}},
        {"rows renumbered by VACUUM",
         [](RowImagesTest &test) {
             // ID is not the primary key, so VACUUM may renumber the rows: rowids 0, 1 and 2
             // become 1, 2 and 3. Row 9 then stands where row 1 stood, and an image kept under the
             // old rowid would speak for the wrong row.
             test.db.execute(QStringLiteral("INSERT INTO w (rowid, ID, Name) VALUES (0, 9, 'z')"));
             test.db.execute(QStringLiteral("VACUUM"));
             test.db.execute(QStringLiteral("DELETE FROM w WHERE ID = 1"));
         },
         {u"9=z"_qs, u"2=b"_qs, u"1=a"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with a new cursor on an empty table, so no image from the case before
        // can influence it.
        cursor.reset();
        db.execute(QStringLiteral("DELETE FROM w"));
        cursor = std::make_unique<TableCursor>(db, QStringLiteral("w"), QStringLiteral("ID"));
        write(1, QStringLiteral("a"));
        write(2, QStringLiteral("b"));
        // Nothing to write: the images hold.
        ASSERT_FALSE(write(1, QStringLiteral("a")));
        c.change(*this);
        write(1, QStringLiteral("a"));
        EXPECT_EQ(rows(), c.expected);
    }
}

// Rewriting some columns of many rows keeps each known image true and never makes one up.
TEST_F(RowImagesTest, RewritingSomeColumnsKeepsTheImagesOfTheRowsTrue)
{
    const QStringList row {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Size")};
    const QStringList name {QStringLiteral("Name")};
    // Name is column 1 of the full row, counted from 0.
    const int position[] = {1};
    auto rename = [&](std::vector<SqlValue> keys, std::vector<SqlValue> names) {
        cursor->rewriteColumns(keys, row, name, position, names);
    };
    write(1, QStringLiteral("a"));
    write(2, QStringLiteral("b"));
    write(3, QStringLiteral("c"));
    // Key 9 has no row; key 2 comes twice and takes its last name.
    rename({int64_t(1), int64_t(9), int64_t(2), int64_t(2)},
           {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("w")});
    EXPECT_EQ(rows(), QStringList({QStringLiteral("1=x"), QStringLiteral("2=w"), QStringLiteral("3=c")}));
    // The image followed the rewrite to x, so writing x again is skipped. Row 3 was not among the
    // keys and keeps the image it had.
    EXPECT_FALSE(write(1, QStringLiteral("x")));
    EXPECT_FALSE(write(3, QStringLiteral("c")));
    EXPECT_TRUE(write(1, QStringLiteral("a")));
    // The image of a repeated key is let go, never guessed.
    EXPECT_TRUE(write(2, QStringLiteral("w")));

    // The table now holds size 9, unknown to the cursor. Renaming the row must not produce an
    // image from the name alone: the next write carries size 1.5 and has to reach the table, after
    // which the row is known again.
    db.execute(QStringLiteral("UPDATE w SET Size = 9 WHERE ID = 1"));
    rename({int64_t(1)}, {QStringLiteral("c")});
    EXPECT_TRUE(write(1, QStringLiteral("c")));
    EXPECT_FALSE(write(1, QStringLiteral("c")));

    // The trigger sets the size to 2 behind the rewrite, so an image with the old size 1.5 would
    // be false for row 1.
    db.execute(QStringLiteral("CREATE TRIGGER mark AFTER UPDATE OF Name ON w WHEN new.Name = 'd' BEGIN "
                              "UPDATE w SET Size = 2 WHERE rowid = new.rowid; END"));
    rename({int64_t(1), int64_t(3)}, {QStringLiteral("d"), QStringLiteral("e")});
    EXPECT_EQ(rows(), QStringList({QStringLiteral("1=d"), QStringLiteral("2=w"), QStringLiteral("3=e")}));
    EXPECT_TRUE(write(1, QStringLiteral("d")));
    // Row 3 did not meet the trigger's condition but is written again too: its image is given up
    // along with that of row 1 from the same rewrite. The trigger stays on the table, yet the next
    // rewrite names no d, and its images hold.
    EXPECT_TRUE(write(3, QStringLiteral("e")));

    // Texts beyond ASCII, and empty ones, are rewritten and known as the others are.
    EXPECT_TRUE(write(2, QStringLiteral("v")));
    rename({int64_t(2), int64_t(3)}, {QStringLiteral("工作"), QStringLiteral("")});
    EXPECT_EQ(rows(), QStringList({QStringLiteral("1=d"), QStringLiteral("2=工作"), QStringLiteral("3=")}));
    EXPECT_FALSE(write(2, QStringLiteral("工作")));
    EXPECT_FALSE(write(3, QStringLiteral("")));
}

// A new text of the same length replaces the old one's bytes where they
// stand, which SQLite counts as no change; another length, a changed number,
// a column not of text affinity, and a table where a trigger, an index, a
// CHECK or a stored column would notice go through the statement. Either
// way the rows end alike and their images stay true.
TEST_F(RowImagesTest, RewritingWritesInPlaceOnlyWhereTheRowAllows)
{
    struct Case
    {
        const char *what;
        QString table;
        QString extra;
        std::vector<int64_t> keys;
        std::vector<QString> names;
        // The rows start with size 1.5, so passing 1.5 leaves the number as it was and 2.5 changes
        // it in each row named by the keys.
        double size;
        int64_t changes; // rows the statement wrote
        QStringList expected;
    };
    const QString plain = u"CREATE TABLE w (ID INTEGER, Name VARCHAR(20), Size FLOAT)"_qs;
    const QStringList renamed {u"1=x"_qs, u"2=b"_qs, u"3=c"_qs, u"4=d"_qs, u"5=z"_qs};
    // With another length, xy for a goes through the statement while z for e is written in place,
    // which makes one counted change. Where the whole table rules out writing in place, both rows
    // are counted. Bytes replaced in place would leave an index entry or the stored column Up at
    // the old name, and would run neither trigger nor CHECK. The TEMP trigger is listed in the
    // temp schema, not in that of the table.
    const std::vector<Case> cases {
        {"same lengths, rows apart", plain, {}, {1, 5}, {u"x"_qs, u"z"_qs}, 1.5, 0, renamed},
        {"same lengths, rows together", plain, {}, {2, 3}, {u"q"_qs, u"y"_qs}, 1.5, 0,
         {u"1=a"_qs, u"2=q"_qs, u"3=y"_qs, u"4=d"_qs, u"5=e"_qs}},
        {"another length", plain, {}, {1, 5}, {u"xy"_qs, u"z"_qs}, 1.5, 1,
         {u"1=xy"_qs, u"2=b"_qs, u"3=c"_qs, u"4=d"_qs, u"5=z"_qs}},
        {"a changed number", plain, {}, {1, 5}, {u"x"_qs, u"z"_qs}, 2.5, 2, renamed},
        {"a column of another affinity", u"CREATE TABLE w (ID INTEGER, Name BLOB, Size FLOAT)"_qs, {}, {1, 5},
         {u"x"_qs, u"z"_qs}, 1.5, 2, renamed},
        {"a trigger", plain, u"CREATE TEMP TRIGGER t AFTER UPDATE ON main.w BEGIN SELECT 1; END"_qs, {1, 5},
         {u"x"_qs, u"z"_qs}, 1.5, 2, renamed},
        {"an index", plain, u"CREATE INDEX w_name ON w (Name)"_qs, {1, 5}, {u"x"_qs, u"z"_qs}, 1.5, 2, renamed},
        {"a CHECK", u"CREATE TABLE w (ID INTEGER, Name VARCHAR(20) CHECK (Name <> 'y'), Size FLOAT)"_qs, {}, {1, 5},
         {u"x"_qs, u"z"_qs}, 1.5, 2, renamed},
        {"a stored column", u"CREATE TABLE w (ID INTEGER, Name VARCHAR(20), Size FLOAT, Up AS (upper(Name)) STORED)"_qs,
         {}, {1, 5}, {u"x"_qs, u"z"_qs}, 1.5, 2, renamed},
    };
    const QStringList row {u"ID"_qs, u"Name"_qs, u"Size"_qs};
    const QStringList set {u"Name"_qs, u"Size"_qs};
    const int positions[] = {1, 2};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The old cursor goes before its table does, and the new one is made once the table and
        // its extras exist. Dropping the table also drops its indexes and triggers, so nothing
        // carries over to the next case.
        cursor.reset();
        db.execute(u"DROP TABLE w"_qs);
        db.execute(c.table);
        if (!c.extra.isEmpty())
            db.execute(c.extra);
        cursor = std::make_unique<TableCursor>(db, u"w"_qs, u"ID"_qs);
        // The key comes from the letter: a gives 1 and e gives 5.
        for (const QString &name : {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs})
            write(int64_t(name.at(0).unicode() - u'a' + 1), name);
        std::vector<SqlValue> keys;
        std::vector<SqlValue> values;
        for (size_t i = 0; i < c.keys.size(); ++i) {
            keys.emplace_back(c.keys[i]);
            // The values lie row by row in the order of set: keys 1 and 5 give x, 1.5, z, 1.5.
            values.insert(values.end(), {c.names[i], c.size});
        }
        // Taken after the five setup writes, so the difference counts the rewrite alone.
        const int64_t before = sqlite3_total_changes64(db.handle());
        cursor->rewriteColumns(keys, row, set, positions, values);
        EXPECT_EQ(sqlite3_total_changes64(db.handle()) - before, c.changes);
        EXPECT_EQ(rows(), c.expected);
        for (size_t i = 0; i < c.keys.size(); ++i)
            EXPECT_FALSE(write(c.keys[i], c.names[i], c.size)) << i;
        // Searching by name can go through the index where there is one; an entry left at the old
        // name would make the lookup miss the row.
        Recordset named = db.openRecordset(u"SELECT ID FROM w WHERE Name = ?"_qs, {c.names.back()});
        ASSERT_TRUE(named.next());
        EXPECT_EQ(named.value(0).toLongLong(), c.keys.back());
    }
}

// Rows written in place go back with the statement's rows when it fails.
TEST_F(RowImagesTest, AFailedRewriteTakesBackTheRowsWrittenInPlace)
{
    cursor.reset();
    db.execute(u"DROP TABLE w"_qs);
    db.execute(u"CREATE TABLE w (ID INTEGER, Name VARCHAR(20) NOT NULL, Size FLOAT)"_qs);
    cursor = std::make_unique<TableCursor>(db, u"w"_qs, u"ID"_qs);
    write(1, u"a"_qs);
    write(2, u"b"_qs);
    const QStringList name {u"Name"_qs};
    const int position[] = {1};
    const std::vector<SqlValue> keys {int64_t(1), int64_t(2)};
    // The x has the length of a and can be written in place, while the Null for key 2 breaks NOT
    // NULL and makes the statement throw. Row 1 must then be a again.
    const std::vector<SqlValue> names {u"x"_qs, SqlValue()};
    EXPECT_THROW(cursor->rewriteColumns(keys, {u"ID"_qs, u"Name"_qs, u"Size"_qs}, name, position, names), DbError);
    EXPECT_EQ(rows(), (QStringList {u"1=a"_qs, u"2=b"_qs}));
    // The image must not keep the x that was taken back, or this write would be skipped and the
    // table would stay at a.
    EXPECT_TRUE(write(1, u"x"_qs));
    EXPECT_EQ(rows(), (QStringList {u"1=x"_qs, u"2=b"_qs}));
}

TEST_F(RowImagesTest, ARowATriggerChangesAgainIsWrittenAgain)
{
    // The first write leaves a! in the table although the cursor wrote a, so an image of its own
    // values would be false. The trigger answers inserts only, so the second write, an update,
    // leaves a plain a.
    db.execute(QStringLiteral("CREATE TRIGGER mark AFTER INSERT ON w BEGIN UPDATE w SET Name = Name || '!' WHERE rowid = new.rowid; END"));
    write(1, QStringLiteral("a"));
    EXPECT_EQ(rows(), QStringList {QStringLiteral("1=a!")});
    EXPECT_TRUE(write(1, QStringLiteral("a")));
    EXPECT_EQ(rows(), QStringList {QStringLiteral("1=a")});
}

TEST_F(RowImagesTest, ATableWithAUniqueIndexKeepsNoImages)
{
    // A REPLACE there deletes the rows it displaces without telling anyone.
    db.execute(QStringLiteral("CREATE UNIQUE INDEX w_name ON w (Name)"));
    write(1, QStringLiteral("a"));
    // The name a is taken, so REPLACE removes row 1 to make room for row 7, and SQLite's update
    // hook is not called for a row removed this way.
    db.execute(QStringLiteral("INSERT OR REPLACE INTO w (ID, Name) VALUES (7, 'a')"));
    // Frees the name a, so that row 1 can be written again without displacing row 7.
    db.execute(QStringLiteral("UPDATE w SET Name = 'z' WHERE ID = 7"));
    EXPECT_TRUE(write(1, QStringLiteral("a")));
    EXPECT_EQ(rows(), QStringList({QStringLiteral("7=z"), QStringLiteral("1=a")}));
}

} // namespace
} // namespace varo
