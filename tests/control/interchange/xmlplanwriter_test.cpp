/*
 * Checks what the plan writer puts into an XML document and what it does when it cannot write.
 * SaveWorkInfoToXml is run on a small sample plan in both its modes, returning the text for an
 * empty path and filling a file for a given one, and the result is held against a stored golden
 * document. WriteTaskXML is run on single works, and its elements are looked up through the XML
 * node classes. Where a write fails or a date has no text, a ScriptedPrompt declared before the
 * call holds the messages that the test then compares.
 */
#include "smallplan.h"

#include "interchange/xmlplandocument.h"
#include "xml/xmldocument.h"
#include "xml/xmlnodelist.h"

#include "filesizelimit.h"
#include "qstringprinter.h"
#include "scriptedprompt.h"
#include "vberrortesting.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>


namespace varo {

namespace {

// An unreadable file gives an empty array, not an error, so a wrong data path shows up as a
// mismatch with the written text.
QByteArray goldenBytes()
{
    QFile file(QStringLiteral(VARO_INTERCHANGE_DATA "/smallplan.xml"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The order is the document's own, so comparing two such lists checks the sequence of the elements
// as well as their presence.
QStringList namesOf(const XmlNodeList &nodes)
{
    QStringList names;
    for (const XmlNode node : nodes)
        names.append(node.baseName());
    return names;
}

//! Runs with Qt's default locale set to \a locale (one that writes "," in numbers, say), then puts it back.
class DefaultLocale
{
public:
    explicit DefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    // The C locale is set, not the one found at construction, so the tests rely on C being the
    // default before and after.
    ~DefaultLocale() { QLocale::setDefault(QLocale::c()); }
    DefaultLocale(const DefaultLocale &) = delete;
    DefaultLocale &operator=(const DefaultLocale &) = delete;
};

// The locale parameter comes from the instantiation below. The plan is built anew for each locale,
// before the test body changes the default.
class XmlPlanDocument : public testing::TestWithParam<QLocale>
{
protected:
    SmallPlan plan;
};

} // namespace

TEST_P(XmlPlanDocument, EqualsTheGoldenDocumentInAnyLocale)
{
    const DefaultLocale locale(GetParam());
    EXPECT_EQ(SaveWorkInfoToXml(plan.content(), QString()), QString::fromUtf8(goldenBytes()));
}

// The locale's name, such as de_DE, becomes the suffix of the test's name, so a failure shows at
// once which locale broke the text. German writes a decimal comma, which must not reach the
// document.
INSTANTIATE_TEST_SUITE_P(Locales, XmlPlanDocument,
                         testing::Values(QLocale::c(), QLocale(QLocale::German, QLocale::Germany),
                                         QLocale(QLocale::Chinese, QLocale::China)),
                         [](const testing::TestParamInfo<QLocale> &info) { return info.param.name().toStdString(); });

TEST(XmlPlanDocumentFile, HoldsTheDocumentsTextAndTheResultIsEmpty)
{
    const SmallPlan plan;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.xml"));
    EXPECT_EQ(SaveWorkInfoToXml(plan.content(), path), QString());
    EXPECT_EQ(fileBytes(path), goldenBytes());
}

// A write that fails is told to the user in words naming the file, not the system's; the old file stays and
// nothing is left beside it.
TEST(XmlPlanDocumentFile, AFailedWriteIsReportedAndLeavesTheOldFile)
{
    const SmallPlan plan;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.xml"));
    {
        // The inner block closes the file before the plan is written over it, so the old text is
        // on disk by then.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("<old/>\n");
    }
    ScriptedPrompt prompt;
    const QString missing = dir.filePath(QStringLiteral("missing/plan.xml"));
    // Each case is a target and the whole message expected for it: an existing file that hits the
    // size limit, then a path whose folder does not exist.
    const std::pair<QString, QString> cases[] = {
        {path, path + QStringLiteral(" 写入失败，没有保存。\n磁盘空间不足，不能写入 ") + path},
        {missing, missing + QStringLiteral(" 所在的文件夹不能写入新文件，没有保存。\n找不到 ") + missing},
    };
    for (const auto &[target, told] : cases) {
        // Messages pile up over the cases, so the count before the call is also the index of the
        // one message this call may add.
        const qsizetype seen = prompt.shown().size();
        {
            // The limit lives only in this block, so it is gone before the checks below run. It
            // must stay smaller than the document, or the first case would succeed.
            FileSizeLimit full(100);
            // The result is empty here just as after a successful write to a file, so a caller
            // cannot tell failure by it; the prompt is what tells.
            EXPECT_EQ(SaveWorkInfoToXml(plan.content(), target), QString());
        }
        ASSERT_EQ(prompt.shown().size(), seen + 1);
        EXPECT_EQ(prompt.shown().at(seen).text, told);
        EXPECT_EQ(prompt.shown().at(seen).icon, Prompt::Critical);
    }
    EXPECT_EQ(fileBytes(path), QByteArray("<old/>\n"));
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot would
    // also fail this.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("plan.xml")});
}

// WriteTaskXML puts the same elements into a document as the whole document holds.
TEST(XmlPlanDocumentTasks, WriteTaskXmlAppendsTheOutlineFlat)
{
    const SmallPlan plan;
    XmlDocument doc;
    XmlNode tasks = doc.node().appendChild(doc.createElement(QStringLiteral("tasks")));
    WriteTaskXML(plan.content(), plan.work(10), doc, tasks);

    XmlDocument whole;
    ASSERT_TRUE(whole.loadXML(QString::fromUtf8(goldenBytes())));
    const XmlNodeList expected = whole.node().selectSingleNode(QStringLiteral("//tasks")).childNodes();
    const XmlNodeList written = tasks.childNodes();
    // The work given and the works below it make three sibling elements, which must match the
    // first three tasks of the golden document, index by index.
    ASSERT_EQ(written.length(), 3);
    for (int32_t i = 0; i < written.length(); ++i) {
        EXPECT_EQ(namesOf(written.item(i).childNodes()), namesOf(expected.item(i).childNodes()));
        EXPECT_EQ(written.item(i).text(), expected.item(i).text());
    }
}

// A work whose date has no text cuts its top-level work's outline there, and only that: the work's element ends
// before the date, the later subworks of the outline are left out, the next top-level work is written, and the
// user is told what was left out. WriteTaskXML, which writes one outline, raises and appends nothing.
TEST(XmlPlanDocumentTasks, AWorkWithADateOutOfRangeCutsItsOutline)
{
    SmallPlan plan;
    // Day serials end at 2958465, which is 9999-12-31, so 1e9 has no date text.
    plan.work(20).forceTime = 1e9;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.xml"));
    ScriptedPrompt prompt;
    // Saving to text and then to a file reports the same loss twice, which is why two equal
    // messages are expected below.
    const QString text = SaveWorkInfoToXml(plan.content(), QString());
    EXPECT_EQ(SaveWorkInfoToXml(plan.content(), path), QString());
    EXPECT_EQ(QString::fromUtf8(fileBytes(path)), text);
    ASSERT_EQ(prompt.texts().size(), 2);
    EXPECT_EQ(prompt.texts()[0], prompt.texts()[1]);
    EXPECT_TRUE(prompt.texts()[0].startsWith(u"XML 文档中以下内容没有写入：\n工作20[土方]的 forcetime 日期超出范围："_qs))
        << prompt.texts()[0].toStdString();
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::Warning);

    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(text));
    const XmlNodeList tasks = doc.node().selectSingleNode(QStringLiteral("//tasks")).childNodes();
    QStringList written;
    // Each entry is a work's id and the name of its last child, which shows where its element
    // ends. Work 20 stops at flowno, just before the bad forcetime, while 10 and 40000 run through
    // to enddate.
    for (const XmlNode task : tasks)
        written << task.selectSingleNode(QStringLiteral("id")).text() + u' ' + task.childNodes().item(task.childNodes().length() - 1).baseName();
    EXPECT_EQ(written, QStringList({u"10 enddate"_qs, u"20 flowno"_qs, u"40000 enddate"_qs}));

    XmlDocument one;
    XmlNode root = one.node().appendChild(one.createElement(QStringLiteral("tasks")));
    EXPECT_EQ(errorNumberOf([&] { WriteTaskXML(plan.content(), plan.work(10), one, root); }), VbError::Overflow);
    EXPECT_EQ(root.childNodes().length(), 0);
}

// Only the zero day means an actual date was never set; any other day of 1899 is a date.
TEST(XmlPlanDocumentTasks, OnlyTheZeroDayIsAnUnsetActualDate)
{
    // The whole part of a serial counts days from 1899-12-30 and the fraction is the time of day,
    // added forwards even for negative serials: -1.25 is 1899-12-29 plus a quarter day, so 06:00.
    // In 0.5 the day is zero, so it counts as unset and its noon is dropped.
    const std::pair<double, QString> cases[] = {
        {0, u"0:00:00"_qs}, {0.5, u"0:00:00"_qs}, {-212, u"1899-06-01"_qs}, {-1.25, u"1899-12-29T06:00:00"_qs},
        {45356.5, u"2024-03-05T12:00:00"_qs},
    };
    SmallPlan plan;
    for (const auto &[serial, text] : cases) {
        plan.work(40000).factE = serial;
        XmlDocument doc;
        XmlNode tasks = doc.node().appendChild(doc.createElement(QStringLiteral("tasks")));
        WriteTaskXML(plan.content(), plan.work(40000), doc, tasks);
        EXPECT_EQ(tasks.selectSingleNode(QStringLiteral("task")).selectSingleNode(QStringLiteral("facte")).text(), text)
            << serial;
    }
}

TEST(XmlPlanDocumentTasks, AnEmptyPlanHasItsTwelveSections)
{
    const CProject project;
    const CCalendar calendar;
    const CTasks works;
    const CHDT barChart;
    const CDWLT network;
    XmlDocument doc;
    // Loading the text first shows that even an empty plan gives well-formed XML. The names are
    // then compared in order, so moving a section breaks this test.
    ASSERT_TRUE(doc.loadXML(SaveWorkInfoToXml({project, calendar, works, barChart, network, {}, {}}, QString())));
    EXPECT_EQ(namesOf(doc.documentElement().childNodes()),
              QStringList({u"restdays"_qs, u"restweeklydays"_qs, u"HdtOptions"_qs, u"HdtStyle"_qs, u"BarStyle"_qs,
                           u"TxtStyle"_qs, u"RulerStyle"_qs, u"tasks"_qs, u"HDT_txts"_qs, u"DWLT_txts"_qs,
                           u"DWLT_Nodes"_qs, u"DWLT_dFws"_qs}));
    EXPECT_EQ(doc.node().selectSingleNode(u"//tasks"_qs).childNodes().length(), 0);
}

} // namespace varo
