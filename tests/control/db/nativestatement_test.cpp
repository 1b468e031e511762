#include "db/database.h"
#include "db/nativestatement.h"
#include "db/rowreader.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace varo {
namespace {

// The values of one run bind together whatever their kinds: texts within
// ASCII and beyond it, empty, holding a NUL or long; and the next run's
// texts are its own, not the last run's.
TEST(NativeStatementTest, EveryRunStoresItsOwnValuesOfEveryKind)
{
    QTemporaryDir dir;
    Database db = Database::create(dir.filePath(QStringLiteral("a.db")));
    db.execute(QStringLiteral("CREATE TABLE t (a, b, c, d, e, f, g, h)"));
    const std::vector<std::vector<SqlValue>> runs = {
        {SqlValue(), int64_t(5), 2.5, QStringLiteral(""), QStringLiteral("001.002"), QStringLiteral("工作 1"),
         QString::fromUtf16(u"a\0b", 3), QString(300, u'x')},
        {QStringLiteral("工"), QStringLiteral(""), int64_t(-1), QStringLiteral("LOG,NAM,"), SqlValue(),
         QStringLiteral("y"), QStringLiteral("é"), QStringLiteral("z")},
    };
    {
        NativeStatement insert(db, QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const std::vector<SqlValue> &run : runs)
            insert.exec(run);
    }
    RowReader rows(db, QStringLiteral("SELECT * FROM t ORDER BY rowid"));
    for (const std::vector<SqlValue> &run : runs) {
        ASSERT_TRUE(rows.next());
        for (size_t column = 0; column < run.size(); ++column)
            EXPECT_EQ(rows.value(int(column)), run[column]) << column;
    }
}

} // namespace
} // namespace varo
