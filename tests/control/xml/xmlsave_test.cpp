// A document saved to a file is there whole or not at all.
#include "xml/xmldocument.h"

#include "filesizelimit.h"
#include "qstringprinter.h"
#include "vberrortesting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

//! While set, every fsync of this program fails as a disk that cannot write would.
std::atomic<bool> fsyncFails {false};

} // namespace

// Stands in for the C library's, so that a test can make a file's flush to disk fail.
extern "C" __attribute__((visibility("default"))) int fsync(int fd)
{
    if (fsyncFails) {
        errno = EIO;
        return -1;
    }
    return int(::syscall(SYS_fsync, fd));
}

namespace varo {

namespace {

class XmlSave : public testing::Test
{
protected:
    void SetUp() override
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("<old/>\n");
    }

    //! A document of about \a bytes of text.
    static XmlDocument documentOf(int bytes)
    {
        XmlDocument doc;
        XmlNode root = doc.node().appendChild(doc.createElement(u"root"_qs));
        root.setText(QString(bytes, u'x'));
        return doc;
    }

    QByteArray contents() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList folder() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    const QString path = dir.filePath(u"plan.xml"_qs);
};

} // namespace

TEST_F(XmlSave, ReplacesTheFileWithTheDocumentsText)
{
    const XmlDocument doc = documentOf(3 * 1024 * 1024);
    doc.save(path);
    EXPECT_EQ(QString::fromUtf8(contents()), doc.xml());
    XmlDocument back;
    ASSERT_TRUE(back.load(path));
    EXPECT_EQ(back.xml(), doc.xml());
}

// The disk fills up halfway: the old file stays and no part of the new one is left.
TEST_F(XmlSave, AFullDiskLeavesTheOldFile)
{
    const XmlDocument doc = documentOf(2 * 1024 * 1024);
    {
        FileSizeLimit full(1024 * 1024);
        EXPECT_NE(errorNumberOf([&] { doc.save(path); }), 0);
    }
    EXPECT_EQ(contents(), QByteArray("<old/>\n"));
    EXPECT_EQ(folder(), QStringList {u"plan.xml"_qs});
}

// A file the disk does not take says so, not what the file last reported.
TEST_F(XmlSave, AFailedFlushToDiskSaysWhatFailed)
{
    const XmlDocument doc = documentOf(100);
    QString description;
    fsyncFails = true;
    try {
        doc.save(path);
    } catch (const VbError &error) {
        description = error.description();
    }
    fsyncFails = false;
    EXPECT_EQ(description, path + u" 写入失败，没有保存。\n无法将文件写入磁盘："_qs + QString::fromLocal8Bit(std::strerror(EIO)));
    EXPECT_EQ(contents(), QByteArray("<old/>\n"));
    EXPECT_EQ(folder(), QStringList {u"plan.xml"_qs});
}

} // namespace varo
