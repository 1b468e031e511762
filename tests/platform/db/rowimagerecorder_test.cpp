#include "platform/db/columnaffinity.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/rowhash.h"
#include "platform/db/rowimagerecorder.h"
#include "platform/db/rowreader.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace varo {
namespace {

class RowImageRecorderTest : public ::testing::Test
{
protected:
    RowImageRecorderTest()
    {
        // Columns without a declared type keep every value as it was bound, BLOBs among them.
        db.execute(QStringLiteral("CREATE TABLE source (k, v)"));
        // Rowids 1 to 16: Null, whole numbers, reals, texts (empty, ASCII, numeric, beyond ASCII) and a BLOB.
        const char *values[] = {"NULL", "0", "-1", "1099511627776", "2.5", "2.0", "-0.0", "1e300", "''", "'abc'",
                                "'001.001.001.001'", "'12'", "' 7 '", "'中文'", "'工作 1'", "X'E5B7A5'"};
        for (const char *value : values)
            db.execute(QStringLiteral("INSERT INTO source (v) VALUES (%1)").arg(QString::fromUtf8(value)));
        db.execute(QStringLiteral("UPDATE source SET k = rowid"));
    }

    //! Copies every row of the source into a table whose value column is declared \a declared; the rows recorded.
    std::vector<RowImageRecorder::Row> copyInto(const QString &declared,
                                                const QString &keyDeclared = QStringLiteral("INTEGER"))
    {
        db.execute(QStringLiteral("DROP TABLE IF EXISTS target"));
        db.execute(QStringLiteral("CREATE TABLE target (k %1, v %2)").arg(keyDeclared, declared));
        const std::vector<ColumnAffinity> affinities = {ColumnAffinity::ofDeclaredType(keyDeclared),
                                                        ColumnAffinity::ofDeclaredType(declared)};
        RowImageRecorder recorder(db.handle(), affinities, 0);
        db.execute(QStringLiteral("INSERT INTO target (rowid, k, v) SELECT ")
                   + RowImageRecorder::call(QStringLiteral("s.rowid * 10"), QStringLiteral("s.k, s.v"))
                   + QStringLiteral(", s.k, s.v FROM source AS s"));
        return recorder.rows();
    }

    //! The image of each target row as SQLite stores it, read back, by rowid.
    std::map<int64_t, uint64_t> storedImages()
    {
        std::map<int64_t, uint64_t> images;
        // No image holds a BLOB.
        RowReader rows(db, QStringLiteral("SELECT rowid, k, v FROM target WHERE typeof(k) <> 'blob' AND typeof(v) <> 'blob'"));
        while (rows.next()) {
            RowHash hash;
            hash.add(rows.value(1));
            hash.add(rows.value(2));
            images[rows.integer(0)] = hash.value();
        }
        return images;
    }

    QTemporaryDir dir;
    Database db = Database::create(dir.filePath(QStringLiteral("a.db")));
};

// Every image recorded is checked against the row SQLite stored, read back;
// an image is missing only where SQLite's own conversions decide.
TEST_F(RowImageRecorderTest, AnImageRecordedIsWhatTheCopiedRowHolds)
{
    const struct
    {
        const char *declared;
        //! The source rows (by rowid) whose image may be missing: the BLOB, and values the column
        //! converts by rules of its own.
        std::vector<int64_t> uncertain;
    } cases[] = {
        {"INTEGER", {9, 10, 11, 12, 13, 14, 15, 16}},
        {"FLOAT", {9, 10, 11, 12, 13, 14, 15, 16}},
        {"VARCHAR(50)", {5, 6, 7, 8, 16}},
        {"NUMERIC", {9, 10, 11, 12, 13, 14, 15, 16}},
        {"", {16}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.declared);
        const std::vector<RowImageRecorder::Row> rows = copyInto(QString::fromLatin1(c.declared));
        const std::map<int64_t, uint64_t> stored = storedImages();
        ASSERT_EQ(rows.size(), 16U);
        for (const RowImageRecorder::Row &row : rows) {
            SCOPED_TRACE(row.rowid);
            ASSERT_EQ(row.rowid % 10, 0);
            EXPECT_EQ(row.key, row.rowid / 10);
            if (row.image)
                EXPECT_EQ(stored.at(row.rowid), *row.image);
            else
                EXPECT_NE(std::find(c.uncertain.begin(), c.uncertain.end(), row.rowid / 10), c.uncertain.end());
        }
    }
}

TEST_F(RowImageRecorderTest, AKeyIsTakenOnlyWhereItIsStoredAsAWholeNumber)
{
    const struct
    {
        const char *keyDeclared;
        bool keys;
    } cases[] = {{"INTEGER", true}, {"NUMERIC", true}, {"", true}, {"FLOAT", false}, {"TEXT", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keyDeclared);
        for (const RowImageRecorder::Row &row : copyInto(QStringLiteral("TEXT"), QString::fromLatin1(c.keyDeclared)))
            EXPECT_EQ(row.key.has_value(), c.keys);
    }
}

// The function lives as long as the recorder: a statement after it cannot reach a recorder gone.
TEST_F(RowImageRecorderTest, TheFunctionGoesWithTheRecorder)
{
    copyInto(QStringLiteral("TEXT"));
    const QString call = RowImageRecorder::call(QStringLiteral("1"), QStringLiteral("1, 2"));
    EXPECT_THROW(db.execute(QStringLiteral("SELECT ") + call), DbError);
}

} // namespace
} // namespace varo
