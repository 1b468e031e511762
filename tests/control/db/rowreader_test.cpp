#include "db/database.h"
#include "db/dberror.h"
#include "db/rowreader.h"
#include "vberrortesting.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

namespace varo {
namespace {

class RowReaderTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    Database db = Database::create(dir.filePath(QStringLiteral("a.db")));
};

// Each kind binds and reads back as itself: an empty text stays a text, and
// texts with and without characters beyond ASCII (read two ways) come whole.
TEST_F(RowReaderTest, EveryKindOfValueBindsAndReadsBackAsItself)
{
    const SqlValue values[] = {
        SqlValue(),
        SqlValue(int64_t(5)),
        SqlValue(std::numeric_limits<int64_t>::min()),
        SqlValue(2.5),
        SqlValue(QStringLiteral("")),
        SqlValue(QStringLiteral("001.002")),
        SqlValue(QStringLiteral("工作 1")),
        SqlValue(QString::fromUtf16(u"a\0b", 3)),
    };
    for (const SqlValue &value : values) {
        RowReader rows(db, QStringLiteral("SELECT ?"), {&value, 1});
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.value(0), value) << int(value.kind());
    }
}

// A text's bytes as SQLite holds them read as Qt's driver reads them, well
// formed or not: UTF-8 of two, three and four bytes, the noncharacters
// SQLite replaces (also after another character led by the same byte),
// overlong forms, UTF-16 halves, stray and cut sequences.
TEST_F(RowReaderTest, EveryTextReadsAsQtsDriverReadsIt)
{
    const char *const bytes[] = {"e5b7a5e4bd9c", "c3a9", "f09f9880", "efbfbe", "efbfbf", "61efbfbf62", "c181",
                                 "e08080", "eda080", "edbfbf", "80", "e5b7", "f888808080", "f4908080", "efbfbd",
                                 "efbca1", "efbfbd61efbfbe"};
    for (const char *hex : bytes) {
        SCOPED_TRACE(hex);
        const QString sql = QStringLiteral("SELECT CAST(x'%1' AS TEXT)").arg(QLatin1String(hex));
        Recordset throughQt = db.openRecordset(sql);
        RowReader native(db, sql);
        ASSERT_TRUE(throughQt.next());
        ASSERT_TRUE(native.next());
        EXPECT_EQ(native.value(0), SqlValue(throughQt.value(0).toString()));
    }
}

TEST_F(RowReaderTest, ABlobReadsAsTheTextItsBytesHoldAndIsToldApart)
{
    const SqlValue text(QStringLiteral("工作"));
    RowReader rows(db, QStringLiteral("SELECT CAST(? AS BLOB), typeof(CAST(? AS BLOB)), ?"),
                   std::vector {text, text, text});
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(1), SqlValue(QStringLiteral("blob")));
    bool blob = false;
    EXPECT_EQ(rows.value(0, blob), text);
    EXPECT_TRUE(blob);
    EXPECT_EQ(rows.value(2, blob), text);
    EXPECT_FALSE(blob);
}

TEST_F(RowReaderTest, ColumnsAreFoundWithoutRegardToCaseAndAMissingOneReadsAsNull)
{
    RowReader rows(db, QStringLiteral("SELECT 1 AS Alpha, 2 AS beta"));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.column(QStringLiteral("ALPHA")), 0);
    EXPECT_EQ(rows.column(QStringLiteral("Beta")), 1);
    EXPECT_EQ(rows.column(QStringLiteral("gamma")), -1);
    EXPECT_TRUE(rows.value(-1).isNull());
    EXPECT_EQ(rows.integer(1), 2);
}

// Stepping a finished statement again would run it from the start.
TEST_F(RowReaderTest, PastTheLastRowNextStaysFalse)
{
    RowReader rows(db, QStringLiteral("SELECT 1"));
    EXPECT_TRUE(rows.next());
    EXPECT_FALSE(rows.next());
    EXPECT_FALSE(rows.next());
}

TEST_F(RowReaderTest, TheEnginesErrorsAreRaisedWhenPreparingAndWhenStepping)
{
    db.execute(QStringLiteral("CREATE TABLE t (n INTEGER)"));
    EXPECT_EQ(errorNumberOf([&] { RowReader(db, QStringLiteral("SELECT missing FROM t")); }), DbError::UnknownField);
    RowReader overflow(db, QStringLiteral("SELECT abs(-9223372036854775807 - 1)"));
    EXPECT_EQ(errorNumberOf([&] { overflow.next(); }), DbError::EngineFailure);
}

} // namespace
} // namespace varo
