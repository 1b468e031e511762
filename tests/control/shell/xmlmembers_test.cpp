// The control's XML members with the documents users meet: a Microsoft
// Project file offered as a plan document, and names no XML document may
// hold.
#include "controlfixture.h"
#include "planfiletables.h"
#include "scriptedprompt.h"

#include "db/database.h"
#include "document/interactionstate.h"
#include "model/ctasks.h"
#include "state/controlstate.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace varo {
namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

//! Every row of the works table of the working database of \a control, by id.
QStringList worksRows(const UserControl1 &control)
{
    QStringList rows;
    Recordset rs = control.state().liveDatabase().openRecordset(QStringLiteral("SELECT * FROM 工作表 ORDER BY ID"));
    while (rs.next()) {
        QStringList values;
        for (int column = 0; rs.value(column).isValid(); ++column)
            values << rs.value(column).toString();
        rows << values.join(u'|');
    }
    return rows;
}

const QString projectFile = QStringLiteral(VARO_INTERCHANGE_DATA "/taskjuggler-site.xml");

class XmlMembers : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(VARO_SAMPLE_PLAN), plan));
        QFile::setPermissions(plan, QFile::ReadOwner | QFile::WriteOwner);
        QString opened = plan;
        ASSERT_TRUE(control->OpenFile(opened));
    }

    QTemporaryDir dir;
    const QString plan = dir.filePath(QStringLiteral("plan.npl"));
    std::unique_ptr<UserControl1> control = placedControl();
    ScriptedPrompt prompt;
};

// A Microsoft Project file (written by tj3) is no plan document: both readers refuse it naming the file, and
// the plan, its works table and its file stay as they were, the current work's subworks too.
TEST_F(XmlMembers, AMicrosoftProjectFileNeitherReplacesNorCutsThePlan)
{
    const QByteArray file = bytesOf(plan);
    const QStringList rows = worksRows(*control);
    const int32_t works = control->gTasks()->Count();
    const struct
    {
        const char *reader;
        std::function<bool()> read;
        QString refused;
    } readers[] = {
        {"打开XML", [&] { return control->ShowWorkInfoFromXmlFile(projectFile, QString(), QString()); }, u"没有读入。"_qs},
        {"从XML导入工作",
         [&] {
             for (const CTaskPtr &work : *control->gTasks())
                 if (work->childTasks->Count() > 0)
                     control->state().CurrentTask = work;
             return control->ImportXMLFile(projectFile);
         },
         u"没有导入。"_qs},
    };
    for (const auto &r : readers) {
        SCOPED_TRACE(r.reader);
        ScriptedPrompt told;
        EXPECT_FALSE(r.read());
        ASSERT_EQ(told.shown().size(), 1);
        EXPECT_EQ(told.shown()[0].text, projectFile + QStringLiteral("：\nXML 文档不是进度计划文档：根元素是 Project，不是 root。")
                                            + r.refused);
        EXPECT_EQ(told.shown()[0].icon, Prompt::Critical);
        EXPECT_EQ(control->gTasks()->Count(), works);
        EXPECT_EQ(worksRows(*control), rows);
        EXPECT_EQ(bytesOf(plan), file);
    }
}

// The plan replaced by its own XML document saves as it did: every column of every table of the plan file,
// and what the file held beside the plan (another program's table, setting and project column, the double-code
// network's ruler) too. Only values another program put in the works' rows go, its column staying: the works
// table is emptied for the document's works.
TEST_F(XmlMembers, APlanReplacedByItsOwnDocumentSavesAsItDid)
{
    {
        Database file = Database::open(plan);
        for (const char16_t *sql :
             {u"INSERT INTO 资源表 (ID, Name, Amount) VALUES ('R1', '塔吊', 2)",
              u"INSERT INTO 环境参数 (参数, 值) VALUES ('别的程序', 7)",
              u"INSERT INTO 时间标尺 (RulerSet, Ruler, Scales, Interval, style, UnitX, StartDate, Length) "
              u"VALUES (2, 0, '天', 1, '1,2,3-31', 33, 46447, 0)",
              u"ALTER TABLE 工程信息表 ADD COLUMN 审核 TEXT", u"UPDATE 工程信息表 SET 审核 = '张工'",
              u"ALTER TABLE 工作表 ADD COLUMN 成本 REAL", u"UPDATE 工作表 SET 成本 = 12.5 WHERE ID = 100"})
            file.execute(QString::fromUtf16(sql));
    }
    QString opened = plan;
    ASSERT_TRUE(control->OpenFile(opened));
    const QString before = dir.filePath(QStringLiteral("before.npl"));
    const QString after = dir.filePath(QStringLiteral("after.npl"));
    ASSERT_TRUE(control->SavePlanFile(before));
    const QString document = control->SaveWorkInfoToXml(QString());
    ASSERT_FALSE(document.isEmpty());
    ASSERT_TRUE(control->ShowWorkInfoFromXml(document, QString(), QString()));
    ASSERT_TRUE(control->SavePlanFile(after));
    EXPECT_EQ(prompt.texts(), QStringList(2, u"保存完毕！"_qs));

    const std::map<QString, QStringList> saved = everyTable(after);
    EXPECT_TRUE(saved.at(u"资源表"_qs).join(u'\n').contains(u"'塔吊'"_qs));
    Database::open(before).execute(QStringLiteral("UPDATE 工作表 SET 成本 = NULL"));
    const std::map<QString, QStringList> held = everyTable(before);
    EXPECT_TRUE(held == saved) << tableDifferences(held, saved).toStdString();
}

// Names the stream reader lets pass and no XML name is are refused by the document, never raised to the host.
TEST_F(XmlMembers, TheResourceDocumentTakesNoHostileName)
{
    const QString file = dir.filePath(QStringLiteral("o.xml"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<o `=\"\">");
    out.close();
    for (const QString &text : {u"<o `=\"\">"_qs, u"<r ·x=\"1\"/>"_qs}) {
        EXPECT_NO_THROW(control->loadWorkResXML(text));
        EXPECT_NO_THROW(control->setWorkResInfoXML(text));
    }
    EXPECT_NO_THROW(control->loadWorkResXMLFile(file));
    EXPECT_FALSE(control->ImportXMLFile(file));
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].startsWith(file + u"：\nXML 文档第 1 行"_qs)) << prompt.texts()[0].toStdString();
}

// A document without works neither replaces the plan nor cuts the current work's subworks; one whose works
// run past the last date is refused by the import, never raised to the host: each is told, and the plan, its
// works table and its file stay as they were.
TEST_F(XmlMembers, ADocumentWithoutWorksOrPastTheLastDateChangesNothing)
{
    const QString task = u"<task><id>1</id><name>远</name><wbs>001</wbs><plantime>2900000</plantime></task>"_qs;
    const struct
    {
        const char *document;
        QString text;
        bool replace;
        QString told;
    } cases[] = {
        {"空计划", u"<root name=\"空计划\" startdate=\"2027-03-01\"><tasks/></root>"_qs, false,
         u"XML 文档中没有工作。没有导入。"_qs},
        {"空计划", u"<root name=\"空计划\" startdate=\"2027-03-01\"><tasks/></root>"_qs, true,
         u"XML 文档中没有工作。没有读入。"_qs},
        {"远", u"<root><tasks>"_qs + task + u"</tasks></root>"_qs, false,
         u"进度计划不能计算：工作的时间超出了日期范围（溢出）。没有导入。"_qs},
    };
    const QByteArray file = bytesOf(plan);
    const QStringList rows = worksRows(*control);
    const int32_t works = control->gTasks()->Count();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.document) + (c.replace ? " 打开XML" : " 从XML导入工作"));
        const QString path = dir.filePath(QStringLiteral("doc.xml"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.text.toUtf8());
        out.close();
        for (const CTaskPtr &work : *control->gTasks())
            if (work->childTasks->Count() > 0)
                control->state().CurrentTask = work;
        ScriptedPrompt told;
        bool taken = true;
        EXPECT_NO_THROW(taken = c.replace ? control->ShowWorkInfoFromXmlFile(path, QString(), QString())
                                          : control->ImportXMLFile(path));
        EXPECT_FALSE(taken);
        EXPECT_EQ(told.texts(), QStringList {path + u"：\n"_qs + c.told});
        EXPECT_EQ(control->gTasks()->Count(), works);
        EXPECT_EQ(worksRows(*control), rows);
        EXPECT_EQ(bytesOf(plan), file);
    }
}

// A document that is not there is told so, naming it, by both readers: no place in a text, no system's words.
TEST_F(XmlMembers, ADocumentNotThereIsToldSo)
{
    const QString missing = dir.filePath(QStringLiteral("none.xml"));
    const std::pair<std::function<bool()>, QString> readers[] = {
        {[&] { return control->ShowWorkInfoFromXmlFile(missing, QString(), QString()); }, u"没有读入。"_qs},
        {[&] { return control->ImportXMLFile(missing); }, u"没有导入。"_qs},
    };
    for (const auto &[read, refused] : readers) {
        ScriptedPrompt told;
        EXPECT_FALSE(read());
        EXPECT_EQ(told.texts(), QStringList {missing + u"：\n找不到文件 "_qs + missing + u"。"_qs + refused});
    }
}

// A duration of 1e23 is no duration the plan can hold: the work comes in with its default, and the user is told.
TEST_F(XmlMembers, ADurationBeyondTheCalendarIsPassedOverAndTold)
{
    const QString path = dir.filePath(QStringLiteral("doc.xml"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<root>\n<tasks>\n<task><id>1</id><name>长</name><wbs>001</wbs>\n<plantime>1e23</plantime></task>\n"
              "</tasks></root>");
    out.close();
    const int32_t works = control->gTasks()->Count();
    control->state().CurrentTask = nullptr;
    ScriptedPrompt told;
    bool taken = false;
    EXPECT_NO_THROW(taken = control->ImportXMLFile(path));
    EXPECT_TRUE(taken);
    EXPECT_EQ(told.texts(), QStringList {u"XML 文档中以下内容无效，没有导入：\n第 4 行，元素 plantime 的值“1e23”不在 0 到 2958458 之间"_qs});
    ASSERT_EQ(control->gTasks()->Count(), works + 1);
    EXPECT_EQ(control->gTasks()->Item(works + 1)->PlanTime, 1.0f);
}

} // namespace
} // namespace varo
