/*
 * Copies old Jet plan files into new SQLite plans and checks what arrives and what a failure
 * leaves. The first tests hand ConvertJetPlan an OldPlanFile, an in-memory source built from
 * OldTable values, then open the target and compare its rows, mostly through rowsOf. Later ones
 * use real Jet samples, and ConvertJetPlanApart, which converts in a process of its own, with
 * damaged copies or with shell scripts in the converter's place. Failures are expected as a
 * DbError with a given number and no new file at the target.
 */
#include "db/database.h"
#include "db/dberror.h"
#include "jet/jetsource.h"
#include "store/jetconversionapart.h"
#include "store/jetplanimport.h"
#include "store/planschema.h"
#include "vberrortesting.h"
#include "wholetexts.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace varo {
namespace {

struct OldTable
{
    QString name;
    std::vector<FieldDef> columns;
    std::vector<QVariantList> rows;
};

// An old plan file as its reader hands it over.
class OldPlanFile : public JetSource
{
public:
    explicit OldPlanFile(std::vector<OldTable> tables) : m_tables(std::move(tables)) {}

    QStringList tableNames() override
    {
        QStringList names;
        for (const OldTable &table : m_tables)
            names << table.name;
        return names;
    }
    std::vector<FieldDef> columns(const QString &table) override { return named(table).columns; }
    void readRows(const QString &table, const RowSink &sink) override
    {
        // Rows go out in the given order; an exception from the sink ends the loop at once, which
        // is how a bad value stops a copy midway.
        for (const QVariantList &row : named(table).rows)
            sink(row);
    }

private:
    // Matches the exact spelling, case included. A converter that recognises ACCOMPLISH as our
    // Accomplish must still ask for it as ACCOMPLISH, or the throw below fails the test.
    const OldTable &named(const QString &name) const
    {
        for (const OldTable &table : m_tables) {
            if (table.name == name)
                return table;
        }
        throw DbError(DbError::EngineFailure, QStringLiteral("asked for a table by a name the file does not spell"));
    }

    std::vector<OldTable> m_tables;
};

// Reads the first columns values of each row, so columns must not exceed what the statement
// selects. Row order is that of the statement, hence the ORDER BY where order matters.
std::vector<QVariantList> rowsOf(Database &db, const QString &sql, int columns)
{
    Recordset rs = db.openRecordset(sql);
    std::vector<QVariantList> rows;
    while (rs.next()) {
        QVariantList row;
        // SQL nulls come typed; the old file's come plain.
        for (int i = 0; i < columns; ++i)
            row << (rs.value(i).isNull() ? QVariant() : rs.value(i));
        rows.push_back(row);
    }
    return rows;
}

class JetPlanImportTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Only a path, with no file made yet, as a conversion refuses an existing target. Its
    // initialiser uses dir, so dir has to be declared first.
    QString target = dir.filePath(QStringLiteral("plan.npl"));
};

TEST_F(JetPlanImportTest, CopiesThePlanTablesTheOldFileHasColumnByColumnWhateverTheCaseOfTheNames)
{
    std::vector<QVariantList> restPattern;
    for (int day = 0; day < 14; ++day)
        restPattern.push_back({day, day % 7 == 0 ? -1 : 0});
    // Several names differ from ours in case, the column OldOnly and the table Foreign have no
    // place in our schema, and our ReadOnly is absent here. Expected is that the first are
    // matched, the second dropped and the last left Null.
    OldPlanFile old({
        {QStringLiteral("工作表"),
         {{QStringLiteral("id"), DbType::Long}, {QStringLiteral("NAME"), DbType::Text, 180},
          {QStringLiteral("OldOnly"), DbType::Text, 10}, {QStringLiteral("wbs"), DbType::Text, 255},
          {QStringLiteral("kind"), DbType::Byte}, {QStringLiteral("PLANTIME"), DbType::Single},
          {QStringLiteral("Break"), DbType::Boolean}, {QStringLiteral("forcetime"), DbType::Date},
          {QStringLiteral("Remark"), DbType::Memo}},
         {{10, QStringLiteral("开挖"), QStringLiteral("x"), QStringLiteral("001"), 0, 2.5f, -1, 38000.5, QVariant()},
          {20, QStringLiteral("回填"), QStringLiteral("y"), QStringLiteral("002"), 5, 0.1f, 0, QVariant(), QStringLiteral("备注")}}},
        {QStringLiteral("ACCOMPLISH"),
         {{QStringLiteral("ID"), DbType::Long}, {QStringLiteral("taskid"), DbType::Long}, {QStringLiteral("DATE"), DbType::Date}},
         {{7, 10, 38001.0}}},
        {QStringLiteral("周休日历"), {{QStringLiteral("日"), DbType::Byte}, {QStringLiteral("休息"), DbType::Boolean}}, restPattern},
        {QStringLiteral("Foreign"), {{QStringLiteral("a"), DbType::Long}}, {{1}}},
    });

    ConvertJetPlan(old, target);

    Database db = Database::open(target);
    QStringList ours;
    for (const TableDef &table : PlanSchema::tables())
        ours << table.name;
    // Equal lists mean that the tables missing in the old file were created and Foreign was not.
    EXPECT_EQ(db.tableNames(), ours);
    const std::vector<QVariantList> works = rowsOf(
        db, QStringLiteral("SELECT ID, Name, WBS, Kind, PlanTime, Break, ForceTime, Remark, ReadOnly FROM 工作表 ORDER BY rowid"), 9);
    ASSERT_EQ(works.size(), 2u);
    EXPECT_EQ(works[0], QVariantList({10, QStringLiteral("开挖"), QStringLiteral("001"), 0, 2.5, -1, 38000.5, QVariant(), QVariant()}));
    // The float 0.1f widened to double is about 0.10000000149, so the exact comparison needs
    // double(0.1f), not 0.1.
    EXPECT_EQ(works[1], QVariantList({20, QStringLiteral("回填"), QStringLiteral("002"), 5, double(0.1f), 0, QVariant(),
                                      QStringLiteral("备注"), QVariant()}));
    EXPECT_EQ(rowsOf(db, QStringLiteral("SELECT ID, TaskID, Date FROM Accomplish"), 3),
              std::vector<QVariantList>({{7, 10, 38001.0}}));
    // The old file's rest pattern takes the place of the one the schema starts with.
    EXPECT_EQ(rowsOf(db, QStringLiteral("SELECT 日, 休息 FROM 周休日历 ORDER BY rowid"), 2), restPattern);
    EXPECT_TRUE(rowsOf(db, QStringLiteral("SELECT N FROM 节点表"), 1).empty());
}

TEST_F(JetPlanImportTest, ValuesTakeTheTypeOfOurColumn)
{
    // Each case is one old column with one value and what our column must then hold. Of the
    // fractions bound for whole numbers, 2.6 becomes 3 but 2.5 goes to 2, its even neighbour. A 1
    // becomes -1 in the Boolean column, the spaces around 12 are ignored, and the Double 0.1 is
    // cut to the precision of a Single.
    const struct
    {
        const char16_t *table;
        FieldDef oldColumn;
        QVariant oldValue;
        QVariant stored;
    } cases[] = {
        {u"工作表", {QStringLiteral("ID"), DbType::Text, 10}, QStringLiteral(" 12 "), 12},
        {u"工作表", {QStringLiteral("Kind"), DbType::Double}, 2.6, 3},
        {u"工作表", {QStringLiteral("BLevel"), DbType::Single}, 2.5f, 2},
        {u"工作表", {QStringLiteral("Break"), DbType::Long}, 1, -1},
        {u"工作表", {QStringLiteral("Name"), DbType::Long}, 5, QStringLiteral("5")},
        {u"工作表", {QStringLiteral("Name"), DbType::Text, 10}, QStringLiteral(""), QStringLiteral("")},
        {u"工作表", {QStringLiteral("PlanTime"), DbType::Double}, 0.1, double(0.1f)},
        {u"工作表", {QStringLiteral("ForceTime"), DbType::Text, 20}, QStringLiteral("38000.25"), 38000.25},
        // Our column refuses the empty text, as the old engine did; Null stands for it.
        {u"环境参数文本", {QStringLiteral("参数"), DbType::Text, 50}, QStringLiteral(""), QVariant()},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString table = QString::fromUtf16(c.table);
        SCOPED_TRACE(c.oldColumn.name.toStdString());
        const QString path = dir.filePath(QStringLiteral("case%1.npl").arg(++n));
        OldPlanFile old({{table, {c.oldColumn}, {{c.oldValue}}}});
        ConvertJetPlan(old, path);
        Database db = Database::open(path);
        const QString sql = QStringLiteral("SELECT ") + c.oldColumn.name + QStringLiteral(" FROM ") + table;
        EXPECT_EQ(rowsOf(db, sql, 1), std::vector<QVariantList>({{c.stored}}));
    }
}

TEST_F(JetPlanImportTest, AFailedConversionLeavesNoNewFileAndAnExistingOneUntouched)
{
    // The values break the type of their column although the old file declares it: 300 lies beyond
    // a byte's 0 to 255, and neither abc nor raw bytes make a number.
    const struct
    {
        const char *what;
        QVariant id;
        QVariant kind;
        int error;
    } cases[] = {
        {"text that is no number", QStringLiteral("abc"), 0, VbError::TypeMismatch},
        {"a byte out of range", 1, 300, VbError::Overflow},
        {"bytes for a number", QByteArray("\x01"), 0, VbError::TypeMismatch},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A good row goes first, so the failure comes in the middle of the copy.
        OldPlanFile old({{QStringLiteral("工作表"),
                          {{QStringLiteral("ID"), DbType::Long}, {QStringLiteral("Kind"), DbType::Byte}},
                          {{1, 0}, {c.id, c.kind}}}});
        try {
            ConvertJetPlan(old, target);
            ADD_FAILURE() << "converted";
        } catch (const DbError &e) {
            EXPECT_EQ(e.number(), c.error);
            // The description opens with the table's name and a dot, which points to the place of
            // the bad value.
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("工作表."))) << e.description().toStdString();
        }
        // All cases share this target, so a file left behind would also make the next conversion
        // fail with DatabaseExists instead of its own error.
        EXPECT_FALSE(QFile::exists(target));
    }

    QFile existing(target);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();
    // A source without tables has no value that could fail, so the error can come only from the
    // file already there.
    OldPlanFile empty({});
    EXPECT_EQ(errorNumberOf([&] { ConvertJetPlan(empty, target); }), DbError::DatabaseExists);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("keep me"));
}

TEST_F(JetPlanImportTest, TextsComeOverAsWritten)
{
    std::vector<QVariantList> works;
    for (const char16_t *characters : wholeTexts)
        works.push_back({int(works.size()) + 1, textOf(characters)});
    OldPlanFile old({{QStringLiteral("工作表"),
                      {{QStringLiteral("ID"), DbType::Long}, {QStringLiteral("Name"), DbType::Text, 50}},
                      works}});
    ConvertJetPlan(old, target);
    Database db = Database::open(target);
    // hex yields the stored bytes themselves, so a change that decoding to a QString might hide
    // shows up. The rowid order is that of insertion and so matches the list walked below.
    Recordset stored = db.openRecordset(QStringLiteral("SELECT hex(Name) FROM 工作表 ORDER BY rowid"));
    for (const char16_t *characters : wholeTexts) {
        ASSERT_TRUE(stored.next());
        EXPECT_EQ(stored.value(0).toString().toLatin1(), utf8Hex(textOf(characters)));
    }
}

// The two real Jet databases (no plan files: they hold none of our tables).
TEST_F(JetPlanImportTest, RealJetFilesAreToldFromOthersAndConvertThroughTheReader)
{
    const QString nwind = QStringLiteral(VARO_JET_SAMPLES "/nwind.mdb");
    const QString dates = QStringLiteral(VARO_JET_SAMPLES "/DateTestDatabase.mdb");
    if (!QFile::exists(nwind) || !QFile::exists(dates))
        GTEST_SKIP() << "no Jet samples in " VARO_JET_SAMPLES;
    const QString sqlitePlan = dir.filePath(QStringLiteral("sqlite.npl"));
    CreateProjectDatabase(sqlitePlan);
    QFile text(dir.filePath(QStringLiteral("text.npl")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, ' '));
    text.close();

    EXPECT_TRUE(IsJetPlanFile(nwind));
    EXPECT_TRUE(IsJetPlanFile(dates));
    EXPECT_FALSE(IsJetPlanFile(sqlitePlan));
    EXPECT_FALSE(IsJetPlanFile(text.fileName()));
    EXPECT_FALSE(IsJetPlanFile(dir.filePath(QStringLiteral("missing.npl"))));

    ConvertJetPlan(nwind, target);
    Database db = Database::open(target);
    // The sample has none of our tables, so the result is an empty plan that keeps the schema's
    // own 14 rows of 周休日历.
    EXPECT_TRUE(rowsOf(db, QStringLiteral("SELECT ID FROM 工作表"), 1).empty());
    EXPECT_EQ(rowsOf(db, QStringLiteral("SELECT 日 FROM 周休日历"), 1).size(), 14u);

    const QString other = dir.filePath(QStringLiteral("other.npl"));
    EXPECT_EQ(errorNumberOf([&] { ConvertJetPlan(text.fileName(), other); }), DbError::UnrecognizedFormat);
    EXPECT_FALSE(QFile::exists(other));
}

// A real Jet file damaged where the Jet library trusts it: one byte of a
// catalogue entry makes the library read past its buffer (in the host, a
// crash or garbage), two bytes of a page chain make it loop for ever. The
// conversion runs in a process of its own: each is told as damaged, within
// its time, with no new file left; and a conversion's own refusal comes back
// as the conversion raised it.
TEST_F(JetPlanImportTest, ADamagedFileTheJetLibraryCannotSurviveIsToldAsDamaged)
{
    struct Case
    {
        const char *name;
        const char *sample;
        // Offset and new value of each byte to overwrite. The offsets fit only these very samples
        // and must lie within the file.
        std::vector<std::pair<qsizetype, char>> bytes;
        int expected;
    };
    const Case cases[] = {
        {"read past a buffer", "nwind.mdb", {{1499487, char(240)}}, DbError::DatabaseDamaged},
        {"a page chain in a loop", "DateTestDatabase.mdb", {{149730, char(156)}, {149739, char(152)}},
         DbError::DatabaseDamaged},
        {"a header the library cannot open", "DateTestDatabase.mdb", {{0, 'x'}}, DbError::DatabaseDamaged},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile sample(QStringLiteral(VARO_JET_SAMPLES "/") + QString::fromLatin1(c.sample));
        if (!sample.open(QIODevice::ReadOnly))
            GTEST_SKIP() << "no Jet samples in " VARO_JET_SAMPLES;
        QByteArray bytes = sample.readAll();
        for (const auto &[at, value] : c.bytes)
            bytes[at] = value;
        const QString damaged = dir.filePath(QStringLiteral("damaged.mdb"));
        QFile file(damaged);
        // The path is reused, so Truncate keeps the tail of a longer earlier copy from staying
        // behind.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        const QString target = dir.filePath(QStringLiteral("converted.npl"));
        EXPECT_EQ(errorNumberOf([&] { ConvertJetPlanApart(damaged, target, 2); }), c.expected);
        EXPECT_FALSE(QFile::exists(target));
    }
}

// Conversion programs that do not convert, each in a host that reaps its
// children and in one that ignores SIGCHLD (and so learns no exit status):
// only a program that says it converted has, and one that ends or stops
// before it says it runs is told as a program that cannot run, at once.
TEST_F(JetPlanImportTest, OnlyAProgramThatSaysItConvertedHas)
{
    // Converted means the call returns, Damaged a DatabaseDamaged error, and CannotRun an
    // EngineFailure whose detail names the program.
    enum Told { Converted, Damaged, CannotRun };
    // The scripts play the converter's side: S on standard output says it runs, C that it
    // converted, and $2 is the target path. So exit 127 without S is CannotRun, while S followed
    // by exit 3 is Damaged. The last case prints S, creates the file and exits with 0, yet without
    // C it is Damaged and its file must go.
    const struct
    {
        const char *what;
        const char *script;
        Told told;
    } cases[] = {
        {"says it converted", "printf S; : > \"$2\"; printf C", Converted},
        {"a library missing", "exit 127", CannotRun},
        {"stopped before it runs", "kill -STOP $$", CannotRun},
        {"killed once it runs", ": > \"$2\"; printf S; kill -KILL $$", Damaged},
        {"fails without saying why", "printf S; exit 3", Damaged},
        {"ends well without saying it converted", "printf S; : > \"$2\"; exit 0", Damaged},
    };
    // No file is made here; the scripts never look at the old file's path.
    const QString jet = dir.filePath(QStringLiteral("old.mdb"));
    for (const bool ignoringChildren : {false, true}) {
        // The initialiser of was installs the new handler and keeps the previous one, so the
        // change happens as the guard is built. The guard restores it even when an ASSERT leaves
        // the test early.
        const auto restore = qScopeGuard([was = std::signal(SIGCHLD, ignoringChildren ? SIG_IGN : SIG_DFL)] {
            std::signal(SIGCHLD, was);
        });
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (ignoringChildren ? ", SIGCHLD ignored" : ""));
            const QString program = dir.filePath(QStringLiteral("convert"));
            QFile script(program);
            ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
            script.write(QByteArray("#!/bin/sh\n") + c.script + '\n');
            // Closed before it is run, since Linux refuses to execute a file still open for
            // writing; a new file also lacks the execute permission set next.
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            // The converted case leaves a file, which would spoil the next case's check that none
            // exists.
            QFile::remove(target);
            QElapsedTimer took;
            took.start();
            try {
                ConvertJetPlanApart(jet, target, 30, program);
                EXPECT_EQ(c.told, Converted);
                EXPECT_TRUE(QFile::exists(target));
            } catch (const DbError &e) {
                EXPECT_EQ(e.number(), c.told == Damaged ? int(DbError::DatabaseDamaged) : int(DbError::EngineFailure));
                if (c.told == CannotRun) {
                    EXPECT_EQ(DbError::detailOf(e), program + QStringLiteral(" 不能运行"));
                }
                EXPECT_NE(c.told, Converted) << e.description().toStdString();
                EXPECT_FALSE(QFile::exists(target));
            }
            // The stopped script never ends by itself, so an answer within five seconds there
            // means that the stop itself was noticed.
            EXPECT_LT(took.elapsed(), 5000);
        }
    }
}

} // namespace
} // namespace varo
