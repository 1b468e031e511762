/*
 * Checks RegOperation, which offers registry-style keys and values on top of one ini file per root
 * in a folder of its own. Members that take a path open the key for that one call, while the
 * others work on a key kept open by CreateKey or OpenKeyF. Calls report success through their
 * return value and leave a Windows error number in lastResult, which GetRegErrorText turns into
 * words. The last tests cover two helpers: a message listing a key's values, and the creation of a
 * chain of folders.
 */
#include "model/regoperation.h"
#include "scriptedprompt.h"
#include "vberrortesting.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <limits>

namespace varo {

namespace {

const QString Key = QStringLiteral("HKEY_CURRENT_USER\\Software\\施工计划");

class RegOperationTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    // Uses folder for its location, so it must be declared after it.
    RegOperation reg {QDir(folder.path()).filePath(QStringLiteral("registry"))};
};

// All 256 byte values, including NUL and line breaks, to show that binary data passes through the
// text store unharmed.
QByteArray everyByte()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes;
}

TEST_F(RegOperationTest, EveryRootKeepsItsOwnKeysAndValues)
{
    const char16_t *roots[] = {u"HKEY_CLASSES_ROOT", u"HKEY_CURRENT_CONFIG", u"HKEY_CURRENT_USER", u"HKEY_DYN_DATA",
                               u"HKEY_LOCAL_MACHINE", u"HKEY_PERFORMANCE_DATA", u"HKEY_USERS"};
    int32_t number = 0;
    for (const char16_t *root : roots) {
        const QString key = QString::fromUtf16(root) + u"\\Software\\Varo";
        ASSERT_TRUE(reg.CreateKey(key));
        // By default the new key is not kept open, so there is no handle.
        EXPECT_EQ(reg.OpenKey(), 0);
        // Each root gets a different number, from -1 down to -7, so a value landing under the
        // wrong root is noticed.
        EXPECT_TRUE(reg.SetDWORDValueA(key, QStringLiteral("Count"), --number));
        EXPECT_TRUE(reg.SetStringValueA(key, QStringLiteral("Name"), QString::fromUtf16(root)));
        EXPECT_TRUE(reg.SetBinaryValueA(key, QStringLiteral("Data"), QString::fromUtf16(root).toLatin1()));
    }
    number = 0;
    for (const char16_t *root : roots) {
        // The case of the key and value names differs from the writing above; lookups ignore it,
        // but the root name itself must be in capitals.
        QString key = QString::fromUtf16(root) + u"\\software\\VARO";
        EXPECT_EQ(reg.GetDWORDValueA(key, QStringLiteral("count")), --number);
        EXPECT_EQ(reg.GetStringValueA(key, QStringLiteral("NAME")), QString::fromUtf16(root));
        // This reader takes the path by reference and cuts the root off, so it has to be the last
        // one to use key.
        EXPECT_EQ(reg.GetBinaryValueA(key, QStringLiteral("Data")), QString::fromUtf16(root).toLatin1());
        EXPECT_EQ(key, u"software\\VARO"); // the caller's path loses its root
        EXPECT_TRUE(reg.DelRegValueA(QString::fromUtf16(root) + u"\\Software\\Varo", QStringLiteral("Name")));
        EXPECT_EQ(reg.GetStringValueA(QString::fromUtf16(root) + u"\\Software\\Varo", QStringLiteral("Name")), std::nullopt);
        QString parent = QString::fromUtf16(root) + u"\\Software";
        EXPECT_TRUE(reg.DeleteKey(parent, QStringLiteral("Varo")));
        // DeleteKey shortens the caller's path in the same way.
        EXPECT_EQ(parent, u"Software");
        EXPECT_FALSE(reg.CreateKey(QString::fromUtf16(root) + u"\\Software\\Varo\\", true));
    }
}

TEST_F(RegOperationTest, MalformedPathsGetNothingDone)
{
    ASSERT_TRUE(reg.CreateKey(Key));
    ASSERT_TRUE(reg.SetStringValueA(Key, QStringLiteral("v"), QStringLiteral("x")));
    // In turn: a trailing backslash, no root, a root in small letters, an unknown root and an
    // empty path.
    const QString paths[] = {Key + u'\\', QStringLiteral("Software\\施工计划"), QStringLiteral("hkey_current_user\\Software\\施工计划"),
                             QStringLiteral("HKEY_NOWHERE\\Software\\施工计划"), QString()};
    for (const QString &path : paths) {
        // The binary reader and DeleteKey may alter the path they are given, so they work on a
        // copy that is renewed before the second use.
        QString copy = path;
        EXPECT_EQ(reg.GetStringValueA(path, QStringLiteral("v")), std::nullopt);
        EXPECT_EQ(reg.GetDWORDValueA(path, QStringLiteral("v")), std::nullopt);
        EXPECT_EQ(reg.GetBinaryValueA(copy, QStringLiteral("v")), std::nullopt);
        EXPECT_FALSE(reg.CreateKey(path));
        EXPECT_FALSE(reg.OpenKeyF(path, QStringLiteral("R")));
        EXPECT_FALSE(reg.SetDWORDValueA(path, QStringLiteral("v"), 1));
        EXPECT_FALSE(reg.SetBinaryValueA(path, QStringLiteral("v"), QByteArrayLiteral("x")));
        EXPECT_FALSE(reg.SetStringValueA(path, QStringLiteral("v"), QStringLiteral("y")));
        EXPECT_FALSE(reg.DelRegValueA(path, QStringLiteral("v")));
        copy = path;
        EXPECT_FALSE(reg.DeleteKey(copy, QStringLiteral("x")));
    }
    // None of the refused writes and deletions reached the real key.
    EXPECT_EQ(reg.GetStringValueA(Key, QStringLiteral("v")), u"x");
}

TEST_F(RegOperationTest, ARootNameAloneAddressesTheRoot)
{
    EXPECT_TRUE(reg.SetStringValueA(QStringLiteral("HKEY_USERS"), QStringLiteral("v"), QStringLiteral("根")));
    EXPECT_EQ(reg.GetStringValueA(QStringLiteral("HKEY_USERS"), QStringLiteral("v")), u"根");
    EXPECT_TRUE(reg.CreateKey(QStringLiteral("HKEY_USERS")));
}

TEST_F(RegOperationTest, ValuesComeBackAsStored)
{
    ASSERT_TRUE(reg.CreateKey(Key));
    struct Case
    {
        QString stored;
        QString read;
    };
    // Leading spaces are dropped on reading while trailing ones stay, and 300 characters come back
    // without being cut.
    const Case strings[] = {
        {QStringLiteral("Error"), QStringLiteral("Error")}, // a value, not a failure
        {QString(), QString()},
        {QStringLiteral("  两端有空格  "), QStringLiteral("两端有空格  ")},
        {QString(300, u'长'), QString(300, u'长')},
    };
    for (const Case &c : strings) {
        ASSERT_TRUE(reg.SetStringValueA(Key, QStringLiteral("s"), c.stored));
        EXPECT_EQ(reg.GetStringValueA(Key, QStringLiteral("s")), c.read);
    }

    for (int32_t number : {0, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        ASSERT_TRUE(reg.SetDWORDValueA(Key, QStringLiteral("n"), number));
        EXPECT_EQ(reg.GetDWORDValueA(Key, QStringLiteral("n")), number);
    }

    QString path = Key;
    ASSERT_TRUE(reg.SetBinaryValueA(Key, QStringLiteral("b"), everyByte()));
    EXPECT_EQ(reg.GetBinaryValueA(path, QStringLiteral("b")), everyByte());
    ASSERT_TRUE(reg.SetBinaryValueA(Key, QStringLiteral("b"), QByteArray()));
    // The earlier read removed the root from path, so it is set again.
    path = Key;
    // An empty value is a result of its own, distinct from the nullopt of a missing one.
    EXPECT_EQ(reg.GetBinaryValueA(path, QStringLiteral("b")), QByteArray());

    // Other kinds through the narrow readers: a string without its NUL
    // keeps its last character, short data is a small number, long data is none.
    ASSERT_TRUE(reg.SetBinaryValueA(Key, QStringLiteral("raw"), QByteArrayLiteral("abc")));
    EXPECT_EQ(reg.GetStringValueA(Key, QStringLiteral("raw")), u"abc");
    // The lowest byte comes first: the letters abc are 61, 62 and 63 in hexadecimal, which gives
    // 0x636261.
    EXPECT_EQ(reg.GetDWORDValueA(Key, QStringLiteral("raw")), 0x636261);
    ASSERT_TRUE(reg.SetBinaryValueA(Key, QStringLiteral("raw"), QByteArrayLiteral("12345")));
    EXPECT_EQ(reg.GetDWORDValueA(Key, QStringLiteral("raw")), std::nullopt);
    // Five bytes do not fit a four-byte number, which is reported as more data than the buffer
    // holds.
    EXPECT_EQ(reg.lastResult(), 234);
}

TEST_F(RegOperationTest, FailuresAreReportedWithTheirReason)
{
    // Creates the missing parent as well, and gives Key a child for the refused deletion below.
    ASSERT_TRUE(reg.CreateKey(Key + u"\\Child"));
    QString path = Key;
    struct Case
    {
        std::function<bool()> call;
        int32_t result;
    };
    // A missing key or value gives 2, deleting a key that still has children gives 5, and an empty
    // path segment gives 1010. The lambdas that delete set path first, because each DeleteKey call
    // changes it.
    const Case cases[] = {
        {[&] { return reg.GetStringValueA(Key, QStringLiteral("missing")).has_value(); }, 2},
        {[&] { return reg.GetStringValueA(Key + u"\\Missing", QStringLiteral("v")).has_value(); }, 2},
        {[&] { return reg.SetStringValueA(Key + u"\\Missing", QStringLiteral("v"), QStringLiteral("x")); }, 2},
        {[&] { return reg.DelRegValueA(Key, QStringLiteral("missing")); }, 2},
        {[&] { return (path = QStringLiteral("HKEY_CURRENT_USER\\Software"), reg.DeleteKey(path, QStringLiteral("施工计划"))); }, 5},
        {[&] { return (path = Key, reg.DeleteKey(path, QStringLiteral("Missing"))); }, 2},
        {[&] { return reg.CreateKey(Key + u"\\\\Empty"); }, 1010},
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(c.call());
        // Must be read straight after the call, since the next operation overwrites it.
        EXPECT_EQ(reg.lastResult(), c.result);
    }
    path = Key;
    EXPECT_TRUE(reg.DeleteKey(path, QStringLiteral("CHILD")));
    EXPECT_FALSE(reg.OpenKeyF(Key + u"\\Child", QStringLiteral("R")));
}

TEST_F(RegOperationTest, TheKeptKeyServesTheMembersWithoutAPath)
{
    // With no key kept open, these members fail and report 6, the code for an invalid handle.
    EXPECT_FALSE(reg.SetDWORDVal(QStringLiteral("n"), 1));
    EXPECT_FALSE(reg.SetStringVal(QStringLiteral("s"), QStringLiteral("x")));
    EXPECT_FALSE(reg.SetBinaryVal(QStringLiteral("b"), QByteArrayLiteral("x")));
    EXPECT_FALSE(reg.DelReGval(QStringLiteral("n")));
    reg.GetSecurityReg();
    EXPECT_EQ(reg.lastResult(), 6);

    // Passing false leaves the new key open for the members without a path.
    ASSERT_TRUE(reg.CreateKey(Key, false));
    const int32_t created = reg.OpenKey();
    EXPECT_NE(created, 0);
    EXPECT_TRUE(reg.SetDWORDVal(QStringLiteral("n"), 7));
    EXPECT_TRUE(reg.SetStringVal(QStringLiteral("s"), QStringLiteral("值")));
    EXPECT_TRUE(reg.SetBinaryVal(QStringLiteral("b"), everyByte()));
    reg.GetSecurityReg();
    EXPECT_EQ(reg.lastResult(), 0);
    EXPECT_EQ(reg.GetDWORDValueA(Key, QStringLiteral("n")), 7);
    EXPECT_EQ(reg.GetStringValueA(Key, QStringLiteral("s")), u"值");
    EXPECT_TRUE(reg.DelReGval(QStringLiteral("n")));
    EXPECT_EQ(reg.GetDWORDValueA(Key, QStringLiteral("n")), std::nullopt);

    // Opening another key closes the kept one.
    ASSERT_TRUE(reg.OpenKeyF(Key, QStringLiteral("r")));
    EXPECT_NE(reg.OpenKey(), created);
    // The key was opened for reading only, so writing is denied with 5.
    EXPECT_FALSE(reg.SetStringVal(QStringLiteral("s"), QStringLiteral("x")));
    EXPECT_EQ(reg.lastResult(), 5);
    EXPECT_EQ(RegOperation::GetRegErrorText(reg.lastResult()), u"Access to this key is denied");
    // Putting the old handle back does not revive it: its key was closed when the next one was
    // opened, so the result is 6.
    reg.setOpenKey(created);
    EXPECT_FALSE(reg.SetStringVal(QStringLiteral("s"), QStringLiteral("x")));
    EXPECT_EQ(reg.lastResult(), 6);

    // An empty mode opens for reading and writing, and the mode letter may be small or capital.
    ASSERT_TRUE(reg.OpenKeyF(Key, QString()));
    EXPECT_TRUE(reg.SetStringVal(QStringLiteral("s"), QStringLiteral("读写")));
    ASSERT_TRUE(reg.OpenKeyF(Key, QStringLiteral("w")));
    EXPECT_TRUE(reg.DelReGval(QStringLiteral("s")));
    EXPECT_EQ(reg.GetStringValueA(Key, QStringLiteral("s")), std::nullopt);
    EXPECT_FALSE(reg.OpenKeyF(Key + u"\\Missing", QStringLiteral("w")));
    // A failed open also gives up the key kept before, leaving the handle at 0.
    EXPECT_EQ(reg.OpenKey(), 0);
}

TEST_F(RegOperationTest, TheStoreStaysInTheGivenFolder)
{
    ASSERT_TRUE(reg.CreateKey(Key));
    ASSERT_TRUE(reg.CreateKey(QStringLiteral("HKEY_LOCAL_MACHINE\\x")));
    // A root's file appears only once something is created under it, so two roots make two files.
    EXPECT_EQ(QDir(folder.filePath(QStringLiteral("registry"))).entryList(QDir::Files),
              (QStringList {QStringLiteral("HKEY_CURRENT_USER.ini"), QStringLiteral("HKEY_LOCAL_MACHINE.ini")}));
}

TEST(RegOperationText, ErrorTextsNameTheCodes)
{
    // Several codes share one text. A code without a text of its own, such as 6, falls back to the
    // undefined message with the number attached.
    const std::pair<int32_t, const char *> cases[] = {
        {2, "Bad Key Name"}, {1010, "Bad Key Name"}, {4, "Can't Read Key"}, {1012, "Can't Read Key"},
        {5, "Access to this key is denied"}, {8, "Out of memory"}, {14, "Out of memory"}, {87, "Invalid Parameter"},
        {234, "There is more data than the buffer has been allocated to hold."},
        {1009, "The Registry Database is corrupt!"}, {1015, "The Registry Database is corrupt!"},
        {1011, "Can't Open Key"}, {1013, "Can't Write Key"}, {6, "Undefined Error Code:  6"},
    };
    for (const auto &[code, text] : cases)
        EXPECT_EQ(RegOperation::GetRegErrorText(code), QLatin1StringView(text));
}

TEST_F(RegOperationTest, ShowKeyValuesListsTheKeyInOneMessage)
{
    ASSERT_TRUE(reg.CreateKey(Key));
    ASSERT_TRUE(reg.SetStringValueA(Key, QStringLiteral(" 名称 "), QStringLiteral("网络")));
    ASSERT_TRUE(reg.SetBinaryValueA(Key, QStringLiteral("b"), QByteArrayLiteral("\x01\x02")));
    ASSERT_TRUE(reg.SetDWORDValueA(Key, QStringLiteral("d"), 258));
    ScriptedPrompt prompt;
    EXPECT_TRUE(reg.ShowKeyValues(Key));
    // Each name is trimmed and followed by a carriage return and its data. Bytes are written as
    // plain numbers without a separator: 258 is stored as 2, 1, 0, 0 and shows as 2100.
    const QString listing = QStringLiteral("名称\r网络b\r12d\r2100");
    // The message ends with a space and the length of the listing, here 15.
    EXPECT_EQ(prompt.texts(), QStringList {listing + u' ' + QString::number(listing.size())});
    EXPECT_FALSE(reg.ShowKeyValues(Key + u"\\Missing"));
    // A missing key shows no message, so the count stays at one.
    EXPECT_EQ(prompt.texts().size(), 1);
}

TEST_F(RegOperationTest, MCrDirCreatesTheChainBelowAnExistingBase)
{
    const QString base = folder.path();
    EXPECT_EQ(reg.MCrDir(QStringLiteral("一\\二\\三\\"), base), 0);
    EXPECT_TRUE(QFileInfo(base + u"/一/二/三").isDir());
    EXPECT_EQ(reg.MCrDir(QStringLiteral("一\\二\\三"), base + u'/'), 2);
    // Forward slashes separate levels too, and an existing first level does not stop the call.
    EXPECT_EQ(reg.MCrDir(QStringLiteral("一/四"), base), 0);
    EXPECT_TRUE(QFileInfo(base + u"/一/四").isDir());
    // The base itself has to exist; it is not created along the way.
    EXPECT_EQ(reg.MCrDir(QStringLiteral("a\\b"), base + u"/missing"), 1);
    EXPECT_FALSE(QFileInfo::exists(base + u"/missing"));
    // The two upward steps would lead to a folder beside the base, so the call raises error 75 and
    // nothing is created there.
    EXPECT_EQ(errorNumberOf([&] { reg.MCrDir(QStringLiteral("一\\..\\..\\escaped"), base); }), 75);
    EXPECT_FALSE(QFileInfo::exists(base + u"/../escaped"));
}

} // namespace

} // namespace varo
