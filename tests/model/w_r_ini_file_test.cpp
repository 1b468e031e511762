/*
 * Exercises W_R_InI_File: INI values read and written in the code page, registry entries read as
 * text, scrambling of strings and whole files, temporary file names, and two helpers for text and
 * primes. The fixture gives each test a temporary folder of its own, and the objects it hands out
 * point at plan.ini and a registry folder inside it. Tests put bytes on disk with write, call the
 * class, and compare the raw bytes or the value read back. The static functions need no object, so
 * those that touch no file are tested without the fixture.
 */
#include "base/codepage.h"
#include "model/regoperation.h"
#include "model/w_r_ini_file.h"
#include "profile/registrystore.h"
#include "vberrortesting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varo {

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return QDir(folder.path()).filePath(name); }

    // A file that cannot be opened gives the same empty array as an empty file, so a test that
    // must tell the two apart asks QFileInfo::exists as well.
    QByteArray bytes(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void write(const QString &name, const QByteArray &content) const
    {
        // The file is closed when this local goes out of scope, so the content is on disk once the
        // helper returns. A failed ASSERT leaves only the helper: the test is marked failed, but
        // its next statements still run.
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Objects made here share one plan.ini, so what one writes another can read, also under a
    // different section name.
    W_R_InI_File ini(const QString &section = QStringLiteral("进度计划")) const
    {
        W_R_InI_File file(path(QStringLiteral("registry")));
        file.Fname = path(QStringLiteral("plan.ini"));
        file.Lpname = section;
        return file;
    }

    // GoogleTest builds a new fixture for each test, and the folder is deleted with it, so no file
    // passes from one test to the next.
    QTemporaryDir folder;
};

TEST_F(IniFileTest, GetStringGivesTheDefaultWhenNothingIsRead)
{
    write(QStringLiteral("plan.ini"), codepage::fromUnicode(u"[进度计划]\r\n空=\r\n名称=网络图\r\n"));
    struct Case
    {
        const char16_t *file;
        const char16_t *section;
        const char16_t *key;
    };
    // Four ways to read nothing: no such file, no such section, no such key, and a key with an
    // empty value. A caller therefore cannot tell an empty value from a missing one by the result.
    const Case cases[] = {
        {u"missing.ini", u"进度计划", u"名称"},
        {u"plan.ini", u"其他", u"名称"},
        {u"plan.ini", u"进度计划", u"工期"},
        {u"plan.ini", u"进度计划", u"空"},
    };
    for (const Case &c : cases) {
        W_R_InI_File file = ini(QString::fromUtf16(c.section));
        file.Fname = path(QString::fromUtf16(c.file));
        EXPECT_EQ(file.GetString(QString::fromUtf16(c.key), QStringLiteral("缺省")), u"缺省");
        EXPECT_EQ(file.GetString(QString::fromUtf16(c.key)), QString());
    }
    // The same file does yield a stored value, so the defaults above do not come from a file that
    // is unreadable as a whole.
    EXPECT_EQ(ini().GetString(QStringLiteral("名称")), u"网络图");
}

TEST_F(IniFileTest, WrittenValuesReadBackInTheCodePage)
{
    const W_R_InI_File file = ini();
    ASSERT_TRUE(file.WriString(QStringLiteral("名称"), QStringLiteral("施工网络图")));
    ASSERT_TRUE(file.WriString(QStringLiteral("Unit"), QStringLiteral("天")));
    ASSERT_TRUE(file.WriString(QStringLiteral("名称"), QStringLiteral("双代号网络图")));
    // The second value for 名称 replaces the first where it stood: the key stays ahead of Unit
    // although it was written last. The first write also made the file and its section line.
    EXPECT_EQ(bytes(QStringLiteral("plan.ini")), codepage::fromUnicode(u"[进度计划]\r\n名称=双代号网络图\r\nUnit=天\r\n"));
    // Keys are found whatever their case, and spaces around the section name do not count.
    EXPECT_EQ(file.GetString(QStringLiteral("UNIT")), u"天");
    EXPECT_EQ(ini(QStringLiteral(" 进度计划 ")).GetString(QStringLiteral("名称")), u"双代号网络图");
}

TEST_F(IniFileTest, WriStringSaysWhenItCouldNotWrite)
{
    W_R_InI_File file = ini();
    ASSERT_TRUE(file.WriString(QStringLiteral("k"), QStringLiteral("v")));
    const QByteArray before = bytes(QStringLiteral("plan.ini"));
    // The line breaks in this value would end the entry early and open a section of their own, so
    // the write is refused instead of being cut short.
    EXPECT_FALSE(file.WriString(QStringLiteral("k"), QStringLiteral("v\r\n[其他]\r\nx=1")));
    // With an equals sign in the key the line would be a=b=v, which cannot be told from key a with
    // the value b=v.
    EXPECT_FALSE(file.WriString(QStringLiteral("a=b"), QStringLiteral("v")));
    // A refused write must leave the bytes as they were, not merely report false.
    EXPECT_EQ(bytes(QStringLiteral("plan.ini")), before);
    file.Fname = path(QStringLiteral("no/such/folder.ini"));
    EXPECT_FALSE(file.WriString(QStringLiteral("k"), QStringLiteral("v")));
    file.Fname.clear();
    EXPECT_FALSE(file.WriString(QStringLiteral("k"), QStringLiteral("v")));
}

TEST_F(IniFileTest, GetStringStopsAt198BytesWithoutSplittingACharacter)
{
    struct Case
    {
        QString value;
        QString read;
    };
    const QString chinese(150, u'图'); // two bytes each
    // The limit counts bytes in the code page. 150 characters take 300 bytes, of which 198 hold 99
    // characters. With an x in front, 98 characters end at byte 197, and the next would need bytes
    // 198 and 199, so it is dropped whole. A value of exactly 198 bytes comes back complete.
    const Case cases[] = {
        {QString(250, u'x'), QString(198, u'x')},
        {chinese, chinese.left(99)},
        {u'x' + chinese, u'x' + chinese.left(98)},
        {QString(198, u'x'), QString(198, u'x')},
    };
    const W_R_InI_File file = ini();
    for (const Case &c : cases) {
        ASSERT_TRUE(file.WriString(QStringLiteral("k"), c.value));
        EXPECT_EQ(file.GetString(QStringLiteral("k")), c.read);
    }
}

TEST_F(IniFileTest, GetRegEntryReadsAnyValueAsTextWithoutNuls)
{
    const QString folderPath = path(QStringLiteral("registry"));
    // The registry writer, the store and the object from ini() all work on the same folder, which
    // is how GetRegEntry comes to see these values.
    RegOperation registry(folderPath);
    ASSERT_TRUE(registry.SetStringValueA(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("Owner"), QStringLiteral("张三")));
    RegistryStore store(folderPath);
    ASSERT_EQ(store.setValue(RegistryStore::rootKey(u"HKEY_CURRENT_USER"), QStringLiteral("Paths"),
                             {RegistryStore::MultiString, QByteArrayLiteral("C:\\a\0D:\\b\0\0")}),
              RegistryStore::Success);

    const W_R_InI_File file = ini();
    // 99 is a marker: a hit must replace it with the type of the value, and a miss must leave it
    // alone.
    int32_t type = 99;
    EXPECT_EQ(file.GetRegEntry(QStringLiteral("HKEY_CURRENT_USER"), QString(), QStringLiteral("owner"), type), u"张三");
    EXPECT_EQ(type, RegistryStore::String);
    // The stored bytes are two strings, each ended by a NUL, and a closing NUL. Only the NULs are
    // dropped, so the two paths run together without a separator.
    EXPECT_EQ(file.GetRegEntry(QStringLiteral("HKEY_CURRENT_USER"), QString(), QStringLiteral("Paths"), type), u"C:\\aD:\\b");
    EXPECT_EQ(type, RegistryStore::MultiString);

    struct Case
    {
        const char16_t *root;
        const char16_t *subKeys;
        const char16_t *name;
    };
    // The name of the root must match in case, although the value name was found as owner above.
    // The other rows miss by key, by value name and by root.
    const Case misses[] = {
        {u"hkey_current_user", u"", u"Owner"},
        {u"HKEY_CURRENT_USER", u"Missing", u"Owner"},
        {u"HKEY_CURRENT_USER", u"", u"Missing"},
        {u"HKEY_LOCAL_MACHINE", u"", u"Owner"},
    };
    for (const Case &c : misses) {
        type = 99;
        EXPECT_EQ(file.GetRegEntry(QString::fromUtf16(c.root), QString::fromUtf16(c.subKeys), QString::fromUtf16(c.name), type), QString());
        EXPECT_EQ(type, 99);
    }
}

TEST(IniFileUtilities, EncStrUnscramblesWhatItScrambled)
{
    const QString texts[] = {QStringLiteral("A"), QStringLiteral("施工进度计划 2024"), QStringLiteral("emoji 😀"),
                             QString(3, QChar(0)), QString(500, u'x')};
    for (const QString &text : texts) {
        const QString scrambled = W_R_InI_File::EncStr(text);
        // Each UTF-16 unit becomes four hex digits. The emoji counts as two units, so that text
        // has 8 units and gives 32 digits.
        EXPECT_EQ(scrambled.size(), 4 * text.size());
        EXPECT_EQ(scrambled, scrambled.toUpper());
        EXPECT_NE(scrambled, QString::fromLatin1(text.toUtf8().toHex().toUpper()));
        EXPECT_EQ(W_R_InI_File::EncStr(scrambled, true), text);
    }
    EXPECT_EQ(W_R_InI_File::EncStr(QString()), QString());
    EXPECT_EQ(W_R_InI_File::EncStr(QString(), true), QString());
}

TEST(IniFileUtilities, EncStrKeepsItsKeyStream)
{
    // Data scrambled earlier must stay readable: these texts pin generator and seed.
    EXPECT_EQ(W_R_InI_File::EncStr(QString(4, QChar(0))), QStringLiteral("06877CA8B1DDB48B"));
    EXPECT_EQ(W_R_InI_File::EncStr(QStringLiteral("06877CA8B1DDB48B"), true), QString(4, QChar(0)));
}

TEST(IniFileUtilities, EncStrRefusesWhatItDidNotWrite)
{
    struct Case
    {
        const char16_t *text;
        int error;
    };
    // The first three have a valid length of four but a character that is no upper-case hex digit;
    // G and the colon are the neighbours of F and 9. The last two hold valid digits, but their
    // lengths, 3 and 6, are not multiples of four.
    const Case cases[] = {
        {u"1a2b", VbError::Overflow},
        {u"0G00", VbError::Overflow},
        {u"0:00", VbError::Overflow},
        {u"ABC", VbError::InvalidArgument},
        {u"ABCDE1", VbError::InvalidArgument},
    };
    for (const Case &c : cases)
        EXPECT_EQ(errorNumberOf([&] { W_R_InI_File::EncStr(QString::fromUtf16(c.text), true); }), c.error);
}

TEST_F(IniFileTest, EncFileUnscramblesWhatItScrambled)
{
    QByteArray content;
    // 7 and 256 share no factor, so the first 256 bytes already run through every byte value, NUL
    // and line ends included.
    for (int i = 0; i < 1000; ++i)
        content.append(char(i * 7));
    write(QStringLiteral("source"), content);
    write(QStringLiteral("scrambled"), QByteArray(5000, 'z')); // longer than what comes
    ASSERT_TRUE(W_R_InI_File::EncFile(path(QStringLiteral("source")), path(QStringLiteral("scrambled"))));
    EXPECT_EQ(bytes(QStringLiteral("scrambled")).size(), content.size());
    EXPECT_NE(bytes(QStringLiteral("scrambled")), content);
    // The same call scrambles and unscrambles. Here source and target are one file, so the content
    // must be read before the target is emptied.
    ASSERT_TRUE(W_R_InI_File::EncFile(path(QStringLiteral("scrambled")), path(QStringLiteral("scrambled"))));
    EXPECT_EQ(bytes(QStringLiteral("scrambled")), content);

    write(QStringLiteral("empty"), QByteArray());
    // The target still holds 1000 bytes, which an empty source must clear.
    ASSERT_TRUE(W_R_InI_File::EncFile(path(QStringLiteral("empty")), path(QStringLiteral("scrambled"))));
    EXPECT_EQ(bytes(QStringLiteral("scrambled")), QByteArray());
}

TEST_F(IniFileTest, EncFileFailsWithoutCreatingAnything)
{
    // The source has to be found before the target is opened for writing, or an empty out would be
    // left behind.
    EXPECT_FALSE(W_R_InI_File::EncFile(path(QStringLiteral("missing")), path(QStringLiteral("out"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("missing"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out"))));
    write(QStringLiteral("source"), QByteArrayLiteral("abc"));
    EXPECT_FALSE(W_R_InI_File::EncFile(path(QStringLiteral("source")), path(QStringLiteral("no/such/out"))));
}

TEST_F(IniFileTest, GetTempFileFormsOrCreatesNames)
{
    struct Case
    {
        int16_t unique;
        const char16_t *name;
    };
    // A number other than zero only forms a name: the first three characters of the prefix, then
    // the number as four hex digits. 0x1A gives 001A, and -1, taken as 16 unsigned bits, gives
    // FFFF.
    const Case formed[] = {{0x1A, u"pla001A.TMP"}, {-1, u"plaFFFF.TMP"}};
    for (const Case &c : formed) {
        QString name;
        EXPECT_TRUE(W_R_InI_File::GetTempFile(folder.path(), QStringLiteral("plan"), c.unique, name));
        EXPECT_EQ(name, path(QString::fromUtf16(c.name)));
        EXPECT_FALSE(QFileInfo::exists(name));
    }

    QString first;
    QString second;
    // Zero asks for a free name and creates the empty file, which is why the second call cannot
    // return the first name again.
    ASSERT_TRUE(W_R_InI_File::GetTempFile(folder.path(), QStringLiteral("计划表"), 0, first));
    ASSERT_TRUE(W_R_InI_File::GetTempFile(folder.path(), QStringLiteral("计划表"), 0, second));
    EXPECT_NE(first, second);
    for (const QString &name : {first, second}) {
        EXPECT_TRUE(QFileInfo(name).isFile());
        EXPECT_EQ(QFileInfo(name).size(), 0);
        EXPECT_TRUE(QFileInfo(name).fileName().startsWith(u"计划表"));
    }
}

TEST_F(IniFileTest, GetTempFileUsesTheTemporaryFolderAndStaysInIt)
{
    // TMPDIR belongs to the whole process, and an empty folder argument makes GetTempFile fall
    // back on it. Both calls therefore run before it is reset, and their results are checked
    // afterwards.
    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", folder.path().toLocal8Bit());
    QString name = QStringLiteral("unchanged");
    const bool created = W_R_InI_File::GetTempFile(QString(), QStringLiteral("tmp"), 0, name);
    const bool escaped = W_R_InI_File::GetTempFile(QString(), QStringLiteral("../x"), 5, name);
    qputenv("TMPDIR", saved);
    EXPECT_TRUE(created);
    EXPECT_FALSE(escaped);
    // The refused call came last, so this also shows that it did not leave a path outside the
    // folder in name.
    EXPECT_EQ(QFileInfo(name).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    EXPECT_FALSE(W_R_InI_File::GetTempFile(path(QStringLiteral("missing")), QStringLiteral("tmp"), 0, name));
}

TEST(IniFileUtilities, StripTermsCutsAtTheFirstTerminator)
{
    struct Case
    {
        QString text;
        QString term;
        QString result;
    };
    // Without the terminator the text comes back whole, an empty terminator gives an empty text,
    // case counts (abcABC is cut at B, not b), and a NUL can be the terminator.
    const Case cases[] = {
        {QStringLiteral("abc;def;"), QStringLiteral(";"), QStringLiteral("abc")},
        {QStringLiteral("abc"), QStringLiteral(";"), QStringLiteral("abc")},
        {QStringLiteral("abc"), QString(), QString()},
        {QStringLiteral("abcABC"), QStringLiteral("B"), QStringLiteral("abcA")},
        {QStringLiteral("名称") + QChar(0) + QStringLiteral("尾"), QString(QChar(0)), QStringLiteral("名称")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(W_R_InI_File::StripTerms(c.text, c.term), c.result);

    // The terminator is character 32767, the largest position a 16-bit integer holds. One more x
    // in front moves it to 32768, which raises Overflow.
    const QString farTerm = QString(32766, u'x') + u';';
    EXPECT_EQ(W_R_InI_File::StripTerms(farTerm, QStringLiteral(";")).size(), 32766);
    EXPECT_EQ(errorNumberOf([&] { W_R_InI_File::StripTerms(u'x' + farTerm, QStringLiteral(";")); }), VbError::Overflow);
}

TEST(IniFileUtilities, PrimeNumberIsTheLargestPrimeNotAbove)
{
    // Below 1 the answer is 0, and 1 answers itself. 25 and 49 are squares of primes, which a
    // search for divisors that stops short of the square root would let through. The largest
    // 32-bit value is itself prime, and the smallest is written as a difference because 2147483648
    // does not fit an int.
    const std::pair<int32_t, int32_t> cases[] = {
        {-5, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {10, 7}, {13, 13}, {16, 13}, {25, 23}, {49, 47},
        {2147483647, 2147483647}, {2147483646, 2147483629}, {-2147483647 - 1, 0},
    };
    for (const auto &[maxNum, prime] : cases)
        EXPECT_EQ(W_R_InI_File::prime_number(maxNum), prime) << maxNum;
}

} // namespace

} // namespace varo
