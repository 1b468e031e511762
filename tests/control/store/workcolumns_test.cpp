#include "db/database.h"
#include "db/rowreader.h"
#include "store/workcolumns.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <type_traits>

namespace varo {
namespace {

// The declared types of the plan tables' columns: each gives its column the
// affinity that decides what a bound value is stored as.
const QStringList declaredTypes = {
    QStringLiteral("INTEGER"), QStringLiteral("SMALLINT"), QStringLiteral("BYTE"),
    QStringLiteral("BOOLEAN"), QStringLiteral("FLOAT"),    QStringLiteral("DOUBLE"),
    QStringLiteral("DATETIME"), QStringLiteral("VARCHAR(50)"), QStringLiteral("LONGTEXT"),
};

QVariant text(const char16_t *characters)
{
    return QString::fromUtf16(characters);
}

// Values of every storage class, bound as Qt binds them: whole numbers past
// 16, 32 and 53 bits, reals with halves and fractions, integral, huge and
// infinite reals, texts that are numbers, half numbers or none, with blanks
// around, Chinese and empty, blobs, and Null.
QVariantList storedValues()
{
    const double infinity = std::numeric_limits<double>::infinity();
    return {
        qlonglong(0), qlonglong(1), qlonglong(-1), qlonglong(255), qlonglong(40000), qlonglong(-40000),
        qlonglong(2147483647), qlonglong(2147483648), qlonglong(1099511627781), qlonglong(-1099511627781),
        qlonglong(16777217), qlonglong(9007199791611905), std::numeric_limits<qlonglong>::max(),
        0.5, -0.5, 2.5, -2.5, 0.4, 2.7, -2.7, 0.49999999999999994, double(1.1f), 3.0, -0.0, 100000.0, 1e-5,
        45000.25, 2147483647.5, 3e9, 1e16, 1e20, -1e20, 1e300, infinity, -infinity,
        text(u"12"), text(u" 12 "), text(u"12abc"), text(u"12.5"), text(u"-3"), text(u"+3"), text(u"1e3"),
        text(u"1e39"), text(u"1e400"), text(u"3000000000"), text(u"0x10"), text(u"nan"), text(u"inf"),
        text(u"true"), text(u"007"), text(u"\t7\n"), text(u"１２"), text(u""), text(u"工作名称"), text(u"  工作  "),
        QByteArray("12"), QByteArray(" 2.5 "), QByteArray("\xe5\xb7\xa5\xe4\xbd\x9c"), QByteArray(""),
        QVariant(),
    };
}

// The reader before it read natively: Qt's driver, then QVariant's conversions.
void assignThroughQt(const WorkColumn &column, CTask &work, const QVariant &value)
{
    if (value.isNull())
        return;
    std::visit(
        [&](auto member) {
            using Member = std::remove_reference_t<decltype(work.*member)>;
            if constexpr (std::is_same_v<Member, float>)
                work.*member = value.toFloat();
            else if constexpr (std::is_same_v<Member, double>)
                work.*member = value.toDouble();
            else if constexpr (std::is_same_v<Member, bool>)
                work.*member = value.toInt() != 0;
            else if constexpr (std::is_base_of_v<QString, Member>)
                work.*member = column.form == WorkColumn::Trimmed ? value.toString().trimmed() : value.toString();
            else
                work.*member = Member(value.toInt());
        },
        column.member);
}

// Reals compare bit for bit, so that -0 and NaN count too.
bool sameMember(const WorkColumn &column, const CTask &a, const CTask &b)
{
    return std::visit(
        [&](auto member) {
            if constexpr (std::is_floating_point_v<std::remove_reference_t<decltype(a.*member)>>)
                return std::memcmp(&(a.*member), &(b.*member), sizeof(a.*member)) == 0;
            else
                return a.*member == b.*member;
        },
        column.member);
}

// Table t: a row for each of storedValues(), stored into a column of each declared type.
Database valuesDatabase(const QTemporaryDir &dir)
{
    Database db = Database::create(dir.filePath(QStringLiteral("values.db")));
    QStringList columns;
    QStringList marks;
    for (qsizetype i = 0; i < declaredTypes.size(); ++i) {
        columns << QStringLiteral("c%1 %2").arg(i).arg(declaredTypes[i]);
        marks << QStringLiteral("?");
    }
    db.execute(QStringLiteral("CREATE TABLE t (%1)").arg(columns.join(u',')));
    for (const QVariant &value : storedValues())
        db.execute(QStringLiteral("INSERT INTO t VALUES (%1)").arg(marks.join(u',')), QVariantList(marks.size(), value));
    return db;
}

TEST(WorkColumnsTest, EveryStoredValueSetsEveryMemberAsQtsDriverAndQVariantWould)
{
    QTemporaryDir dir;
    Database db = valuesDatabase(dir);
    // Each member starts from a value other than its default, so that a Null that wrongly sets it shows.
    const QVariant before = text(u"7");
    CTask expected;
    CTask actual;
    const QString everyRow = QStringLiteral("SELECT * FROM t ORDER BY rowid");
    Recordset throughQt = db.openRecordset(everyRow);
    RowReader native(db, everyRow);
    QStringList mismatches;
    while (throughQt.next()) {
        ASSERT_TRUE(native.next());
        for (int i = 0; i < int(declaredTypes.size()); ++i) {
            const QVariant stored = throughQt.value(i);
            const SqlValue value = native.value(i);
            for (const WorkColumn &column : workColumns()) {
                assignThroughQt(column, expected, before);
                assignThroughQt(column, actual, before);
                assignThroughQt(column, expected, stored);
                column.read(actual, value);
                if (!sameMember(column, expected, actual))
                    mismatches << QStringLiteral("%1 from %2 holding %3 (%4)")
                                      .arg(QString::fromUtf16(column.name), declaredTypes[i], stored.toString(),
                                           QString::fromLatin1(stored.typeName()));
            }
        }
    }
    EXPECT_FALSE(native.next());
    EXPECT_TRUE(mismatches.isEmpty()) << mismatches.join(u'\n').toStdString();
}

// A read tells of each value it sets a member from what stores would tell.
TEST(WorkColumnsTest, ReadingAValueTellsWhetherTheColumnStoresItAsASaveWritesIt)
{
    QTemporaryDir dir;
    Database db = valuesDatabase(dir);
    RowReader rows(db, QStringLiteral("SELECT * FROM t ORDER BY rowid"));
    QStringList mismatches;
    int storedAsWritten = 0;
    int values = 0;
    while (rows.next()) {
        for (int i = 0; i < int(declaredTypes.size()); ++i) {
            const SqlValue value = rows.value(i);
            for (const WorkColumn &column : workColumns()) {
                CTask work;
                const bool stored = column.read(work, value);
                storedAsWritten += stored;
                ++values;
                if (stored != column.stores(work, value))
                    mismatches << QStringLiteral("%1 from %2 holding %3")
                                      .arg(QString::fromUtf16(column.name), declaredTypes[i], value.toString());
            }
        }
    }
    EXPECT_TRUE(mismatches.isEmpty()) << mismatches.join(u'\n').toStdString();
    // Both answers occur, so the comparison proves something either way.
    EXPECT_GT(storedAsWritten, 0);
    EXPECT_LT(storedAsWritten, values);
}

} // namespace
} // namespace varo
