#include "opsplan.h"
#include "planopsexpect.h"

#include "interchange/xmlimport.h"

#include "scriptedprompt.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <ostream>
#include <vector>

namespace varo {

namespace {

//! A work of a test document: its id, code and relation lists; the rest as a new work has it but for a duration of 2.
struct DocumentWork
{
    int32_t id;
    const char *wbs;
    const char *join = "";
    const char *join1 = "";
};

QString documentOf(const std::vector<DocumentWork> &works)
{
    QString text = QStringLiteral("<?xml version=\"1.0\"?><root name=\"外来\"><HdtOptions>FRE,</HdtOptions><tasks>");
    for (const DocumentWork &w : works)
        text += QStringLiteral("<task><id>%1</id><name>文档%1</name><wbs>%2</wbs><plantime>2</plantime>"
                               "<join>%3</join><join1>%4</join1><PlanGID>G-7</PlanGID></task>")
                    .arg(w.id)
                    .arg(QString::fromUtf8(w.wbs), QString::fromUtf8(w.join), QString::fromUtf8(w.join1));
    return text + QStringLiteral("</tasks></root>");
}

/*
 * The plan 10 001 | 20 002 (30 002.001) | 120 003 (40 003.001, 50 003.002
 * (60 003.002.001)), every work written to the works table, with the
 * relations 30 -> 120 and 60 -> 10.
 */
class XmlImport : public OpsPlan
{
protected:
    XmlImport()
    {
        build({{10, 0}, {20, 0}, {30, 20}, {120, 0}, {40, 120}, {50, 120}, {60, 50}});
        link(30, 120);
        link(60, 10);
        save();
    }

    bool import(const QString &text) { return ImportXML(state, state, text, planGID); }

    //! The works below \a top in the tree, depth first, as "id code level"; every top-level work for 0.
    QStringList below(int32_t top) const
    {
        const QStringList all = outline();
        return top ? all.filter(QRegularExpression(u"^\\d+ "_qs + at(top)->WBS + u"\\."_qs)) : all;
    }

    QString planGID;
};

struct Placement
{
    const char *name;
    int32_t current; // 0: none
    std::vector<DocumentWork> document;
    std::vector<const char *> outline; // the whole tree afterwards
};

void PrintTo(const Placement &c, std::ostream *out)
{
    *out << c.name;
}

class XmlImportPlacement : public XmlImport, public testing::WithParamInterface<Placement>
{
};

// Ids go 2 apart above the highest in use, in load order: each top-level work before its subworks.
TEST_P(XmlImportPlacement, PutsTheWorksInPlaceUnderNewIds)
{
    const Placement &c = GetParam();
    state.CurrentTask = c.current ? at(c.current) : nullptr;

    EXPECT_TRUE(import(documentOf(c.document)));

    EXPECT_EQ(outline(), lines(c.outline));
    QStringList stored = rows();
    QStringList expected = lines(c.outline);
    stored.sort();
    expected.sort();
    EXPECT_EQ(stored, expected);
    const QList<int32_t> ids = listed();
    EXPECT_GE(state.Project->taskMaxID, *std::max_element(ids.begin(), ids.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlImportPlacement,
    testing::Values(
        Placement {"TopLevelAfterTheHighestCode", 0, {{1, "001"}, {2, "001.001"}, {3, "001.002"}, {4, "002"}},
                   {"10 001 1", "20 002 1", "30 002.001 2", "120 003 1", "40 003.001 2", "50 003.002 2",
                    "60 003.002.001 3", "122 004 1", "124 004.001 2", "126 004.002 2", "128 005 1"}},
        // Numbered in the order of their codes, whatever the document's order and spelling of them.
        Placement {"TopLevelInTheOrderOfTheirCodes", 0, {{4, "1000"}, {3, "B"}, {2, "B.001"}, {1, "0A"}},
                   {"10 001 1", "20 002 1", "30 002.001 2", "120 003 1", "40 003.001 2", "50 003.002 2",
                    "60 003.002.001 3", "122 004 1", "124 004.001 2", "126 005 1", "128 006 1"}},
        Placement {"UnderALevelTwoWork", 50, {{1, "001"}, {2, "001.004"}},
                   {"10 001 1", "20 002 1", "30 002.001 2", "120 003 1", "40 003.001 2", "50 003.002 2",
                    "122 003.002.001 3", "124 003.002.001.004 4"}},
        Placement {"UnderATopLevelWorkWithoutSubworks", 10, {{7, "002"}, {8, "002.001"}, {9, "002.001.001"}},
                   {"10 001 1", "122 001.002 2", "124 001.002.001 3", "126 001.002.001.001 4", "20 002 1",
                    "30 002.001 2", "120 003 1", "40 003.001 2", "50 003.002 2", "60 003.002.001 3"}}),
    [](const testing::TestParamInfo<Placement> &info) { return std::string(info.param.name); });

TEST_F(XmlImport, TheFirstTopLevelWorkOfAnEmptyPlanGets001)
{
    clear();
    EXPECT_TRUE(import(documentOf({{5, "007"}, {6, "007.001"}})));
    EXPECT_EQ(outline(), lines({"2 001 1", "4 001.001 2"}));
    EXPECT_EQ(rows(), lines({"2 001 1", "4 001.001 2"}));
}

// The new top-level works follow the plan's last one, and their plan GID becomes the control's.
TEST_F(XmlImport, TopLevelWorksFollowThePlansLast)
{
    EXPECT_TRUE(import(documentOf({{1, "001"}, {2, "002"}})));
    EXPECT_EQ(listed().mid(7), QList<int32_t>({122, 124}));
    EXPECT_EQ(at(120)->NextTask(), at(122));
    EXPECT_EQ(at(122)->PreviousTask(), at(120));
    EXPECT_EQ(at(124)->PreviousTask(), at(122));
    EXPECT_EQ(at(122)->drawNum, -1);
    EXPECT_EQ(at(122)->Name, u"文档1"_qs);
    EXPECT_EQ(at(122)->TEF, 2);
    EXPECT_EQ(planGID, u"G-7"_qs);
}

// Under the current work the document's works replace its subworks, which leave the plan, the table and every relation list.
TEST_F(XmlImport, TheCurrentWorksSubworksMakeWayAndItIsASummary)
{
    state.CurrentTask = at(20);
    EXPECT_TRUE(import(documentOf({{1, "001"}, {2, "001.001"}})));
    EXPECT_EQ(below(20), lines({"122 002.001 2", "124 002.001.001 3"}));
    EXPECT_EQ(rows().filter(u" 002."_qs), lines({"122 002.001 2", "124 002.001.001 3"}));
    EXPECT_EQ(at(120)->join, QString());
    EXPECT_EQ(at(20)->kind, 摘要工作);
    EXPECT_EQ(at(20)->childNum, 1);
    EXPECT_EQ(at(122)->Parent(), at(20));
    EXPECT_EQ(state.CurrentTask, at(20));
}

// Relations among the document's works follow their new ids; one naming a work the document lacks would name a work of this plan: it is dropped and the user told.
TEST_F(XmlImport, RelationsFollowTheNewIds)
{
    ScriptedPrompt prompt;
    EXPECT_TRUE(import(documentOf(
        {{7, "001", "", "9;3SS2;"}, {9, "002", "7;", "10FS1;"}, {3, "003", "7SS2;", ""}, {4, "004", "", ""}})));
    EXPECT_EQ(at(122)->join1, u"124;126SS2;"_qs);
    EXPECT_EQ(at(124)->join, u"122;"_qs);
    EXPECT_EQ(at(124)->join1, QString());
    EXPECT_EQ(at(126)->join, u"122SS2;"_qs);
    EXPECT_EQ(at(10)->join, u"60;"_qs);
    EXPECT_EQ(prompt.texts(), QStringList {u"以下工作的关系指向 XML 文档中没有的工作，已删去：\n工作9[文档9]：10"_qs});
}

//! A Microsoft Project file as tj3 writes it.
QString projectFile()
{
    QFile file(QStringLiteral(VARO_INTERCHANGE_DATA "/taskjuggler-site.xml"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A value that does not read is passed over alone, as is a work whose id another has: the rest is imported,
// and all of it told in one warning with the dropped relations.
TEST_F(XmlImport, WhatDoesNotReadIsPassedOverAndTold)
{
    ScriptedPrompt prompt;
    EXPECT_TRUE(import(documentOf({{1, "001"}, {0, "002", "1;99;"}, {1, "003"}})
                           .replace(u"<plantime>2<"_qs, u"<plantime>1e39<"_qs, Qt::CaseSensitive)));
    EXPECT_EQ(below(0).mid(7), QStringList({u"122 004 1"_qs, u"124 005 1"_qs}));
    EXPECT_EQ(at(122)->PlanTime, 1);
    EXPECT_EQ(at(124)->join, u"122;"_qs);
    ASSERT_EQ(prompt.texts().size(), 1);
    const QString told = prompt.texts()[0];
    EXPECT_TRUE(told.startsWith(u"XML 文档中以下内容无效，没有导入：\n第 1 行，元素 plantime 的值“1e39”无效\n"
                                "第 1 行，元素 id 的值“0”无效\n第 1 行，元素 plantime 的值“1e39”无效\n"
                                "第 1 行，元素 plantime 的值“1e39”无效\n"
                                "第 1 行，元素 task 的工作编号 1 与第 1 行的工作重复，这个工作没有读入\n"
                                "以下工作的关系指向 XML 文档中没有的工作，已删去：\n工作"_qs))
        << told.toStdString();
    EXPECT_TRUE(told.endsWith(u"[文档0]：99"_qs)) << told.toStdString();
}

struct Refusal
{
    const char *name;
    QString text;
    QString message; // the start of the message shown
};

void PrintTo(const Refusal &c, std::ostream *out)
{
    *out << c.name;
}

class XmlImportRefusal : public XmlImport, public testing::WithParamInterface<Refusal>
{
};

// The document is read and checked whole before the current work loses its subworks: a refused one changes nothing.
TEST_P(XmlImportRefusal, ChangesNothing)
{
    const Refusal &c = GetParam();
    for (const int32_t current : {20, 0}) {
        state.CurrentTask = current ? at(current) : nullptr;
        const QStringList before = picture();
        const int32_t maxId = state.Project->taskMaxID;
        ScriptedPrompt prompt;

        EXPECT_FALSE(import(c.text));

        ASSERT_EQ(prompt.shown().size(), 1);
        EXPECT_TRUE(prompt.shown()[0].text.startsWith(c.message)) << prompt.shown()[0].text.toStdString();
        EXPECT_EQ(picture(), before);
        EXPECT_EQ(state.Project->taskMaxID, maxId);
        EXPECT_EQ(planGID, QString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlImportRefusal,
    testing::Values(
        Refusal {"NotXml", u"工作 001"_qs, u"XML 文档第 1 行第 1 列有错："_qs},
        Refusal {"NoRoot", u"<?xml version=\"1.0\"?>\n<!-- 空 -->"_qs, u"XML 文档第 2 行"_qs},
        Refusal {"Unfinished", documentOf({{1, "001"}}).chopped(7), u"XML 文档第 1 行"_qs},
        // A document of another kind does not cut the current work's subworks.
        Refusal {"AProjectFile", projectFile(), u"XML 文档不是进度计划文档：根元素是 Project，不是 root。没有导入。"_qs},
        Refusal {"NoTasks", u"<root><restdays/></root>"_qs, u"XML 文档不是进度计划文档：根元素 root 中没有 tasks。"_qs},
        Refusal {"OneCodeTwice", documentOf({{1, "001"}, {2, "001"}}),
                 u"XML 文档中有两个工作的编码都是 001，没有导入。"_qs},
        Refusal {"NoCode", documentOf({{1, ""}}), u"XML 文档中工作 1 的编码“”不能使用，没有导入。"_qs},
        Refusal {"ACodeUnderNoWork", documentOf({{1, "001"}, {2, "002.001"}}),
                 u"XML 文档中工作 2 的编码 002.001 不在任何工作之下，没有导入。"_qs},
        // A document without works would leave the current work without its subworks.
        Refusal {"NoWorks", u"<root name=\"空计划\" startdate=\"2027-03-01\"><tasks/></root>"_qs,
                 u"XML 文档中没有工作。没有导入。"_qs},
        // A duration the calendar counts that still runs past 31 December 9999 from where the work starts.
        Refusal {"PastTheLastDate", documentOf({{1, "001"}}).replace(u"<plantime>2<"_qs, u"<plantime>2958000<"_qs),
                 u"进度计划不能计算：工作的时间超出了日期范围（溢出）。没有导入。"_qs}),
    [](const testing::TestParamInfo<Refusal> &info) { return std::string(info.param.name); });

// New ids are 16-bit: ids beyond are refused before anything changes.
TEST_F(XmlImport, NewIdsBeyond16BitsAreRefused)
{
    state.liveDatabase().execute(u"INSERT INTO 工作表 (ID, WBS, BLevel) VALUES (32763, 'cut', 1)"_qs);
    state.CurrentTask = at(20);
    const QStringList before = picture();
    {
        ScriptedPrompt prompt;
        EXPECT_FALSE(import(documentOf({{1, "001"}, {2, "002"}, {3, "003"}})));
        EXPECT_EQ(prompt.texts(), QStringList {u"导入的工作要用到编号 32769，超出了 32767，没有导入。"_qs});
        EXPECT_EQ(picture(), before);
    }
    EXPECT_TRUE(import(documentOf({{1, "001"}, {2, "002"}})));
    EXPECT_EQ(below(20), lines({"32765 002.001 2", "32767 002.002 2"}));
    EXPECT_EQ(state.Project->taskMaxID, 32767);
}

// Top-level numbers go on from the plan's highest code: codes beyond 32 bits leave no number to go on with.
TEST_F(XmlImport, ATopLevelCodeBeyond32BitsIsRefused)
{
    at(120)->WBS = u"4294967296"_qs;
    const QStringList before = picture();
    ScriptedPrompt prompt;
    EXPECT_FALSE(import(documentOf({{1, "001"}})));
    EXPECT_EQ(prompt.texts(), QStringList {u"计划的顶层编码已到 4294967296，没有导入。"_qs});
    EXPECT_EQ(picture(), before);
}

// A cycle the calculation finds in the works taken in puts the plan and the table back.
TEST_F(XmlImport, ACycleThePlanRefusesPutsEverythingBack)
{
    state.CurrentTask = at(20);
    const QStringList before = picture();
    ScriptedPrompt prompt;
    EXPECT_FALSE(import(documentOf({{1, "001", "2;", "2;"}, {2, "002", "1;", "1;"}})));
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].startsWith(u"网络有回路！"_qs)) << prompt.texts()[0].toStdString();
    EXPECT_EQ(picture(), before);
}

} // namespace

} // namespace varo
