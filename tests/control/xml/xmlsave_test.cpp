// A document saved to a file is there whole or not at all.
#include "xml/xmldocument.h"

#include "filesizelimit.h"
#include "nonregularfile.h"
#include "qstringprinter.h"
#include "vberrortesting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    EXPECT_EQ(description, path + u" 不能写入磁盘，没有保存。\n"_qs + path + u" 读写失败（"_qs
                               + QString::fromLocal8Bit(std::strerror(EIO)) + u"）"_qs);
    EXPECT_EQ(contents(), QByteArray("<old/>\n"));
    EXPECT_EQ(folder(), QStringList {u"plan.xml"_qs});
}


// What is no regular file, or a link to one, is refused before anything is written and stays what it was; a
// read-only file, or a folder not there, is refused in words naming the file, not in the system's.
TEST_F(XmlSave, ATargetThatIsNoRegularFileOrReadOnlyIsRefusedNamingIt)
{
    const QString fifo = dir.filePath(u"fifo.xml"_qs);
    const QString folder = dir.filePath(u"folder.xml"_qs);
    const QString socket = dir.filePath(u"socket.xml"_qs);
    const QString link = dir.filePath(u"link.xml"_qs);
    const QString readOnly = dir.filePath(u"ro.xml"_qs);
    const QString nowhere = dir.filePath(u"none/plan.xml"_qs);
    ASSERT_TRUE(makeFifo(fifo));
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(makeUnixSocket(socket));
    ASSERT_TRUE(QFile::link(fifo, link));
    ASSERT_TRUE(QFile(readOnly).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner));
    const struct
    {
        const char *what;
        QString target;
        mode_t kind;
        QString told;
    } cases[] = {
        {"a FIFO", fifo, S_IFIFO, fifo + u" 不是普通文件，没有保存。"_qs},
        {"a folder", folder, S_IFDIR, folder + u" 不是普通文件，没有保存。"_qs},
        {"a socket", socket, S_IFSOCK, socket + u" 不是普通文件，没有保存。"_qs},
        {"a link to a FIFO", link, S_IFLNK, link + u" 不是普通文件，没有保存。"_qs},
        {"a read-only file", readOnly, S_IFREG, readOnly + u" 是只读文件，没有保存。"_qs},
        {"a folder not there", nowhere, 0, nowhere + u" 所在的文件夹不能写入新文件，没有保存。\n找不到 "_qs + nowhere},
    };
    const XmlDocument doc = documentOf(100);
    for (const auto &c : cases) {
        QString told;
        try {
            doc.save(c.target);
        } catch (const VbError &error) {
            told = error.description();
        }
        EXPECT_EQ(told, c.told) << c.what;
        EXPECT_EQ(fileKindAt(c.target), c.kind) << c.what;
    }
    EXPECT_EQ(fileKindAt(fifo), mode_t(S_IFIFO));
    EXPECT_EQ(QFileInfo(readOnly).size(), 0);
}

// A link to a regular file is written through: the file it names gets the document, the link stays.
TEST_F(XmlSave, ALinkToAFileIsWrittenThrough)
{
    const QString link = dir.filePath(u"link.xml"_qs);
    ASSERT_TRUE(QFile::link(path, link));
    const XmlDocument doc = documentOf(10);
    doc.save(link);
    EXPECT_EQ(fileKindAt(link), mode_t(S_IFLNK));
    EXPECT_EQ(QString::fromUtf8(contents()), doc.xml());
}

} // namespace varo
