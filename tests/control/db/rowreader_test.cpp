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

// Both readers take a text from the UTF-8 SQLite holds: every well-formed
// one comes as written, noncharacters (which SQLite's UTF-16 turns into
// U+FFFD) and a leading byte-order mark too; an ill-formed one (overlong
// forms, UTF-16 halves, stray and cut sequences, beyond U+10FFFF) is told
// apart, shown with U+FFFD, and raises where it is simply read.
TEST_F(RowReaderTest, EveryTextReadsAsWrittenAndAnIllFormedOneIsToldApart)
{
    const struct
    {
        const char *hex;
        const char16_t *text; // null for an ill-formed one
    } cases[] = {
        {"e5b7a5e4bd9c", u"工作"},      {"c3a9", u"é"},           {"f09f9880", u"\U0001F600"},
        {"efbfbe", u"\uFFFE"},          {"efbfbf", u"\uFFFF"},    {"61efbfbf62", u"a\uFFFFb"},
        {"efb790", u"\uFDD0"},          {"efbbbf61", u"\uFEFFa"}, {"f48fbfbf", u"\U0010FFFF"},
        {"efbfbd", u"\uFFFD"},          {"c181", nullptr},        {"e08080", nullptr},
        {"eda080", nullptr},             {"edbfbf", nullptr},      {"80", nullptr},
        {"e5b7", nullptr},               {"f888808080", nullptr},  {"f4908080", nullptr},
        {"61e5b7a5e4bd", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hex);
        const QString sql = QStringLiteral("SELECT CAST(x'%1' AS TEXT)").arg(QLatin1String(c.hex));
        RowReader native(db, sql);
        Recordset rows = db.openRecordset(sql);
        ASSERT_TRUE(native.next());
        ASSERT_TRUE(rows.next());
        RowReader::Held held = RowReader::Held::AsRead;
        const SqlValue value = native.value(0, held);
        if (c.text) {
            const QString written = QStringView(c.text).toString();
            EXPECT_EQ(held, RowReader::Held::AsRead);
            EXPECT_EQ(value, SqlValue(written));
            EXPECT_EQ(rows.value(0), QVariant(written));
            continue;
        }
        EXPECT_EQ(held, RowReader::Held::InvalidText);
        EXPECT_TRUE(value.text().contains(u'\uFFFD'));
        EXPECT_EQ(errorNumberOf([&] { native.value(0); }), DbError::EngineFailure);
        EXPECT_EQ(errorNumberOf([&] { rows.value(0); }), DbError::EngineFailure);
    }
}

// A text bound to a recordset's query goes in as UTF-8, every character as it is.
TEST_F(RowReaderTest, ARecordsetBindsATextAsItIs)
{
    const QString text = QStringView(u"\uFEFF甲\uFFFE乙\uFFFF丙\uFDD0\U0001F600").toString();
    Recordset rows = db.openRecordset(QStringLiteral("SELECT hex(?), ?"), {text, text});
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0).toString(), QString::fromLatin1(text.toUtf8().toHex().toUpper()));
    EXPECT_EQ(rows.value(1).toString(), text);
}

TEST_F(RowReaderTest, ABlobReadsAsTheTextItsBytesHoldAndIsToldApart)
{
    const SqlValue text(QStringLiteral("工作"));
    RowReader rows(db, QStringLiteral("SELECT CAST(? AS BLOB), typeof(CAST(? AS BLOB)), ?"),
                   std::vector {text, text, text});
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(1), SqlValue(QStringLiteral("blob")));
    RowReader::Held held = RowReader::Held::AsRead;
    EXPECT_EQ(rows.value(0, held), text);
    EXPECT_EQ(held, RowReader::Held::Blob);
    EXPECT_EQ(rows.value(2, held), text);
    EXPECT_EQ(held, RowReader::Held::AsRead);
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
