/*
 * Exercises RegistryStore, which keeps keys and typed values in files under a given folder and
 * hands out handles with access rights. A test starts at a root handle, gets a key through
 * createKey or openKey and compares the result codes of the calls made with it. Some tests also go
 * past the store object, by opening a second store on the same folder, listing the files or
 * writing one by hand, to pin down what is on disk.
 */
#include "profile/registrystore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varo {

namespace {

using Handle = RegistryStore::Handle;

class RegistryStoreTest : public ::testing::Test
{
protected:
    // Creates the parents on the way too: "A\B\C" in one call also makes A and A\B. Failure is
    // recorded by EXPECT_EQ, as a function with a result cannot use ASSERT_EQ.
    Handle created(const QString &path, Handle root = RegistryStore::rootKey(u"HKEY_CURRENT_USER"))
    {
        Handle key = 0;
        EXPECT_EQ(store.createKey(root, path, key), RegistryStore::Success);
        return key;
    }

    // Must stay above store: members are initialised in this order and the store takes its path
    // from the folder. On the way out the store goes first, then the folder is deleted.
    QTemporaryDir folder;
    RegistryStore store {folder.path()};
};

// Covers zero, line ends, quotes and the equals sign, which plain text in a line could not carry
// unchanged.
QByteArray everyByte()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes;
}

TEST_F(RegistryStoreTest, KeepsEveryByteUnderAnyValueName)
{
    const Handle key = created(QStringLiteral("软件\\Varo"));
    // Names that an ini line would misread as they stand: empty, with an equals sign, with outer
    // blanks, or starting like a section or a comment.
    const QString names[] = {QString(), QStringLiteral("a=b"), QStringLiteral(" x "), QStringLiteral("100%"),
                             QStringLiteral("[k]"), QStringLiteral(";c"), QStringLiteral("名称"), QStringLiteral("a\\b")};
    uint32_t type = 0;
    // The types run from 0 to 7 and the name leads the data, so no two values are alike; "a=b"
    // gives 3 + 256 = 259 bytes.
    for (const QString &name : names)
        ASSERT_EQ(store.setValue(key, name, {type++, name.toUtf8() + everyByte()}), RegistryStore::Success);

    RegistryStore reopened(folder.path()); // everything is in the files
    Handle again = 0;
    ASSERT_EQ(reopened.openKey(RegistryStore::rootKey(u"HKEY_CURRENT_USER"), QStringLiteral("软件\\VARO"),
                               RegistryStore::Read, again),
              RegistryStore::Success);
    QList<std::pair<QString, RegistryStore::Value>> values;
    ASSERT_EQ(reopened.enumValues(again, values), RegistryStore::Success);
    // Has to stop the test on a wrong count, because the loop indexes both lists. Values come back
    // in the order they were set.
    ASSERT_EQ(values.size(), std::size(names));
    for (uint32_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(values[i].first, names[i]);
        EXPECT_EQ(values[i].second.type, i);
        EXPECT_EQ(values[i].second.data, names[i].toUtf8() + everyByte());
        RegistryStore::Value value;
        // Value names match without regard to case: "a=b" is found as "A=B".
        ASSERT_EQ(reopened.queryValue(again, names[i].toUpper(), value), RegistryStore::Success);
        EXPECT_EQ(value.data, values[i].second.data);
    }
}

TEST_F(RegistryStoreTest, EachRootIsAFileOfItsOwnInTheGivenFolder)
{
    created(QStringLiteral("Software\\Maker"));
    Handle key = 0;
    EXPECT_EQ(store.openKey(RegistryStore::rootKey(u"HKEY_CURRENT_USER"), QStringLiteral("SOFTWARE\\maker"),
                            RegistryStore::Read, key),
              RegistryStore::Success);
    EXPECT_EQ(store.openKey(RegistryStore::rootKey(u"HKEY_LOCAL_MACHINE"), QStringLiteral("Software\\Maker"),
                            RegistryStore::Read, key),
              RegistryStore::FileNotFound);
    // The failed open under HKEY_LOCAL_MACHINE left no file behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList {QStringLiteral("HKEY_CURRENT_USER.ini")});
    // Root names are matched with their case, unlike key paths; 0 means no such root.
    EXPECT_EQ(RegistryStore::rootKey(u"hkey_current_user"), 0);
}

TEST_F(RegistryStoreTest, HandlesGrantOnlyTheirAccess)
{
    created(QStringLiteral("Software"));
    const Handle root = RegistryStore::rootKey(u"HKEY_CURRENT_USER");
    Handle reader = 0;
    Handle writer = 0;
    ASSERT_EQ(store.openKey(root, QStringLiteral("Software"), RegistryStore::Read, reader), RegistryStore::Success);
    ASSERT_EQ(store.openKey(root, QStringLiteral("Software"), RegistryStore::Write, writer), RegistryStore::Success);
    RegistryStore::Value value {RegistryStore::String, QByteArrayLiteral("x\0")};
    EXPECT_EQ(store.setValue(reader, QStringLiteral("v"), value), RegistryStore::AccessDenied);
    EXPECT_EQ(store.setValue(writer, QStringLiteral("v"), value), RegistryStore::Success);
    // Write access does not include reading.
    EXPECT_EQ(store.queryValue(writer, QStringLiteral("v"), value), RegistryStore::AccessDenied);
    EXPECT_EQ(store.queryValue(reader, QStringLiteral("v"), value), RegistryStore::Success);

    EXPECT_EQ(store.closeKey(reader), RegistryStore::Success);
    EXPECT_EQ(store.queryValue(reader, QStringLiteral("v"), value), RegistryStore::InvalidHandle);
    EXPECT_EQ(store.closeKey(reader), RegistryStore::InvalidHandle);
    EXPECT_EQ(store.closeKey(root), RegistryStore::Success); // the roots stay open
    EXPECT_EQ(store.checkKey(root), RegistryStore::Success);
}

TEST_F(RegistryStoreTest, DeletesOnlyKeysWithoutSubKeys)
{
    const Handle key = created(QStringLiteral("A\\B\\C"));
    ASSERT_EQ(store.setValue(key, QStringLiteral("v"), {}), RegistryStore::Success);
    const Handle root = RegistryStore::rootKey(u"HKEY_CURRENT_USER");
    struct Case
    {
        const char16_t *subKey;
        int32_t result;
    };
    // The order of the rows matters. A\B is refused while it still holds C and goes once a\b\c is
    // deleted; the value in C does not stop that. An empty part or an empty path is a bad key, so
    // the root itself cannot be named.
    const Case cases[] = {
        {u"A\\B", RegistryStore::AccessDenied},
        {u"A\\X", RegistryStore::FileNotFound},
        {u"A\\\\B", RegistryStore::BadKey},
        {u"", RegistryStore::BadKey},
        {u"a\\b\\c", RegistryStore::Success},
        {u"A\\B", RegistryStore::Success},
    };
    for (const Case &c : cases)
        EXPECT_EQ(store.deleteKey(root, QString::fromUtf16(c.subKey)), c.result) << QString::fromUtf16(c.subKey).toStdString();
    Handle gone = 0;
    EXPECT_EQ(store.openKey(root, QStringLiteral("A\\B"), RegistryStore::Read, gone), RegistryStore::FileNotFound);
}

TEST_F(RegistryStoreTest, AnEntryThatIsNotAValueIsReportedCorrupt)
{
    // The store was built with the fixture, before this file exists, so it must read a root's file
    // no earlier than its first use.
    QFile file(QDir(folder.path()).filePath(QStringLiteral("HKEY_USERS.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Edited]\r\nv=1:ZZ\r\n");
    // Writes out the buffered bytes before the store opens the file.
    file.close();
    Handle key = 0;
    // The key opens normally; the bad entry is reported only when its value is queried.
    ASSERT_EQ(store.openKey(RegistryStore::rootKey(u"HKEY_USERS"), QStringLiteral("Edited"), RegistryStore::Read, key),
              RegistryStore::Success);
    RegistryStore::Value value;
    EXPECT_EQ(store.queryValue(key, QStringLiteral("v"), value), RegistryStore::Corrupt);
}

} // namespace

} // namespace varo
