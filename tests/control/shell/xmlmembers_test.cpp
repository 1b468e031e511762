// The control's XML members with the documents users meet: a Microsoft
// Project file offered as a plan document, and names no XML document may
// hold.
#include "controlfixture.h"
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

} // namespace
} // namespace varo
