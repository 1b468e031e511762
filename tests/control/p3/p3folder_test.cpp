#include "p3/p3folder.h"

#include "qstringprinter.h"
#include "unreadablefile.h"
#include "xertext.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varo {

namespace {

const QString tasks = u"%T|TASK\n%F|task_id|proj_id|task_code|task_name|target_drtn_hr_cnt|phys_complete_pct"_qs;

class P3Folder : public testing::Test
{
protected:
    //! Writes \a text as \a name in the folder, dated \a day.
    void write(const QString &name, const QString &text, QDate day = QDate(2026, 5, 4))
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.flush();
        ASSERT_TRUE(file.setFileTime(QDateTime(day, QTime(10, 0)), QFileDevice::FileModificationTime));
    }

    //! A file of the projects \a rows and the activities \a taskRows.
    static QString projects(const QString &rows, const QString &taskRows = QString())
    {
        return XerText(u"%T|PROJECT\n%F|proj_id|proj_short_name\n"_qs + rows + u'\n' + tasks + taskRows);
    }

    //! The listing as "code file date", then what could not be read.
    QStringList listed() const
    {
        QStringList out;
        QStringList unread;
        for (const P3ProjectFile &p : ListP3ProjectFiles(folder.path(), unread))
            out << p.code + u' ' + p.path.mid(folder.path().size() + 1) + u' ' + p.date.toString(Qt::ISODate);
        return out + unread;
    }

    QTemporaryDir folder;
};

// Files in name order, each file's projects in its order, dated as the file; other files and broken ones are passed over.
TEST_F(P3Folder, ListsTheProjectsOfItsXerFiles)
{
    write(u"b.xer"_qs, projects(u"%R|1|BETA\n%R|2|Gamma"_qs), QDate(2025, 11, 30));
    write(u"a.xer"_qs, projects(u"%R|7|ALFA"_qs));
    write(u"c.txt"_qs, projects(u"%R|3|TEXT"_qs));
    write(u"d.xer"_qs, u"not an XER file"_qs);
    write(u"e.xer"_qs, XerText(tasks));
    // Only the head is read: what lies past the projects may be cut short.
    write(u"f.xer"_qs, projects(u"%R|9|CUT"_qs).chopped(4));
    EXPECT_EQ(listed(), QStringList({u"ALFA a.xer 2026-05-04"_qs, u"BETA b.xer 2025-11-30"_qs,
                                     u"Gamma b.xer 2025-11-30"_qs, u"CUT f.xer 2026-05-04"_qs}));
}

// A file the user may not read is left out of the list and named with the cause, in the user's words.
TEST_F(P3Folder, AFileThatCannotBeReadIsNamed)
{
    write(u"a.xer"_qs, projects(u"%R|7|ALFA"_qs));
    write(u"b.xer"_qs, projects(u"%R|8|BETA"_qs));
    const UnreadableFile unreadable(folder.filePath(u"b.xer"_qs));
    EXPECT_EQ(listed(), QStringList({u"ALFA a.xer 2026-05-04"_qs,
                                     u"没有读写 "_qs + folder.filePath(u"b.xer"_qs) + u" 的权限"_qs}));
    EXPECT_EQ(RefusalOf([&] { OpenP3Project(folder.filePath(u"b.xer"_qs), u"BETA"_qs); }),
              u"没有读写 "_qs + folder.filePath(u"b.xer"_qs) + u" 的权限"_qs);
}

TEST_F(P3Folder, AFolderWithoutXerFilesListsNothing)
{
    write(u"abcdwbs.p3"_qs, u"P3"_qs);
    EXPECT_EQ(listed(), QStringList());
    QStringList unread;
    EXPECT_EQ(ListP3ProjectFiles(folder.filePath(u"missing"_qs), unread).size(), 0u);
    EXPECT_EQ(unread, QStringList());
}

// A project is opened from the file given, its short name in any case: another file listing it is not read.
TEST_F(P3Folder, OpensAProjectOfTheFileGiven)
{
    write(u"a.xer"_qs, projects(u"%R|1|SITE\n%R|2|ten"_qs, u"\n%R|10|2|T1|十|8|0"_qs));
    write(u"b.xer"_qs, projects(u"%R|1|Ten"_qs, u"\n%R|10|1|B1|乙|8|0"_qs));
    for (const auto &[file, id] : {std::pair {u"a.xer"_qs, u"T1"_qs}, std::pair {u"b.xer"_qs, u"B1"_qs}}) {
        const P3Project project = OpenP3Project(folder.filePath(file), u"TEN"_qs);
        ASSERT_EQ(project.activities.size(), 1u);
        EXPECT_EQ(project.activities[0].ActivityID, id);
    }

    EXPECT_EQ(RefusalOf([&] { OpenP3Project(folder.filePath(u"a.xer"_qs), u"NONE"_qs); }),
              u"XER 文件中没有工程“NONE”"_qs);
    // A proj_id given must be that of the project of the short name.
    EXPECT_EQ(OpenP3Project(folder.filePath(u"a.xer"_qs), u"ten"_qs, u"2"_qs).activities.size(), 1u);
    EXPECT_EQ(RefusalOf([&] { OpenP3Project(folder.filePath(u"a.xer"_qs), u"TEN"_qs, u"1"_qs); }),
              u"XER 文件中没有编号为 1 的工程“TEN”"_qs);
    // A file that cannot be opened is named, the cause in the user's words.
    EXPECT_EQ(RefusalOf([&] { OpenP3Project(folder.filePath(u"gone.xer"_qs), u"TEN"_qs); }),
              u"找不到文件 "_qs + folder.filePath(u"gone.xer"_qs));
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"d.xer"_qs));
    EXPECT_EQ(RefusalOf([&] { OpenP3Project(folder.filePath(u"d.xer"_qs), u"TEN"_qs); }),
              folder.filePath(u"d.xer"_qs) + u" 不是普通文件"_qs);
    write(u"c.xer"_qs, projects(u"%R|1|CUT"_qs).chopped(4));
    EXPECT_EQ(RefusalOf([&] { OpenP3Project(folder.filePath(u"c.xer"_qs), u"cut"_qs); }),
              u"XER 文件第 6 行之后缺少结束标记 %E，文件不完整"_qs);
}

} // namespace

} // namespace varo
