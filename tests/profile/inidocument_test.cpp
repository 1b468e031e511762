/*
 * Runs IniDocument against real files: the fixture writes text to disk through
 * codepage::fromUnicode, loads it into a document, and reads a saved file back through
 * codepage::toUnicode. Expected results are whole texts with their line endings, so a lost blank,
 * a moved line or a changed terminator shows up. Most tests share Sample and differ in whether
 * they query, edit or remove. An edit reaches the comparison only after save, because read looks
 * at the disk and not at the document.
 */
#include "base/codepage.h"
#include "profile/inidocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace varo {

namespace {

// Comments, a key before any section, blanks around names, quotes, a line
// the format does not know and a second section of the same name.
const char16_t *const Sample = u"; 绘图参数\r\n"
                               u"orphan=1\r\n"
                               u"\r\n"
                               u"[DrawParameter]\r\n"
                               u"  RowHeight = 12 \r\n"
                               u"Xscale=\"1.5\"\r\n"
                               u"; 说明\r\n"
                               u"\r\n"
                               u"[ 进度计划 ]\r\n"
                               u"名称=施工网络图\r\n"
                               u"junk line\r\n"
                               u"[drawparameter]\r\n"
                               u"RowHeight=99\r\n";

// gtest builds a new fixture for each test, so every test has an empty folder of its own and no
// file carries over.
class IniDocumentTest : public ::testing::Test
{
protected:
    QString path(const QString &name = QStringLiteral("sample.ini")) const { return QDir(folder.path()).filePath(name); }

    // ASSERT_TRUE leaves by a bare return, so this helper has to be void. A failed open ends only
    // the helper and marks the test failed; the caller goes on. The file is closed when the object
    // goes out of scope, so the bytes are on disk before a load.
    void write(const QString &text, const QString &name = QStringLiteral("sample.ini")) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(codepage::fromUnicode(text));
    }

    // A file that cannot be opened reads as empty text, which equals none of the expected texts
    // here.
    QString read(const QString &name = QStringLiteral("sample.ini")) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? codepage::toUnicode(file.readAll()) : QString();
    }

    // Uses EXPECT_TRUE because a function that returns a value cannot use ASSERT_TRUE; after a
    // failed load the test still gets the document.
    IniDocument loaded(const QString &text)
    {
        write(text);
        IniDocument document;
        EXPECT_TRUE(document.load(path()));
        return document;
    }

    QTemporaryDir folder;
};

TEST_F(IniDocumentTest, ReadsAsPrivateProfilesDo)
{
    const IniDocument document = loaded(QString::fromUtf16(Sample));
    struct Case
    {
        const char16_t *section;
        const char16_t *key;
        std::optional<QString> value;
    };
    // The comment and the junk line are asked for by their whole text, so a reader that took a
    // line without an equals sign for a key fails here. nullopt keeps a key that is absent apart
    // from one with an empty value.
    const Case cases[] = {
        {u"drawparameter", u"ROWHEIGHT", QStringLiteral("12")}, // case, blanks; the first section wins
        {u"DrawParameter", u"Xscale", QStringLiteral("1.5")},    // quotes dropped
        {u"进度计划", u"名称", QStringLiteral("施工网络图")},
        {u"DrawParameter", u"orphan", std::nullopt}, // before any section
        {u"DrawParameter", u"; 说明", std::nullopt},
        {u"进度计划", u"junk line", std::nullopt},
        {u"Missing", u"RowHeight", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(document.value(QStringView(c.section), QStringView(c.key)), c.value) << QStringView(c.key).toString().toStdString();
}

TEST_F(IniDocumentTest, WritesOnlyWhatChangesAndKeepsEveryOtherLine)
{
    IniDocument document = loaded(QString::fromUtf16(Sample));
    // The line is rebuilt with the key as the file spells it and without blanks: "  RowHeight = 12
    // " becomes "RowHeight=20". The 99 in the second section of that name stays.
    ASSERT_TRUE(document.setValue(QStringLiteral("DRAWPARAMETER"), QStringLiteral("rowheight"), QStringLiteral("20")));
    // A new key goes right after the last key of its section, before the comment and blank line
    // that follow; 工期 likewise lands before the junk line.
    ASSERT_TRUE(document.setValue(QStringLiteral("DrawParameter"), QStringLiteral("MinUnitx"), QStringLiteral("0.5")));
    ASSERT_TRUE(document.setValue(QStringLiteral("进度计划"), QStringLiteral("工期"), QStringLiteral("120 天")));
    // An unknown section is added at the end of the file with its own header.
    ASSERT_TRUE(document.setValue(QStringLiteral("新节"), QStringLiteral("键"), QStringLiteral("值")));
    ASSERT_TRUE(document.save(path()));

    EXPECT_EQ(read(), QStringLiteral("; 绘图参数\r\n"
                                     "orphan=1\r\n"
                                     "\r\n"
                                     "[DrawParameter]\r\n"
                                     "RowHeight=20\r\n"
                                     "Xscale=\"1.5\"\r\n"
                                     "MinUnitx=0.5\r\n"
                                     "; 说明\r\n"
                                     "\r\n"
                                     "[ 进度计划 ]\r\n"
                                     "名称=施工网络图\r\n"
                                     "工期=120 天\r\n"
                                     "junk line\r\n"
                                     "[drawparameter]\r\n"
                                     "RowHeight=99\r\n"
                                     "[新节]\r\n"
                                     "键=值\r\n"));
    IniDocument again;
    ASSERT_TRUE(again.load(path()));
    EXPECT_EQ(again.value(u"新节", u"键"), QStringLiteral("值"));
    EXPECT_EQ(again.value(u"进度计划", u"工期"), QStringLiteral("120 天"));
}

TEST_F(IniDocumentTest, NewLinesFollowTheFilesLineEnding)
{
    struct Case
    {
        const char16_t *before;
        const char16_t *after;
    };
    // An empty file has no ending to copy and gets CR LF. In the last row the final line has no
    // terminator, so one is added before the new header; otherwise the two would run together as
    // "k=1[b]".
    const Case cases[] = {
        {u"", u"[b]\r\nx=2\r\n"},
        {u"[a]\nk=1\n", u"[a]\nk=1\n[b]\nx=2\n"},
        {u"[a]\nk=1", u"[a]\nk=1\n[b]\nx=2\n"},
    };
    for (const Case &c : cases) {
        IniDocument document = loaded(QString::fromUtf16(c.before));
        ASSERT_TRUE(document.setValue(QStringLiteral("b"), QStringLiteral("x"), QStringLiteral("2")));
        ASSERT_TRUE(document.save(path()));
        EXPECT_EQ(read(), QString::fromUtf16(c.after));
    }
}

TEST_F(IniDocumentTest, RefusesNamesAndValuesThatWouldBreakTheLines)
{
    struct Case
    {
        const char16_t *section;
        const char16_t *key;
        const char16_t *value;
    };
    // Each row would change its meaning once written. The first value would become three lines,
    // "k=a", "[t]" and "x=1"; the key "k=1" would be split at its own equals sign, and ";k" would
    // turn into a comment.
    const Case cases[] = {
        {u"s", u"k", u"a\r\n[t]\r\nx=1"},
        {u"s\n[t]", u"k", u"v"},
        {u"s", u"k\nx", u"v"},
        {u"s", u"k=1", u"v"},
        {u"s", u"[k]", u"v"},
        {u"s", u";k", u"v"},
    };
    for (const Case &c : cases) {
        IniDocument document;
        EXPECT_FALSE(document.setValue(QString::fromUtf16(c.section), QString::fromUtf16(c.key), QString::fromUtf16(c.value)));
        // A refused call must not leave an empty section behind, hence the new document for each
        // row.
        EXPECT_TRUE(document.sections().isEmpty());
    }
}

TEST_F(IniDocumentTest, RemovesKeysAndWholeSections)
{
    IniDocument document = loaded(QString::fromUtf16(Sample));
    EXPECT_TRUE(document.removeKey(u"drawparameter", u"xscale"));
    EXPECT_FALSE(document.removeKey(u"drawparameter", u"xscale"));
    // The extra parentheses keep the commas of the type and the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(document.entries(u"DrawParameter"), (QList<std::pair<QString, QString>> {{QStringLiteral("RowHeight"), QStringLiteral("12")}}));

    // Removes only the first section of that name. The later [drawparameter] then answers for it,
    // which is why RowHeight goes from 12 to 99 below.
    EXPECT_TRUE(document.removeSection(u"DrawParameter"));
    EXPECT_EQ(document.sections(), (QStringList {QStringLiteral("进度计划"), QStringLiteral("drawparameter")}));
    EXPECT_EQ(document.value(u"DrawParameter", u"RowHeight"), QStringLiteral("99"));
    EXPECT_FALSE(document.removeSection(u"Missing"));
}

TEST_F(IniDocumentTest, AMissingFileIsEmptyAndAnUnreadableOneFails)
{
    IniDocument document;
    EXPECT_TRUE(document.load(path(QStringLiteral("missing.ini"))));
    EXPECT_TRUE(document.sections().isEmpty());
    EXPECT_FALSE(document.load(folder.path())); // a folder is there but holds no text
    // Saving does not create the folders on the way to the file.
    EXPECT_FALSE(document.save(QDir(folder.path()).filePath(QStringLiteral("no/such/folder.ini"))));
}

} // namespace

} // namespace varo
