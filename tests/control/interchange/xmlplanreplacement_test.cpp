#include "planreplacement.h"

#include "generatedplan.h"

#include "interchange/xmlplanreplacement.h"
#include "xml/xmlelementstream.h"

#include "base/vberror.h"
#include "db/database.h"
#include "qstringprinter.h"
#include "store/planfiles.h"
#include "store/workrecords.h"
#include "failingcommit.h"
#include "scriptedprompt.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace varo {

namespace {

QString golden()
{
    QFile file(QStringLiteral(VARO_INTERCHANGE_DATA "/smallplan.xml"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

//! A document of \a tasks (task elements) with nothing else.
QString tasksDocument(const QString &tasks)
{
    return QStringLiteral("<root name=\"p\" startdate=\"2024-03-04\"><tasks>") + tasks
        + QStringLiteral("</tasks></root>");
}

QString task(int id, const QString &wbs, const QString &more = {})
{
    return QStringLiteral("<task><id>%1</id><wbs>%2</wbs><blevel>%3</blevel>%4</task>")
        .arg(id)
        .arg(wbs)
        .arg(wbs.count(u'.') + 1)
        .arg(more);
}

//! Every member the document carries, with a value of its own in each work; times the calculation gives.
void fillEveryMember(CTask &w)
{
    const int32_t id = w.Id;
    w.PlanTime = float(id % 7 + 1);
    if (const CTaskPtr previous = w.PreviousTask(); previous && previous->childTasks->Count() == 0) {
        QString type = QStringLiteral("SS");
        previous->addJoin1(QString::number(id), type, 1);
        w.addJoin(QString::number(previous->Id), type, 1);
    }
    w.Break = id % 3 == 0;
    w.MinSpace = float(id) / 4;
    w.rationCount = float(id % 1000) / 8;
    w.shortTime = 0.5f;
    w.template_ = QStringLiteral("T%1").arg(id);
    w.Unit = QStringLiteral("m3");
    w.wkerRate = QStringLiteral("<&>");
    w.adjustE = -1.25f;
    w.adjustS = 2.5f;
    w.adjustTime = 3;
    w.BreakInfo = QStringLiteral("雨 %1").arg(id);
    w.ContractID = QStringLiteral("0%1").arg(id);
    w.Cx2 = -id;
    w.Cy2 = id * 3;
    w.drawY = id * 1000;
    w.drawNum = id % 2 ? -1 : 0;
    w.factS = 45356.5 + id % 10;
    w.factE = id % 4 ? 0 : 45360.75;
    w.FlowInfo = QStringLiteral("F");
    w.FlowNo = id;
    w.forceTime1 = 45355 + id % 30;
    w.forceTime = 45400.25;
    w.layerInfo = QStringLiteral("L");
    w.LayerID = id % 5;
    w.Ns = id * 2;
    w.Ne = id * 2 + 1;
    w.MaxWker = 12;
    w.wkerNum = id;
    w.percent1 = float(id % 100);
    w.percent2 = 12.5f;
    w.power = int16_t(id % 9);
    w.remark = QStringLiteral("备注\n%1").arg(id);
    w.Space = QStringLiteral("A区");
    w.wkAmount = 1.5e7f;
    w.wkTime = 0.0001f;
    w.waitTime1 = 1e-5f;
    w.waitTime2 = -2;
    w.PaintTES = 1.25f;
    w.PaintTLS = 2.75f;
    w.Dept = QStringLiteral("施工队");
    w.Wdirt = QStringLiteral("东");
    w.Qaim = QStringLiteral("合格");
    w.NameOffset = {id, -id, 3, 4};
    w.readOnly = id % 20 == 0;
}

//! Network and notes of their own in \a control, beside its works.
void addNotesAndNetwork(ControlState &state, int tag)
{
    state.Calendar->AddRestDay(45360 + tag);
    state.Calendar->SetWeeklyRest(int16_t(tag % 14), true);
    state.printSet->mHDT->DTXTS->Add(QStringLiteral("说明 %1").arg(tag), 45360.5f, 12.5f, 100, 40, 0xFFFFFF,
                                     QStringLiteral("宋体"), 9, NoteStyle {0, false, true});
    state.printSet->mDWLT->DTXTS->Add(QStringLiteral("网络 %1").arg(tag), 3.5f, 2, 80, 20, 255,
                                      QStringLiteral("黑体"), 12);
    auto node = std::make_shared<CNode>();
    node->n = 70000 + tag;
    node->Nx = 2.5f;
    node->Text = QStringLiteral("1");
    QString key;
    state.dNodes->AddEx(node, key);
    auto dummy = std::make_shared<CFwork>();
    dummy->Id = tag;
    dummy->S = 70000 + tag;
    dummy->c = 0x808080;
    key.clear();
    state.dFws->AddEx(dummy, key);
}

} // namespace

// Written and read back, a generated plan comes back member for member, with its calendar, notes and network.
TEST(XmlPlanReplacement, AGeneratedPlanComesBackWhole)
{
    PlanControl written;
    const CTasksPtr plan = generatedPlan(10000, {}, fillEveryMember);
    for (const CTaskPtr &work : *plan)
        written.state.Tasks->Add(work);
    written.state.Project->StartDate = 45355;
    addNotesAndNetwork(written.state, 3);
    written.state.changes().markAll();
    ASSERT_TRUE(written.state.CalcKeyPath(true));

    PlanControl read;
    addNotesAndNetwork(read.state, 5);
    read.replace(written.document());
    PlanPicture expected = PlanPicture::of(written.state);
    PlanPicture got = PlanPicture::of(read.state);
    // The calculation of the plan written left the drawing times it moved for the next save to write.
    expected.worksTable.clear();
    got.worksTable.clear();
    EXPECT_EQ(got.works.size(), 10000);
    EXPECT_TRUE(got == expected) << firstDifference(got, expected).toStdString();
    EXPECT_GE(read.state.Project->taskMaxID, 100000);
}

// The works rows are written as the works are read and again where they then change: whatever
// the document, each row ends as a save of its work writes it.
TEST(XmlPlanReplacement, TheWorksTableHoldsEachWorkAsItStands)
{
    const auto documentOf = [](bool calculated) {
        PlanControl written;
        const CTasksPtr plan = generatedPlan(2000);
        for (const CTaskPtr &work : *plan)
            written.state.Tasks->Add(work);
        written.state.Project->StartDate = 45355;
        written.state.changes().markAll();
        if (calculated) {
            EXPECT_TRUE(written.state.CalcKeyPath(true));
        }
        return written.document();
    };
    const QString odd = task(20, u"005"_qs) + task(21, u"005.001"_qs, u"<childnum>7</childnum>"_qs)
        + QStringLiteral("<task><wbs>002</wbs><blevel>1</blevel></task>") + task(30, u"cut001"_qs);
    const QString loop = task(40, u"006"_qs, u"<join>41;</join><join1>41;</join1>"_qs)
        + task(41, u"007"_qs, u"<join>40;</join><join1>40;</join1>"_qs);
    // A calculated plan of 20 blocks of 100 works, 001 to 020, with odd works the calculation does not
    // change: the last block renumbered, or a wrong count of children and a work without an id beside a loop.
    const QString calculated = documentOf(true);
    QString renamed = calculated;
    renamed.replace(QStringLiteral("<wbs>020"), QStringLiteral("<wbs>025"));
    QString looped = calculated;
    const QString leaf = QStringLiteral("<childnum>0</childnum>");
    looped.replace(looped.indexOf(leaf), leaf.size(), QStringLiteral("<childnum>7</childnum>"));
    looped.replace(QStringLiteral("</tasks>"),
                   QStringLiteral("<task><wbs>021</wbs><blevel>1</blevel></task>")
                       + task(900040, u"998"_qs, u"<join>900041;</join><join1>900041;</join1>"_qs)
                       + task(900041, u"999"_qs, u"<join>900040;</join><join1>900040;</join1>"_qs)
                       + QStringLiteral("</tasks>"));
    const struct
    {
        const char *name;
        QString text;
        bool calculated;
    } cases[] = {
        {"a calculated plan", calculated, true},
        {"a plan not calculated", documentOf(false), true},
        {"a calculated plan whose last block is renumbered", renamed, true},
        {"a calculated plan with a loop, a wrong count of children and a work without an id", looped, false},
        {"works without ids, codes renumbered, a wrong count of children, a cut work", tasksDocument(odd), true},
        {"the same with a loop the calculation refuses", tasksDocument(odd + loop), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PlanControl control;
        ScriptedPrompt prompt;
        control.replace(c.text);
        EXPECT_EQ(prompt.texts().isEmpty(), c.calculated);
        const QStringList read = PlanPicture::of(control.state).worksTable;
        Database &working = control.state.liveDatabase();
        Transaction transaction(working);
        working.execute(QStringLiteral("DELETE FROM 工作表"));
        for (const CTaskPtr &work : *control.state.Tasks)
            AppendTaskRecord(control.state.worksCursor(), *work);
        transaction.commit();
        const QStringList saved = PlanPicture::of(control.state).worksTable;
        EXPECT_EQ(read.size(), control.state.Tasks->Count());
        EXPECT_EQ(read, saved);
    }
}

TEST(XmlPlanReplacement, TheSamplePlanComesBackWhole)
{
    PlanControl written;
    QString path = QStringLiteral(VARO_SAMPLE_PLAN);
    ASSERT_TRUE(OpenFile(written.state, path));
    PlanControl read;
    read.replace(written.document());
    const PlanPicture expected = PlanPicture::of(written.state);
    const PlanPicture got = PlanPicture::of(read.state);
    EXPECT_GT(got.works.size(), 200);
    EXPECT_TRUE(got.works == expected.works) << firstDifference(got, expected).toStdString();
    EXPECT_EQ(got.calendar, expected.calendar);
    EXPECT_EQ(got.network, expected.network);
}

// Nothing of the plan before stays beside the document's: rest days, weekly flags, notes, nodes, dummy works.
TEST(XmlPlanReplacement, ReplacesThePlanWhole)
{
    PlanControl fresh;
    fresh.replace(golden());
    PlanControl used;
    used.state.Tasks->Add(CTask::create())->Id = 5;
    addNotesAndNetwork(used.state, 7);
    used.replace(golden());
    const PlanPicture expected = PlanPicture::of(fresh.state);
    const PlanPicture got = PlanPicture::of(used.state);
    EXPECT_TRUE(got == expected) << firstDifference(got, expected).toStdString();
    EXPECT_EQ(got.notes.size(), 3) << "the document's one note and the two ends of the lists";
}

// A document refused leaves the plan, its works table and its file as they were, whatever is wrong with it.
// A document that does not read, or is of another kind (a Microsoft Project file as tj3 writes it), is refused whole.
TEST(XmlPlanReplacement, AHostileOrForeignDocumentIsRefusedAndThePlanKept)
{
    PlanControl control;
    const QString path = control.dir.filePath(QStringLiteral("plan.npl"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VARO_SAMPLE_PLAN), path));
    QString opened = path;
    ASSERT_TRUE(OpenFile(control.state, opened));
    const QByteArray file = fileBytes(path);
    const PlanPicture before = PlanPicture::of(control.state);
    const int32_t maxId = control.state.Project->taskMaxID;

    const QString laughs = QStringLiteral(
        "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 "
        "\"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\"><!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;\">]>"
        "<root><tasks><task><name>&lol3;</name></task></tasks></root>");
    const struct
    {
        const char *name;
        QString text;
        QString reason; // a part of the refusal's text
    } refused[] = {
        {"not XML", QStringLiteral("hello, plan"), QStringLiteral("第 1 行")},
        {"no root", QStringLiteral("<?xml version=\"1.0\"?>\n<!-- nothing -->"), QStringLiteral("没有根元素")},
        {"external entity",
         QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><root>&x;</root>"),
         QStringLiteral("DOCTYPE")},
        {"billion laughs", laughs, QStringLiteral("DOCTYPE")},
        {"an unclosed element", tasksDocument(task(10, u"001"_qs)).chopped(7), QStringLiteral("有错")},
        {"a Microsoft Project file", QString::fromUtf8(fileBytes(QStringLiteral(VARO_INTERCHANGE_DATA "/taskjuggler-site.xml"))),
         QStringLiteral("不是进度计划文档：根元素是 Project")},
        {"a plan's tasks below another root", QStringLiteral("<plan><root><tasks>") + task(10, u"001"_qs)
                                                  + QStringLiteral("</tasks></root></plan>"),
         QStringLiteral("根元素是 plan")},
        {"a root without tasks", QStringLiteral("<root startdate=\"2024-03-04\"><restdays/></root>"),
         QStringLiteral("根元素 root 中没有 tasks")},
        {"tasks deeper than the root's", QStringLiteral("<root><x><tasks>") + task(10, u"001"_qs)
                                             + QStringLiteral("</tasks></x></root>"),
         QStringLiteral("根元素 root 中没有 tasks")},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        try {
            control.replace(c.text);
            ADD_FAILURE() << "taken";
        } catch (const VbError &error) {
            EXPECT_EQ(error.number(), VbError::InvalidArgument);
            EXPECT_TRUE(error.description().contains(c.reason)) << error.description().toStdString();
        }
        const PlanPicture after = PlanPicture::of(control.state);
        EXPECT_TRUE(after == before) << firstDifference(after, before).toStdString();
        EXPECT_EQ(control.state.Project->taskMaxID, maxId);
        EXPECT_EQ(fileBytes(path), file);
    }
}

// A replacement that fails after the calculation tells only the failure, not the warnings of the plan refused.
TEST(XmlPlanReplacement, AReplacementThatFailsLateTellsNothingOfThePlanRefused)
{
    PlanControl control;
    // A forced finish missed: the calculation warns of it.
    const QString document = tasksDocument(
        task(10, u"001"_qs,
             u"<plantime>5</plantime><forcetype>2</forcetype><forcetime>2024-03-05</forcetime>"_qs));
    // Every row written into the works table leaves a reference to nothing, which fails the commit after the calculation.
    Database &working = control.state.liveDatabase();
    failCommitsWritingWorks(working);
    {
        ScriptedPrompt prompt;
        EXPECT_THROW(control.replace(document), VbError);
        EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'\n').toStdString();
    }
    // Taken, the plan's warning is told.
    working.execute(QStringLiteral("DROP TRIGGER refuse"));
    ScriptedPrompt prompt;
    control.replace(document);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].contains(QStringLiteral("不满足强制约束时间"))) << prompt.texts()[0].toStdString();
}

// A document whose plan runs past 31 December 9999, each value in range, is refused before anything changes.
TEST(XmlPlanReplacement, APlanRunningPastTheLastDateIsRefusedAndThePlanKept)
{
    PlanControl control;
    control.replace(tasksDocument(task(10, u"001"_qs, u"<plantime>5</plantime>"_qs)));
    const PlanPicture before = PlanPicture::of(control.state);
    QString document = tasksDocument(task(10, u"001"_qs, u"<plantime>100</plantime>"_qs));
    document.replace(u"2024-03-04"_qs, u"9999-12-01"_qs);
    ScriptedPrompt prompt;
    try {
        control.replace(document);
        ADD_FAILURE() << "taken";
    } catch (const VbError &error) {
        EXPECT_EQ(error.description(), u"进度计划不能计算：工作的时间超出了日期范围（溢出）。"_qs);
    }
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'\n').toStdString();
    const PlanPicture after = PlanPicture::of(control.state);
    EXPECT_TRUE(after == before) << firstDifference(after, before).toStdString();
}

// A value that does not read, that the plan cannot hold, or that is longer than its column keeps, is passed
// over alone and told with its element and line: the work keeps the member as it was, a note, node or dummy
// work holding it is not added, and of two works with one id the first is read.
TEST(XmlPlanReplacement, WhatDoesNotReadIsPassedOverAndTold)
{
    PlanControl control;
    control.state.Project->Name = u"前"_qs;
    const QString text = QStringLiteral(
                             "<root name=\"%1\" startdate=\"tomorrow\">\n"
                             "<restdays><restday>2024-05-01</restday>\n<restday>someday</restday><restday>1850-01-01</restday></restdays>\n"
                             "<tasks>\n")
                             .arg(QString(101, u'名'))
        + task(10, u"001"_qs, u"<name>甲</name><plantime>1e39</plantime>"_qs) + u'\n'
        + task(10, u"002"_qs, u"<name>乙</name>"_qs) + u'\n'
        + task(-4, u"003"_qs, u"<name>丙</name>"_qs) + u'\n'
        + task(30, u"004"_qs, QStringLiteral("<name>%1</name><unit>%2</unit><percent1>-50</percent1>").arg(QString(181, u'长'), QString(31, u'u')))
        + QStringLiteral("\n</tasks>\n<HDT_txts><txt><mText>好</mText><Mcolor>red</Mcolor></txt>\n"
                         "<txt><mText>留</mText></txt></HDT_txts>\n"
                         "<DWLT_Nodes><node><n>1</n><Text>123456</Text></node>\n<node><n>2</n></node></DWLT_Nodes>\n</root>");
    XmlElementStream in(text);
    const XmlPlanRead read = ReplacePlanFromXml(control.state, control.state, in, false);
    EXPECT_EQ(read.skipped,
              QStringList({u"第 1 行，元素 root 的属性 name 的值长于 100 个字"_qs,
                           u"第 1 行，元素 root 的属性 startdate 的值“tomorrow”无效"_qs,
                           u"第 3 行，元素 restday 的值“someday”无效"_qs,
                           u"第 3 行，元素 restday 的值“1850-01-01”不在 1900-01-07 到 9999-12-31 之间"_qs,
                           u"第 5 行，元素 plantime 的值“1e39”无效"_qs,
                           u"第 6 行，元素 task 的工作编号 10 与第 5 行的工作重复，这个工作没有读入"_qs,
                           u"第 7 行，元素 id 的值“-4”无效"_qs,
                           u"第 8 行，元素 name 的值长于 180 个字"_qs,
                           u"第 8 行，元素 unit 的值长于 30 个字"_qs,
                           u"第 8 行，元素 percent1 的值“-50”不在 0 到 100 之间"_qs,
                           u"第 10 行，元素 Mcolor 的值“red”无效"_qs,
                           u"第 10 行，元素 txt 没有读入"_qs,
                           u"第 12 行，元素 Text 的值长于 5 个字"_qs,
                           u"第 12 行，元素 node 没有读入"_qs}));
    EXPECT_EQ(control.state.Project->Name, u"前"_qs);
    EXPECT_EQ(control.state.Calendar->RestDays().count(), 1);
    QStringList works;
    for (const CTaskPtr &work : *control.state.Tasks)
        works << QStringLiteral("%1 %2 %3 %4").arg(work->Id).arg(work->Name).arg(work->PlanTime).arg(work->Unit);
    EXPECT_EQ(works, QStringList({u"10 甲 1 "_qs, u"40 丙 1 "_qs, u"30 temp 1 "_qs}));
    ASSERT_EQ(control.state.printSet->mHDT->DTXTS->Count(), 1);
    EXPECT_EQ(control.state.printSet->mHDT->DTXTS->Item(1)->mText, u"留"_qs);
    EXPECT_EQ(control.state.dNodes->Count(), 1);
}

// What the XML layer passes over, and what the calculation takes as it is, replaces the plan.
TEST(XmlPlanReplacement, CommentsInstructionsAndUnknownRelationsAreTaken)
{
    PlanControl plain;
    plain.replace(tasksDocument(task(10, u"001"_qs) + task(20, u"002"_qs, u"<join>10;999;</join>"_qs)));
    PlanControl commented;
    commented.replace(tasksDocument(QStringLiteral("<!-- c --><?pi x?>") + task(10, u"001"_qs)
                                    + QStringLiteral("<?pi y?><!-- d -->")
                                    + task(20, u"002"_qs, u"<!-- e --><join>10;999;</join>"_qs)));
    EXPECT_EQ(PlanPicture::of(commented.state), PlanPicture::of(plain.state));
    ASSERT_EQ(plain.state.Tasks->Count(), 2);
    EXPECT_EQ(QString(plain.state.Tasks->Item(u"20"_qs)->join), QStringLiteral("10;999;"));
}

// A text of 100 MB where nothing is read from it is passed over as it streams by.
TEST(XmlPlanReplacement, AHugeTextNodeIsPassedOver)
{
    PlanControl control;
    const QString path = control.dir.filePath(QStringLiteral("huge.xml"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<root><junk>");
        const QByteArray chunk(1024 * 1024, 'x');
        for (int i = 0; i < 100; ++i)
            file.write(chunk);
        file.write("</junk><tasks>");
        file.write(task(10, u"001"_qs).toUtf8());
        file.write("</tasks></root>");
    }
    const auto in = XmlElementStream::ofFile(path);
    control.replace(*in);
    EXPECT_EQ(control.state.Tasks->Count(), 1);
}

TEST(XmlPlanReplacement, IdsAreTheDocumentsAndTheCeilingCoversThem)
{
    PlanControl control;
    // The work without an id gets one above every id the document gives, even one given after it.
    control.replace(tasksDocument(QStringLiteral("<task><wbs>003</wbs></task>") + task(40000, u"001"_qs)
                                  + task(10, u"002"_qs)));
    ASSERT_EQ(control.state.Tasks->Count(), 3);
    EXPECT_TRUE(control.state.Tasks->Item(u"40000"_qs));
    EXPECT_TRUE(control.state.Tasks->Item(u"40010"_qs));
    EXPECT_GE(control.state.Project->taskMaxID, 40010);
}

// The top level is numbered again in code order, subtrees with it; the work list keeps the document's order.
TEST(XmlPlanReplacement, TopLevelCodesAreNumberedAgain)
{
    PlanControl control;
    control.replace(tasksDocument(task(10, u"005"_qs) + task(20, u"005.001"_qs) + task(30, u"002"_qs)));
    QStringList codes;
    for (const CTaskPtr &work : *control.state.Tasks)
        codes << work->WBS;
    EXPECT_EQ(codes, QStringList({u"002"_qs, u"002.001"_qs, u"001"_qs}));
    EXPECT_EQ(control.state.Tasks->Item(u"30"_qs)->NextTask(), control.state.Tasks->Item(u"10"_qs));
}

// From the thousandth on, top-level codes have four digits, which come after 999 in the outline, not after 100.
TEST(XmlPlanReplacement, FourDigitTopLevelCodesKeepTheirPlace)
{
    QString tasks;
    for (int k = 1; k <= 1001; ++k)
        tasks += task(k, k < 1000 ? QStringLiteral("%1").arg(k, 3, 10, QLatin1Char('0')) : QString::number(k));
    PlanControl control;
    control.replace(tasksDocument(tasks));
    EXPECT_EQ(control.state.Tasks->Item(u"101"_qs)->WBS, u"101"_qs);
    EXPECT_EQ(control.state.Tasks->Item(u"1000"_qs)->WBS, u"1000"_qs);
    EXPECT_EQ(control.state.Tasks->Item(u"999"_qs)->NextTask(), control.state.Tasks->Item(u"1000"_qs));
}

TEST(XmlPlanReplacement, ContractIdsAreNumberedByPlaceWhenAsked)
{
    PlanControl control;
    const QString text = tasksDocument(task(10, u"001"_qs, u"<contractid/>"_qs)
                                       + task(20, u"002"_qs, u"<contractid>17</contractid>"_qs)
                                       + task(30, u"003"_qs, u"<contractid>0</contractid>"_qs));
    XmlElementStream in(text);
    ReplacePlanFromXml(control.state, control.state, in, true);
    QStringList ids;
    for (const CTaskPtr &work : *control.state.Tasks)
        ids << work->ContractID;
    EXPECT_EQ(ids, QStringList({u"1"_qs, u"17"_qs, u"3"_qs}));
}


/*!
 * A document of \a count tasks, each on a line of its own (task k on line
 * k), coded 0001, 0002, ... in document order; \a more gives a task's further elements and
 * \a idOf its id (0: none), and \a after follows the tasks section.
 */
QString manyTasks(int count, const std::function<QString(int)> &more, const std::function<int(int)> &idOf,
                  const QString &after = {})
{
    QString tasks;
    for (int k = 1; k <= count; ++k) {
        const int id = idOf(k);
        tasks += QStringLiteral("<task>%1<wbs>%2</wbs>%3</task>\n")
                     .arg(id ? QStringLiteral("<id>%1</id>").arg(id) : QString())
                     .arg(k, 4, 10, QLatin1Char('0'))
                     .arg(more(k));
    }
    return QStringLiteral("<root><tasks>") + tasks + QStringLiteral("</tasks>") + after + QStringLiteral("</root>");
}

// Works made apart from the walk through a long document come back in its order, numbered as read in place.
TEST(XmlPlanReplacement, AManyTaskDocumentGivesItsWorksInOrder)
{
    const int count = 1500;
    const std::set<int> unnumbered {5, 700, 1400};
    const auto idOf = [&](int k) { return unnumbered.contains(k) ? 0 : 10 * k; };
    const auto more = [](int k) {
        QString text = k % 2 ? QStringLiteral("<contractid/>") : QStringLiteral("<contractid>C%1</contractid>").arg(k);
        if (k == 3 || k == 1201)
            text += QStringLiteral("<PlanGID>G%1</PlanGID>").arg(k);
        return text;
    };
    PlanControl control;
    XmlElementStream in(manyTasks(count, more, idOf));
    const XmlPlanRead read = ReplacePlanFromXml(control.state, control.state, in, true);

    ASSERT_EQ(control.state.Tasks->Count(), count);
    int k = 0;
    std::vector<int32_t> given;
    for (const CTaskPtr &work : *control.state.Tasks) {
        ++k;
        SCOPED_TRACE(k);
        // The top level numbered again, in the same order.
        EXPECT_EQ(work->WBS, QStringLiteral("%1").arg(k, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(work->ContractID, k % 2 ? QString::number(k) : QStringLiteral("C%1").arg(k));
        if (unnumbered.contains(k))
            given.push_back(work->Id);
        else
            EXPECT_EQ(work->Id, 10 * k);
    }
    // Above every id given, in document order.
    EXPECT_EQ(given, std::vector<int32_t>({15010, 15020, 15030}));
    EXPECT_EQ(read.planGID, QStringLiteral("G1201"));
}

// Every value passed over in a long document is told in its order, whatever part of it was read aside;
// text that is no XML refuses it whole.
TEST(XmlPlanReplacement, EveryValuePassedOverInAManyTaskDocumentIsTold)
{
    const auto badAt = [](std::set<int> tasks) {
        return [tasks](int k) { return tasks.contains(k) ? QStringLiteral("<plantime>x%1</plantime>").arg(k) : QString(); };
    };
    const auto ids = [](int k) { return k; };
    const auto twice = [](int k) { return k == 4 ? 3 : k; };
    const QString badNote = QStringLiteral("<HDT_txts><txt><Mcolor>red</Mcolor></txt></HDT_txts>");
    const QString bad1200 = u"第 1200 行，元素 plantime 的值“x1200”无效"_qs;
    const struct
    {
        const char *name;
        QString text;
        QStringList told;
    } cases[] = {
        {"two bad values apart", manyTasks(1500, badAt({1200, 1400}), ids),
         {bad1200, u"第 1400 行，元素 plantime 的值“x1400”无效"_qs}},
        {"a bad value in the first part", manyTasks(1500, badAt({7, 1400}), ids),
         {u"第 7 行，元素 plantime 的值“x7”无效"_qs, u"第 1400 行，元素 plantime 的值“x1400”无效"_qs}},
        {"a bad value, then a bad note", manyTasks(1500, badAt({1200}), ids, badNote),
         {bad1200, u"第 1501 行，元素 Mcolor 的值“red”无效"_qs, u"第 1501 行，元素 txt 没有读入"_qs}},
        {"a repeated id, then a bad value", manyTasks(1500, badAt({1200}), twice),
         {u"第 4 行，元素 task 的工作编号 3 与第 3 行的工作重复，这个工作没有读入"_qs, bad1200}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PlanControl control;
        XmlElementStream in(c.text);
        EXPECT_EQ(ReplacePlanFromXml(control.state, control.state, in, false).skipped, c.told);
        EXPECT_EQ(control.state.Tasks->Count(), c.told[0].contains(u"重复") ? 1499 : 1500);
    }
    PlanControl control;
    try {
        control.replace(manyTasks(1500, badAt({1200}), ids).chopped(7));
        ADD_FAILURE() << "taken";
    } catch (const VbError &error) {
        EXPECT_TRUE(error.description().contains(u"有错")) << error.description().toStdString();
    }
    EXPECT_EQ(control.state.Tasks->Count(), 0);
}

} // namespace varo
