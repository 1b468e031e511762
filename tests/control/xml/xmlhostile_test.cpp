// Documents a reader must refuse or take without harm: each refused one
// leaves the document empty with the reason, none crashes or expands.
#include "xml/xmldocument.h"
#include "xml/xmlnodelist.h"

#include "qstringprinter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace varo {

namespace {

// One refused input. The text goes to loadXML, while what only names the case in a failure
// message.
struct Refused
{
    const char *what;
    QString text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Refused. Without it a failing case would be printed as raw bytes.
void PrintTo(const Refused &refused, std::ostream *out)
{
    *out << refused.what;
}

class XmlRefused : public testing::TestWithParam<Refused>
{
};

QString billionLaughs()
{
    QString text = u"<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n"_qs;
    // Each entity is ten references to the one before: lol1 is ten times &lol;, lol2 ten times
    // &lol1;. The single &lol9; in the root therefore stands for 10^9 copies of "lol", some 3 GB
    // of text from under a kilobyte of input.
    for (int i = 1; i <= 9; ++i)
        text += QStringLiteral(" <!ENTITY lol%1 \"%2\">\n").arg(i).arg(QStringLiteral("&lol%1;").arg(i == 1 ? QString() : QString::number(i - 1)).repeated(10));
    return text + u"]>\n<lolz>&lol9;</lolz>"_qs;
}

} // namespace

TEST_P(XmlRefused, LeavesTheDocumentEmptyWithTheReason)
{
    XmlDocument doc;
    // A good document is loaded first, so the checks below show that a refusal clears earlier
    // content and does not merely leave a new document blank.
    ASSERT_TRUE(doc.loadXML(u"<old><kept/></old>"_qs));
    EXPECT_FALSE(doc.loadXML(GetParam().text));
    EXPECT_TRUE(doc.parseError().failed());
    // A line is reported for every case, the empty text included.
    EXPECT_GT(doc.parseError().line, 0);
    EXPECT_TRUE(doc.documentElement().isNull());
    // Counted on the document node itself, so a comment before the missing root, as in "no root",
    // must not stay behind either.
    EXPECT_EQ(doc.node().childNodes().length(), 0);
    EXPECT_EQ(doc.xml(), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, XmlRefused,
    testing::Values(Refused {"not XML", u"task;name;5"_qs}, Refused {"empty", QString()},
                    Refused {"no root", u"<?xml version=\"1.0\"?>\n<!-- nothing -->"_qs},
                    Refused {"unclosed", u"<root><tasks></root>"_qs},
                    Refused {"two roots", u"<a/><b/>"_qs},
                    Refused {"external entity",
                             u"<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n<r>&x;</r>"_qs},
                    Refused {"external DTD", u"<!DOCTYPE r SYSTEM \"http://127.0.0.1:9/r.dtd\"><r/>"_qs},
                    Refused {"billion laughs", billionLaughs()},
                    Refused {"undeclared entity", u"<r>&x;</r>"_qs},
                    // Names Qt's stream reader lets pass and no XML name is.
                    Refused {"a backquote for an attribute name", u"<o `=\"\">"_qs},
                    Refused {"a middle dot starting an attribute name", u"<r ·x=\"1\"/>"_qs}));

// A file is refused as its text is, never with an error escaping the document.
TEST(XmlHostile, AFileWithANameNoXmlNameIsRefused)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"o.xml"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The same text as the backquote case above, here through load. An exception leaving load
    // would fail the test, so the refusal has to arrive as false plus parseError.
    file.write("<o `=\"\">");
    file.close();
    XmlDocument doc;
    EXPECT_FALSE(doc.load(file.fileName()));
    EXPECT_TRUE(doc.parseError().failed());
    EXPECT_EQ(doc.parseError().line, 1);
    EXPECT_TRUE(doc.documentElement().isNull());
}

// Many attributes on one element load, each kept, in time that grows with their number.
TEST(XmlHostile, ManyAttributesLoad)
{
    QString text = u"<r"_qs;
    // Names run from a0 to a49999 without repeats, and one arg call fills both %1, so each value
    // is the number in its name.
    for (int i = 0; i < 50000; ++i)
        text += QStringLiteral(" a%1=\"%1\"").arg(i);
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(text + u"/>"_qs)) << doc.parseError().reason.toStdString();
    EXPECT_EQ(doc.documentElement().getAttribute(u"a49999"_qs), u"49999"_qs);
    // The added a0 repeats the very first attribute. It must still be refused, so speed may not be
    // bought by dropping the check for duplicates.
    EXPECT_FALSE(doc.loadXML(text + u" a0=\"\"/>"_qs));
}

TEST(XmlHostile, CommentsAndInstructionsAmongElementsAreNoChildNodes)
{
    XmlDocument doc;
    // Between the two task elements stand an instruction and a line break, and a comment comes
    // before the first. None of them may be counted, or item(1) below would not be the second
    // task.
    ASSERT_TRUE(doc.loadXML(u"<root><tasks><!-- a --><task><id>1</id></task><?pi data?>\n"
                            "<task><id><!--x-->2</id></task></tasks></root>"_qs));
    const XmlNodeList tasks = doc.node().selectSingleNode(u"//tasks"_qs).childNodes();
    ASSERT_EQ(tasks.length(), 2);
    // The comment inside id adds nothing to its text either.
    EXPECT_EQ(tasks.item(1).selectSingleNode(u"id"_qs).text(), u"2"_qs);
}

TEST(XmlHostile, AHundredMegabyteTextIsTaken)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"big.xml"_qs);
    constexpr qsizetype size = 100 * 1024 * 1024;
    {
        // The enclosing block closes the file, which writes out what QFile still buffers, before
        // load reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<r><name>");
        const QByteArray block(1024 * 1024, 'x');
        // The size is a whole number of 1 MiB blocks, so exactly 100 writes give the length
        // compared at the end.
        for (qsizetype written = 0; written < size; written += block.size())
            file.write(block);
        file.write("</name></r>");
    }
    XmlDocument doc;
    ASSERT_TRUE(doc.load(path)) << doc.parseError().reason.toStdString();
    EXPECT_EQ(doc.documentElement().selectSingleNode(u"name"_qs).text().size(), size);
}

TEST(XmlHostile, LoadTakesLocalFilesOnly)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(u"pipe"_qs);
    // Opening a FIFO for reading blocks until a writer comes, and none does here. A load that
    // opened the path before checking its kind would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Two URLs, a FIFO, a missing file and a folder. Each must give false with a reason, and the
    // file: URL is refused like the http one.
    for (const QString &path : {u"http://127.0.0.1:9/plan.xml"_qs, u"file:///etc/hostname"_qs, fifo,
                                dir.filePath(u"missing.xml"_qs), dir.path()}) {
        XmlDocument doc;
        EXPECT_FALSE(doc.load(path)) << path.toStdString();
        EXPECT_TRUE(doc.parseError().failed()) << path.toStdString();
    }
}

} // namespace varo
