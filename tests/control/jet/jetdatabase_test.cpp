/*
 * Opens two sample Jet databases, one per format version, and holds what is read against known
 * tables, columns and rows; then opens missing, foreign and damaged files and holds the errors
 * raised against an expected number and text. The reading tests use the samples directly, with
 * rowsOf gathering the rows the source hands over one at a time. The failure test works on small
 * made-up files and on cut or altered copies, in a temporary directory that lives as long as one
 * test, so the samples stay as they are. Where a sample is absent the tests are skipped.
 */
#include "db/dberror.h"
#include "jet/jetdatabase.h"
#include "qstringprinter.h"

#include "base/dayserial.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varo {
namespace {

QString samplePath(const char *name)
{
    // The macro must expand to a string literal, since it is joined to the slash at compile time.
    return QStringLiteral(VARO_JET_SAMPLES "/") + QString::fromLatin1(name);
}

std::vector<QVariantList> rowsOf(JetSource &source, const QString &table)
{
    std::vector<QVariantList> rows;
    // Each row is copied out of the callback, so the rows can be compared after readRows has
    // returned.
    source.readRows(table, [&](const QVariantList &row) { rows.push_back(row); });
    return rows;
}

// Two real databases of another program: nwind.mdb (Jet 3) and
// DateTestDatabase.mdb (Jet 4), in the folder the build names.
class JetSampleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both samples are asked for even by a test that reads one; a skip here keeps the test
        // body from running.
        if (!QFile::exists(samplePath("nwind.mdb")) || !QFile::exists(samplePath("DateTestDatabase.mdb")))
            GTEST_SKIP() << "no Jet samples in " VARO_JET_SAMPLES;
    }

    // Writes the first bytes of a sample to cut.mdb in the test's directory and returns that path.
    // A second call overwrites the first copy, so a path must be used up before the next call.
    QString copyCutTo(const char *sample, qint64 bytes)
    {
        QFile file(samplePath(sample));
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a string cannot do.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QFile cut(dir.filePath(QStringLiteral("cut.mdb")));
        EXPECT_TRUE(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cut.write(file.read(bytes));
        return cut.fileName();
    }

    //! A copy of \a sample whose first byte, which the Jet library checks on opening, is \a first.
    QString copyStartingWith(const char *sample, char first)
    {
        QFile file(samplePath(sample));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        // Changes the bytes in memory and keeps the length, so this byte is the one difference
        // from the sample.
        bytes[0] = first;
        QFile copy(dir.filePath(QStringLiteral("damaged-header.mdb")));
        EXPECT_TRUE(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
        copy.write(bytes);
        return copy.fileName();
    }

    // gtest makes a new fixture for each test, so each has its own directory, deleted with its
    // contents when the fixture goes.
    QTemporaryDir dir;
};

// The last table name expected goes through decode instead of being typed: in CP936 the byte E4
// starts a two-byte character and takes the following t with it, so neither the umlaut nor that t
// is left.
TEST_F(JetSampleTest, AJet3FileListsItsTablesAndTheColumnsWithTheirTypes)
{
    JetDatabase db(samplePath("nwind.mdb"));
    EXPECT_EQ(db.version(), JetVersion::Jet3);
    // Jet 3 names are read as CP936 like every Jet 3 text: the sample's
    // CP1252 "ä" comes out as the plan files' code page shows that byte.
    EXPECT_EQ(db.tableNames(), QStringList({QStringLiteral("Order Details"), QStringLiteral("Orders"),
                                            QStringLiteral("Products"), QStringLiteral("Shippers"),
                                            QStringLiteral("Categories"), QStringLiteral("Customers"),
                                            QStringLiteral("Employees"), QStringLiteral("Suppliers"),
                                            jettext::decode("Ums\xe4tze", JetVersion::Jet3)}));
    // The number after the type is the size, given for Text fields and left out for the others,
    // Memo included.
    const std::vector<FieldDef> products {
        {QStringLiteral("ProductID"), DbType::Long},      {QStringLiteral("ProductName"), DbType::Text, 40},
        {QStringLiteral("SupplierID"), DbType::Long},     {QStringLiteral("CategoryID"), DbType::Long},
        {QStringLiteral("QuantityPerUnit"), DbType::Text, 20}, {QStringLiteral("UnitPrice"), DbType::Currency},
        {QStringLiteral("UnitsInStock"), DbType::Integer}, {QStringLiteral("UnitsOnOrder"), DbType::Integer},
        {QStringLiteral("ReorderLevel"), DbType::Integer}, {QStringLiteral("Discontinued"), DbType::Boolean},
    };
    // Asked for in lower case while the table is listed as Products, so the lookup has to ignore
    // case.
    EXPECT_EQ(db.columns(QStringLiteral("products")), products);
    const std::vector<FieldDef> categories {
        {QStringLiteral("CategoryID"), DbType::Long}, {QStringLiteral("CategoryName"), DbType::Text, 15},
        {QStringLiteral("Description"), DbType::Memo}, {QStringLiteral("Picture"), DbType::LongBinary},
    };
    EXPECT_EQ(db.columns(QStringLiteral("Categories")), categories);
}

TEST_F(JetSampleTest, Jet3RowsKeepTheirTypesNullsDatesAndLongValues)
{
    JetDatabase db(samplePath("nwind.mdb"));
    const std::vector<QVariantList> products = rowsOf(db, QStringLiteral("Products"));
    ASSERT_EQ(products.size(), 77u);
    EXPECT_EQ(products[0], QVariantList({1, QStringLiteral("Chai"), 1, 1, QStringLiteral("10 boxes x 20 bags"), 18.0, 39, 0,
                                         10, 0}));
    // Discontinued, the last value, is a Boolean: no reads as 0 and yes as -1, the way Visual
    // Basic stores True, not as 1.
    EXPECT_EQ(products[4], QVariantList({5, QStringLiteral("Chef Anton's Gumbo Mix"), 2, 2, QStringLiteral("36 boxes"), 21.35,
                                         0, 0, 0, -1}));
    // QVariant compares numbers of different types by value, so the rows above would still match
    // with 39 held as a double; the types need checks of their own.
    EXPECT_EQ(products[0][6].typeId(), QMetaType::Int);
    EXPECT_EQ(products[0][5].typeId(), QMetaType::Double);

    // Texts are the stored bytes read as CP936, not what libmdb makes of them.
    EXPECT_EQ(rowsOf(db, QStringLiteral("Customers"))[1][4],
              jettext::decode("Avda. de la Constituci\xf3n 2222", JetVersion::Jet3));

    // front() refers into a vector that dies with this statement, so the row is taken as a copy.
    const QVariantList supplier = rowsOf(db, QStringLiteral("Suppliers")).front();
    EXPECT_EQ(supplier[1], QStringLiteral("Exotic Liquids"));
    for (int empty : {6, 10, 11}) // Region, Fax and the memo HomePage hold nothing
        EXPECT_TRUE(supplier[empty].isNull()) << empty;

    const QVariantList employee = rowsOf(db, QStringLiteral("Employees")).front();
    EXPECT_EQ(employee[5], vb::toSerial(QDate(1948, 12, 8)));
    EXPECT_EQ(employee[7], QStringLiteral("507 - 20th Ave. E.\r\nApt. 2A"));
    EXPECT_TRUE(employee[15].toString().startsWith(QStringLiteral("Education includes a BA in psychology")));
    // The photo spans many pages: all of it is read, and it stays bytes.
    const QByteArray photo = employee[14].toByteArray();
    // toByteArray would also convert a string, so the type is checked to rule out that the photo
    // was read as text.
    EXPECT_EQ(employee[14].typeId(), QMetaType::QByteArray);
    // 4 * 2048 is four whole Jet 3 pages, so a value cut off at the end of its first page fails
    // here.
    EXPECT_GT(photo.size(), 4 * 2048);
    EXPECT_TRUE(photo.startsWith("\x15\x1c"));
}

TEST_F(JetSampleTest, AJet4FileReadsUtf16TextsMemosAndDatesAsDaySerials)
{
    JetDatabase db(samplePath("DateTestDatabase.mdb"));
    EXPECT_EQ(db.version(), JetVersion::Jet4);
    ASSERT_EQ(db.tableNames(), QStringList({QStringLiteral("DateTest")}));
    const std::vector<FieldDef> columns {
        {QStringLiteral("IDCol"), DbType::Long},      {QStringLiteral("DateTimeCol"), DbType::Date},
        {QStringLiteral("DateCol"), DbType::Date},    {QStringLiteral("TimeCol"), DbType::Date},
        {QStringLiteral("LongTextCol"), DbType::Memo}, {QStringLiteral("ShortTextCol"), DbType::Text, 255},
    };
    EXPECT_EQ(db.columns(QStringLiteral("DateTest")), columns);

    const std::vector<QVariantList> rows = rowsOf(db, QStringLiteral("DateTest"));
    ASSERT_EQ(rows.size(), 6u);
    // One serial serves three columns: the first row holds the same day in each, with no fraction
    // for a time of day.
    const double day = vb::toSerial(QDate(2021, 12, 2));
    EXPECT_EQ(rows[0], QVariantList({1, day, day, day, QStringLiteral("Hello"), QStringLiteral("Hello")}));
    EXPECT_EQ(vb::serialToDate(rows[1][1].toDouble()).year(), 9999);
    EXPECT_LT(rows[2][1].toDouble(), 0); // before 1900
    EXPECT_EQ(rows[5][4], QStringLiteral("New line\r\nin field"));
    EXPECT_EQ(rows[5][5], QStringLiteral("No new line"));
}

// Each failure names the file in the system's message, the reason after it.
TEST_F(JetSampleTest, MissingForeignAndDamagedFilesRaiseClearErrors)
{
    QFile text(dir.filePath(QStringLiteral("notes.mdb")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    // Closing writes out what QFile still buffers. The object lives to the end of the test, so
    // without this the database could find the file empty or short.
    text.close();
    // A Jet 3 header and less than its first page.
    QFile header(dir.filePath(QStringLiteral("header.mdb")));
    ASSERT_TRUE(header.open(QIODevice::WriteOnly));
    // The length is given because the text starts with a zero byte, where a plain C string would
    // end: 4 bytes, 15 of the name and a closing zero make 20, padded to 1000, short of a
    // 2048-byte page.
    header.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20).leftJustified(1000, '\0'));
    header.close();
    // Goes through listing, columns and rows in one call, because damage may show at any of these
    // stages. The database object ends with the call, before the next case writes its copy over
    // the old one.
    const auto readAll = [](const QString &path) {
        JetDatabase db(path);
        for (const QString &table : db.tableNames()) {
            db.columns(table);
            db.readRows(table, [](const QVariantList &) {});
        }
    };
    const QString damaged = QStringLiteral("数据库已损坏或不完整。");
    // The cut at 1000000 bytes leaves 488 pages of 2048 and 576 bytes of another. The other cuts
    // fall on page borders, so no page is torn and the loss shows only as pages that are not
    // there.
    const struct
    {
        const char *what;
        // A function and not a ready path, so the copy is made when its case runs. The cuts share
        // one file name; made up front, they would overwrite one another and their cases would
        // read the same file.
        std::function<QString()> path;
        int error;
        QString detail;
    } cases[] = {
        {"missing", [&] { return dir.filePath(QStringLiteral("missing.mdb")); }, DbError::CannotOpen,
         QStringLiteral("文件不存在。")},
        {"a folder", [&] { return dir.path(); }, DbError::CannotOpen, QStringLiteral("不是普通文件。")},
        {"no database", [&] { return text.fileName(); }, DbError::UnrecognizedFormat, QStringLiteral("不是 Jet 数据库。")},
        {"a header cut short", [&] { return header.fileName(); }, DbError::DatabaseDamaged, damaged},
        {"a header the library cannot open", [&] { return copyStartingWith("DateTestDatabase.mdb", 'x'); },
         DbError::DatabaseDamaged, damaged},
        {"cut inside a page", [&] { return copyCutTo("nwind.mdb", 1000000); }, DbError::DatabaseDamaged, damaged},
        {"cut before the catalogue", [&] { return copyCutTo("nwind.mdb", 2 * 2048); }, DbError::DatabaseDamaged, damaged},
        {"cut before some tables", [&] { return copyCutTo("nwind.mdb", 700 * 2048); }, DbError::DatabaseDamaged, damaged},
        {"cut before the rows", [&] { return copyCutTo("DateTestDatabase.mdb", 20 * 4096); }, DbError::DatabaseDamaged,
         damaged},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = c.path();
        try {
            readAll(path);
            // Reached when nothing was thrown, which would mean a bad file passed for a good one.
            ADD_FAILURE() << "read";
        } catch (const DbError &e) {
            EXPECT_EQ(e.number(), c.error);
            EXPECT_EQ(e.description(), QString(QStringLiteral("没有成功的打开文件:") + path + u'\n' + c.detail));
            // detailOf has to give back the reason alone, without the system's message and the
            // path before it.
            EXPECT_EQ(DbError::detailOf(e), c.detail);
        }
    }
    EXPECT_TRUE(JetDatabase::isJetFile(samplePath("DateTestDatabase.mdb")));
    // This file is named .mdb too, so the answer has to come from the contents and not from the
    // ending.
    EXPECT_FALSE(JetDatabase::isJetFile(text.fileName()));
}

} // namespace
} // namespace varo
