#include "opsplan.h"

#include "interchange/p3import.h"
#include "p3/p3folder.h"

#include "db/database.h"

#include "filesizelimit.h"
#include "scriptedprompt.h"
#include "xertext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <limits>
#include <ostream>

namespace varo {

namespace {

const QString fixtures = QStringLiteral(VARO_INTERCHANGE_DATA "/p3");

/*
 * The plan 10 001 | 20 002 (30 002.001) | 120 003 (40 003.001, 50 003.002
 * (60 003.002.001)), every work written to the works table.
 */
class P3Import : public OpsPlan
{
protected:
    P3Import()
    {
        build({{10, 0}, {20, 0}, {30, 20}, {120, 0}, {40, 120}, {50, 120}, {60, 50}});
        link(30, 120);
        save();
    }

    //! Imports the project \a code of the first file of \a folder listing it, else of the folder's "p.xer".
    bool import(const QString &folder, const QString &code, bool showXH = false)
    {
        P3ProjectFile picked {code, folder + u"/p.xer"_qs, {}, {}};
        QStringList unread;
        for (const P3ProjectFile &listed : ListP3ProjectFiles(folder, unread))
            if (listed.code.compare(code, Qt::CaseInsensitive) == 0) {
                picked.path = listed.path;
                break;
            }
        return ImportP3Project(state, state, picked, showXH);
    }

    //! The works of the plan's list from position \a from (1-based) as "id code name duration percent kind join join1".
    QStringList works(int from = 1) const
    {
        QStringList out;
        for (int i = from; i <= state.Tasks->Count(); ++i) {
            const CTask &w = *state.Tasks->Item(i);
            out << QStringList {QString::number(w.Id), w.WBS,   w.Name,         QString::number(w.PlanTime),
                                QString::number(w.percent1),    QString::number(int(w.kind)), w.join, w.join1}
                       .join(u'\t');
        }
        return out;
    }
};

//! The cases of the fixture folder: each ".expected" file names a project of its XER files and what it imports to.
QStringList expectedFiles()
{
    return QDir(fixtures).entryList({QStringLiteral("*.expected")}, QDir::Files, QDir::Name);
}

class P3ImportFixture : public P3Import, public testing::WithParamInterface<QString>
{
};

// Hand-made XER files import into an empty plan as their expected files say, and their rows are written.
TEST_P(P3ImportFixture, ImportsAsExpected)
{
    QFile file(fixtures + u'/' + GetParam());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QString code;
    QStringList expectedWorks;
    QStringList expectedRows;
    QStringList expectedMessages;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList cells = line.split(u'\t');
        if (cells[0] == u"project")
            code = cells[1];
        else if (cells[0] == u"work") {
            expectedWorks << cells.mid(1).join(u'\t');
            expectedRows << QStringList {cells[1], cells[2], cells[3], cells[7], cells[8]}.join(u' ');
        } else if (cells[0] == u"message")
            expectedMessages << QString(cells[1]).replace(u"\\n"_qs, u"\n"_qs);
    }
    clear();
    state.Project->taskMaxID = 0;
    ScriptedPrompt prompt;

    EXPECT_TRUE(import(fixtures, code));

    EXPECT_EQ(works(), expectedWorks);
    EXPECT_EQ(tableRows(u"ID, WBS, Name, [join], join1"_qs, u"ID"_qs), expectedRows);
    EXPECT_EQ(prompt.texts(), expectedMessages);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, P3ImportFixture, testing::ValuesIn(expectedFiles()),
                         [](const testing::TestParamInfo<QString> &info) {
                             return info.param.chopped(9).toStdString();
                         });

// New works follow the plan's last top-level work, their codes on from its highest, their ids
// above every id in use; the views hear of the new works once, and every import appends again.
TEST_F(P3Import, AppendsAfterTheHighestTopLevelCode)
{
    int structureReports = 0;
    QObject::connect(&state, &PlanDocument::structureChanged, [&] { ++structureReports; });

    EXPECT_TRUE(import(fixtures, u"ten"_qs, true));

    EXPECT_EQ(works(8), QStringList({u"130\t004\tSurvey\t2.5\t0\t0\t\t140FS0.5;"_qs,
                                     u"140\t005\tDesign\t4.5\t0\t0\t130FS0.5;\t"_qs}));
    EXPECT_EQ(rows().mid(7), QStringList({u"130 004 1"_qs, u"140 005 1"_qs}));
    EXPECT_EQ(at(120)->NextTask(), at(130));
    EXPECT_EQ(at(130)->PreviousTask(), at(120));
    EXPECT_EQ(at(130)->NextTask(), at(140));
    EXPECT_EQ(at(130)->ContractID, u"1"_qs);
    EXPECT_EQ(at(140)->ContractID, u"2"_qs);
    EXPECT_EQ(state.Project->taskMaxID, 140);
    EXPECT_EQ(structureReports, 1);

    EXPECT_TRUE(import(fixtures, u"TEN"_qs));
    EXPECT_EQ(works(10), QStringList({u"150\t006\tSurvey\t2.5\t0\t0\t\t160FS0.5;"_qs,
                                      u"160\t007\tDesign\t4.5\t0\t0\t150FS0.5;\t"_qs}));
    EXPECT_EQ(at(150)->ContractID, QString());
    EXPECT_EQ(at(140)->NextTask(), at(150));
    EXPECT_EQ(state.Project->taskMaxID, 160);
}

// Ids come above the highest in use, also when the project's id ceiling lags behind it.
TEST_F(P3Import, IdsComeAboveEveryIdInUse)
{
    state.Project->taskMaxID = 0;
    state.liveDatabase().execute(u"INSERT INTO 工作表 (ID, WBS, BLevel) VALUES (135, 'cut', 1)"_qs);
    EXPECT_TRUE(import(fixtures, u"ten"_qs));
    EXPECT_EQ(state.Tasks->Item(8)->Id, 140);
    EXPECT_EQ(state.Tasks->Item(9)->Id, 150);
    EXPECT_EQ(state.Project->taskMaxID, 150);
}

struct Refusal
{
    const char *name;
    QString file; // written as "p.xer" into a folder of its own
    QString code;
    QString message; // the message shown
};

void PrintTo(const Refusal &c, std::ostream *out)
{
    *out << c.name;
}

class P3ImportRefusal : public P3Import, public testing::WithParamInterface<Refusal>
{
};

const QString project = u"%T|PROJECT\n%F|proj_id|proj_short_name\n%R|1|P1\n"_qs;
const QString activities = u"%T|TASK\n%F|task_id|proj_id|task_code|task_name|target_drtn_hr_cnt|phys_complete_pct\n"
                           u"%R|11|1|A|甲|8|0\n%R|12|1|B|乙|16|0\n"_qs;
const QString relations = u"%T|TASKPRED\n%F|task_id|pred_task_id|pred_type|lag_hr_cnt\n"_qs;

// A project that does not read whole changes nothing and says why.
TEST_P(P3ImportRefusal, KeepsThePlan)
{
    const Refusal &c = GetParam();
    QTemporaryDir folder;
    QFile file(folder.filePath(u"p.xer"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.file.toUtf8());
    file.close();
    const QStringList before = picture();
    const int32_t maxId = state.Project->taskMaxID;
    ScriptedPrompt prompt;

    EXPECT_FALSE(import(folder.path(), c.code));

    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_EQ(prompt.texts()[0].toStdString(), c.message.toStdString());
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(state.Project->taskMaxID, maxId);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, P3ImportRefusal,
    testing::Values(
        Refusal {"CutShort", XerText(project + activities).chopped(4), u"P1"_qs,
                 u"P3工程“P1”没有导入：XER 文件第 9 行之后缺少结束标记 %E，文件不完整。"_qs},
        Refusal {"NoTaskTable", XerText(project), u"P1"_qs, u"P3工程“P1”没有导入：XER 文件中缺少表 TASK。"_qs},
        Refusal {"ARowTooLong", XerText(project + activities + u"%R|13|1|C|丙|8|0|9"_qs), u"P1"_qs,
                 u"P3工程“P1”没有导入：XER 文件第 9 行的格子比表 TASK 的字段多。"_qs},
        Refusal {"ALagThatIsNoNumber", XerText(project + activities + relations + u"%R|12|11|PR_FS|两天"_qs), u"P1"_qs,
                 u"P3工程“P1”没有导入：XER 文件的表 TASKPRED 第 1 行中 lag_hr_cnt 的值“两天”无效。"_qs},
        Refusal {"ANegativeDuration", XerText(project + activities + u"%R|13|1|C|丙|-8|0"_qs), u"P1"_qs,
                 u"P3工程“P1”没有导入：XER 文件的表 TASK 第 3 行中 target_drtn_hr_cnt 的值“-8”无效。"_qs},
        Refusal {"MoreThanAllDone", XerText(project + activities + u"%R|13|1|C|丙|8|150"_qs), u"P1"_qs,
                 u"P3工程“P1”没有导入：XER 文件的表 TASK 第 3 行中 phys_complete_pct 的值“150”无效。"_qs},
        Refusal {"LessThanNothingDone", XerText(project + activities + u"%R|13|1|C|丙|8|-1e9"_qs), u"P1"_qs,
                 u"P3工程“P1”没有导入：XER 文件的表 TASK 第 3 行中 phys_complete_pct 的值“-1e9”无效。"_qs},
        Refusal {"PastTheLastDate", XerText(project + activities + u"%R|13|1|C|丙|1e9|0"_qs), u"P1"_qs,
                 u"P3工程“P1”没有导入：进度计划不能计算：工作的时间超出了日期范围（溢出）。"_qs},
        Refusal {"NoSuchProject", XerText(project + activities), u"P2"_qs,
                 u"P3工程“P2”没有导入：XER 文件中没有工程“P2”。"_qs},
        Refusal {"NoXerFile", u"P1\n"_qs, u"P1"_qs, u"P3工程“P1”没有导入：XER 文件第 1 行不是 XER 文件的开头。"_qs},
        // The calculation refuses a cycle: the works taken in leave the plan and the table again.
        Refusal {"ACycle", XerText(project + activities + relations + u"%R|12|11|PR_FS|0\n%R|11|12|PR_FS|0"_qs),
                 u"P1"_qs, u"网络有回路！\n140[乙] → 130[甲] → 140[乙]"_qs}),
    [](const testing::TestParamInfo<Refusal> &info) { return std::string(info.param.name); });

// A project the working table cannot take (a full temporary folder) leaves
// the plan and the table as they were, told in one message naming the folder.
TEST_F(P3Import, AFullTemporaryFolderKeepsThePlanAndSaysSo)
{
    QString many = activities.section(u'\n', 0, 1) + u'\n';
    for (int i = 1; i <= 3000; ++i)
        many += QStringLiteral("%R|%1|1|A%1|作业 %1 的名称|8|0\n").arg(i);
    QTemporaryDir folder;
    QFile file(folder.filePath(u"p.xer"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(XerText(project + many.chopped(1)).toUtf8());
    file.close();
    const QStringList before = picture();
    const int32_t maxId = state.Project->taskMaxID;
    ScriptedPrompt prompt;
    {
        const FileSizeLimit full(QFileInfo(state.WorkingDatabasePath()).size());
        EXPECT_FALSE(import(folder.path(), u"P1"_qs));
    }
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("P3工程“P1”没有导入：临时文件夹 %1 已满（磁盘空间不足）。")
                                              .arg(QDir::tempPath())});
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(state.Project->taskMaxID, maxId);
}

struct Beyond
{
    const char *name;
    int32_t taskMaxID;
    const char16_t *topCode; // of work 120
};

void PrintTo(const Beyond &c, std::ostream *out)
{
    *out << c.name;
}

class P3ImportBeyond32Bits : public P3Import, public testing::WithParamInterface<Beyond>
{
};

// Ids and top-level codes are 32-bit: a project that would need more is refused before anything changes.
TEST_P(P3ImportBeyond32Bits, IsRefused)
{
    state.Project->taskMaxID = GetParam().taskMaxID;
    at(120)->WBS = QString::fromUtf16(GetParam().topCode);
    const QStringList before = picture();
    ScriptedPrompt prompt;
    EXPECT_FALSE(import(fixtures, u"ten"_qs));
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].startsWith(u"P3工程“ten”没有导入："_qs));
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(state.Project->taskMaxID, GetParam().taskMaxID);
}

INSTANTIATE_TEST_SUITE_P(Cases, P3ImportBeyond32Bits,
                         testing::Values(Beyond {"Ids", std::numeric_limits<int32_t>::max() - 15, u"003"},
                                         Beyond {"Codes", 120, u"2147483647"}),
                         [](const testing::TestParamInfo<Beyond> &info) { return std::string(info.param.name); });

} // namespace

} // namespace varo
