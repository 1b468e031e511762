/*
 * Checks that PictureFileSource finds pictures in the folder it was built with, and that picture
 * notes load through whichever source is installed. The first test calls the source directly and
 * compares statuses; the second installs it globally, adds a note and puts the former source back.
 */
#include "device/picturefilesource.h"
#include "views/cpics.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varo {

TEST(PictureFileSource, LoadsByThePictureRulesInThePlanFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QImage(4, 3, QImage::Format_RGB32).save(dir.filePath(QStringLiteral("red.png"))));
    // The pixels stay unset because only the size matters here.
    ASSERT_TRUE(QImage(PictureSource::MaxSide + 1, 1, QImage::Format_RGB32).save(dir.filePath(QStringLiteral("wide.png"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));
    struct Case
    {
        const char *path;
        PictureSource::Status status;
    };
    const Case cases[] = {
        {"red.png", PictureSource::Loaded},
        {"gone.png", PictureSource::Missing},
        {"", PictureSource::Missing},
        {"folder.png", PictureSource::Unreadable},
        {"wide.png", PictureSource::Unreadable},
    };
    const PictureFileSource source(dir.path());
    for (const Case &c : cases) {
        const PictureSource::Result result = source.load(QString::fromUtf8(c.path));
        EXPECT_EQ(result.status, c.status) << c.path;
        // A picture comes with the Loaded status and with no other.
        EXPECT_EQ(result.picture != nullptr, c.status == PictureSource::Loaded) << c.path;
    }
    EXPECT_EQ(source.load(dir.filePath(QStringLiteral("red.png"))).picture->size(), QSize(4, 3));
}

TEST(PictureFileSource, PictureNotesLoadThroughIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QImage(4, 3, QImage::Format_RGB32).save(dir.filePath(QStringLiteral("red.png"))));
    const PictureFileSource source(dir.path());
    const PictureSource *previous = PictureSource::install(&source);
    CPics pics;
    const CPicPtr pic = pics.Add(QStringLiteral("red.png"), 1, 2, 40, 30);
    // The installed source is a local object, so it is replaced before the ASSERT below can leave
    // the test early.
    PictureSource::install(previous);
    ASSERT_NE(pic, nullptr);
    // The size is the file's own 4 by 3, not the 40 by 30 passed for the note.
    EXPECT_EQ(pic->pic->size(), QSize(4, 3));
}

} // namespace varo
