/*
 * Checks that Picture loads images and metafiles from a plan folder, reports why a file is
 * refused, and draws what it loaded into a given box. The fixture gives each test its own
 * temporary folder and one Picture that successive loads share. Drawing goes to a
 * RecordingSurface, so the tests compare the recorded calls and their coordinates instead of
 * pixels.
 */
#include "device/picture.h"
#include "device/recordingsurface.h"
#include "wmf/placeableheader.h"
#include "device/wmfrecorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace varo {

class PictureTest : public ::testing::Test
{
protected:
    // Returns the full path, so load() also meets paths that already include the folder. The file
    // is closed on return, which flushes the bytes before they are read.
    QString put(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        // An ASSERT macro needs a void function, so a failed open is only recorded here.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    Picture::Status load(const QString &path)
    {
        return Picture::load(path, dir.path(), picture);
    }

    QTemporaryDir dir;
    Picture picture;
};

TEST_F(PictureTest, ImagesLoadRelativeToThePlanFolder)
{
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(0xFF00FF00);
    ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("site.png"))));
    ASSERT_EQ(load(QStringLiteral("site.png")), Picture::Status::Loaded);
    EXPECT_EQ(picture.size(), QSize(30, 20));
    gfx::RecordingSurface rec;
    picture.draw(rec, QRect(5, 5, 60, 40));
    // The recorded arguments are edges, not a size: 5 + 60 = 65 and 5 + 40 = 45.
    EXPECT_EQ(rec.calls(QStringLiteral("image")).front().args, (QList<int>{5, 5, 65, 45}));
}

// Missing and unreadable pictures are told apart; nothing but a regular file is opened.
TEST_F(PictureTest, RefusesWhatIsNoPicture)
{
    EXPECT_EQ(load(QStringLiteral("none.bmp")), Picture::Status::Missing);
    EXPECT_EQ(load(QString()), Picture::Status::Missing);
    EXPECT_EQ(load(put(QStringLiteral("text.bmp"), "not a bitmap")), Picture::Status::Unreadable);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.jpg")));
    EXPECT_EQ(load(QStringLiteral("folder.jpg")), Picture::Status::Unreadable);
    // Opening a pipe for reading normally waits for a writer, so a loader that tried it would hang
    // the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.bmp"))).constData(), 0600), 0);
    EXPECT_EQ(load(QStringLiteral("pipe.bmp")), Picture::Status::Unreadable); // and does not block
    // One pixel over the limit on a single side is enough to be refused; one bit per pixel keeps
    // the image small.
    QImage wide(Picture::MaxSide + 1, 2, QImage::Format_Mono);
    wide.fill(0);
    ASSERT_TRUE(wide.save(dir.filePath(QStringLiteral("wide.png"))));
    EXPECT_EQ(load(QStringLiteral("wide.png")), Picture::Status::Unreadable);
    // None of the refused loads so far has left anything in the shared picture.
    EXPECT_TRUE(picture.isNull());
    EXPECT_EQ(load(put(QStringLiteral("bad.wmf"), QByteArray(64, 'x'))), Picture::Status::Unreadable);
}

// A metafile picture is drawn again as records, mapped onto the note's box.
TEST_F(PictureTest, MetafilesAreReplayedIntoTheirBox)
{
    wmf::WmfRecorder recorder;
    recorder.rectangle(0, 0, 200, 100);
    ASSERT_TRUE(wmf::PlaceableHeader::forExtent(200, 100, 192)->save(dir.filePath(QStringLiteral("logo.wmf")),
                                                                     recorder.metafile(QSize(200, 100))));
    ASSERT_EQ(load(QStringLiteral("logo.wmf")), Picture::Status::Loaded);
    // 200 units at 192 per inch are 100 pixels at 96 per inch, and 100 units are 50.
    EXPECT_EQ(picture.size(), QSize(100, 50));
    gfx::RecordingSurface rec;
    picture.draw(rec, QRect(10, 10, 100, 50));
    EXPECT_EQ(rec.calls(QStringLiteral("rectangle")).front().args, (QList<int>{10, 10, 110, 60}));
}

} // namespace varo
