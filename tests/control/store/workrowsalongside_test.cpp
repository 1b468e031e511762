/*
 * A plan file of 12000 works is read once in a single pass and then with a stamp that lets other
 * connections read parts of it, and the results must be equal. readOf turns all that a read yields
 * into plain lists, which the test compares one by one. The fixture writes the file, and each case
 * changes a copy of it before the first read. An altered stamp stands for a file replaced in the
 * meantime.
 */
#include "db/database.h"
#include "db/tablecursor.h"
#include "store/planfilecheck.h"
#include "store/planschema.h"
#include "store/workcolumns.h"
#include "store/workrecords.h"
#include "store/workrowscopy.h"
#include "storeplan.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace varo {
namespace {

// What a read gives: every work with its members, the values held
// otherwise, the rows kept for the unread columns and the check's faults.
using Members = decltype(storedMembers(std::declval<const CTask &>()));

// Plain values that do not depend on the connection, which readOf closes on return. Being lists,
// they compare by order as well as by content.
struct ReadFile
{
    std::vector<Members> works;
    std::vector<std::string> heldOtherwise;
    std::vector<std::string> keptRows;
    std::vector<int32_t> unlike;
    std::vector<int> top;
    std::vector<std::string> faults;
};

// Without a stamp the file is read in one pass; with one, parts may be read by other connections.
ReadFile readOf(const QString &path, const std::optional<WorkRowsCopy::Stamp> &alongside)
{
    Database file = Database::open(path);
    // Held over the read and the check that follows, so both see the same state of the file.
    Transaction transaction(file);
    PlanFileCheck check;
    const WorkRows rows = WorkRows::read(file, WorkRows::Levels::FromCode, WorkRows::Ids::All, &check,
                                         UnreadWorkColumns::Values::Kept, alongside);
    // The check collects faults during the read and is completed here, so its faults are taken at
    // the end.
    check.worksChecked(file);
    ReadFile read;
    for (int row = 0; row < rows.count(); ++row)
        read.works.push_back(storedMembers(*rows.take(row)));
    for (const WorkRows::HeldValue &held : rows.heldOtherwise()) {
        const QString value = QString::number(held.id) + u' ' + QString::fromUtf16(held.column->name) + u' '
                              + held.value.toString();
        read.heldOtherwise.push_back(value.toStdString());
    }
    // The kept rows are there to be asked for because the read was told to keep the values of
    // unread columns.
    for (const QVariantList &kept : rows.unreadColumns()->keptRows()) {
        QStringList values;
        for (const QVariant &value : kept)
            values << value.toString();
        read.keptRows.push_back(values.join(u',').toStdString());
    }
    read.unlike = rows.worksUnlikeTheirRows();
    read.top = rows.topRows();
    for (const QString &fault : check.faults())
        read.faults.push_back(fault.toStdString());
    return read;
}

// A file large enough to be read in parts.
class WorkRowsAlongsideTest : public ::testing::Test
{
protected:
    WorkRowsAlongsideTest()
    {
        CreateProjectDatabase(path);
        Database db = Database::open(path);
        // A column the program's own tables do not have, so its values can only come through as
        // unread ones. The save below leaves it unset; the cases fill it in.
        db.execute(QStringLiteral("ALTER TABLE 工作表 ADD COLUMN 监理意见 TEXT"));
        // One transaction for all the rows spares a commit for each of the 12000, and they stay
        // only through the commit at the end.
        Transaction transaction(db);
        TableCursor works(db, QStringLiteral("工作表"), QStringLiteral("ID"));
        SaveTaskRecords(works, *filledPlan(12000));
        transaction.commit();
    }

    QTemporaryDir dir;
    // Initialised from dir, so it has to be declared after it. Both are ready before the
    // constructor's body creates the file.
    const QString path = dir.filePath(QStringLiteral("plan.npl"));
};

// Read alongside, a file gives what one pass gives, in the same order, with
// what a read keeps or names in rows far apart, so that each part finds
// some; so it does when the file no longer stands as stamped, and the
// parts read by other connections are read again by the read's own.
TEST_F(WorkRowsAlongsideTest, AFileReadInPartsGivesWhatOnePassGives)
{
    // The count may also be 0 where the system cannot tell it, and the test is skipped then too.
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "a single processor reads a file in one part";
    // The fault counts match the changes: five changes in the second case, five faults. The cast
    // of x'e4ff' gives a text that is not valid UTF-8, since SQLite does not check the bytes.
    const struct
    {
        const char *what;
        std::vector<const char *> changes;
        qsizetype faults;
    } cases[] = {
        {"values kept and held otherwise",
         {"UPDATE 工作表 SET 监理意见 = '合格' WHERE rowid IN (9, 11000)",
          "UPDATE 工作表 SET Name = Name || '  ' WHERE rowid = 3000",
          "UPDATE 工作表 SET Tag = 3, ChildNum = 40 WHERE rowid = 9500"},
         0},
        {"faults",
         {"UPDATE 工作表 SET PlanTime = 'abc' WHERE rowid = 7",
          "UPDATE 工作表 SET Name = CAST(x'e4ff' AS TEXT) WHERE rowid = 6500",
          "UPDATE 工作表 SET 监理意见 = CAST(x'ff' AS TEXT) WHERE rowid = 8000",
          "UPDATE 工作表 SET ID = 10 WHERE rowid = 11990", "UPDATE 工作表 SET FactS = 'yesterday' WHERE rowid = 11999"},
         5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString copy = dir.filePath(QStringLiteral("case.npl"));
        // QFile::copy does not overwrite, so the copy of the case before has to go first.
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(path, copy));
        for (const char *change : c.changes)
            Database::open(copy).execute(QString::fromUtf8(change));
        const ReadFile onePass = readOf(copy, std::nullopt);
        // Makes sure that the single pass read all the works, faults or not, so the comparisons
        // below cannot pass on two empty results.
        ASSERT_EQ(onePass.works.size(), 12000u);
        ASSERT_EQ(qsizetype(onePass.faults.size()), c.faults);
        EXPECT_EQ(onePass.keptRows.size(), c.faults == 0 ? 3u : 0u);

        // Taken after the changes, so that it describes the file as the reads find it.
        const std::optional<WorkRowsCopy::Stamp> stamp = WorkRowsCopy::Stamp::of(copy);
        ASSERT_TRUE(stamp);
        WorkRowsCopy::Stamp replaced = *stamp;
        // Another inode under the same path is what a replaced file would show, without having to
        // replace it.
        ++replaced.inode;
        for (const auto &alongside : {*stamp, replaced}) {
            SCOPED_TRACE(alongside == *stamp ? "as stamped" : "replaced since");
            const ReadFile inParts = readOf(copy, alongside);
            EXPECT_EQ(inParts.faults, onePass.faults);
            EXPECT_EQ(inParts.heldOtherwise, onePass.heldOtherwise);
            EXPECT_EQ(inParts.keptRows, onePass.keptRows);
            EXPECT_EQ(inParts.unlike, onePass.unlike);
            EXPECT_EQ(inParts.top, onePass.top);
            // Compared inside EXPECT_TRUE, so a difference does not print thousands of works.
            EXPECT_TRUE(inParts.works == onePass.works);
        }
    }
}

} // namespace
} // namespace varo
