/*
 * Checks that CPics loads picture files, numbers them, reports files it cannot load, and removes
 * and scales entries. A temporary folder supplies one real image, one text file with a picture's
 * name and one path with nothing behind it. Messages from Add are read back through the
 * ScriptedPrompt.
 */
#include "views/cpics.h"

#include "scriptedprompt.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varo {

namespace {

class CPicsTest : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so no test works with a half-filled
    // folder.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(picture()));
        QFile text(notAPicture());
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("plain text, not a bitmap");
    }

    QString picture() const { return dir.filePath(QStringLiteral("red.png")); }
    QString notAPicture() const { return dir.filePath(QStringLiteral("fake.bmp")); }
    QString missing() const { return dir.filePath(QStringLiteral("none.jpg")); }

    QTemporaryDir dir;
    ScriptedPrompt prompt;
    CPics pics;
};

} // namespace

TEST_F(CPicsTest, LoadedPictureGetsTheNextIdAndItsPlace)
{
    const CPicPtr pic = pics.Add(picture(), 36000.5f, 2, 40, 30);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->Id, 1);
    // The loaded image keeps its own 4 by 3 pixels; the 40 by 30 passed to Add is not applied to
    // it.
    EXPECT_EQ(pic->pic->size(), QSize(4, 3));
    EXPECT_EQ(pic->Pleft, 36000.5f);
    EXPECT_EQ(pics.Item(QStringLiteral("1")), pic);
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST_F(CPicsTest, UnloadableFilesAreReportedAndTakeNoId)
{
    struct Case
    {
        QString path;
        QString message;
    };
    const Case cases[] = {
        {missing(), QStringLiteral("图片不存在\r不能加载")},
        {notAPicture(), QStringLiteral("图片格式不能识别\r不能加载")},
        {dir.path(), QStringLiteral("图片格式不能识别\r不能加载")}, // a folder is no picture
    };
    for (const Case &c : cases) {
        // Remembered so that the check finds exactly one new message per refused file.
        const qsizetype before = prompt.shown().size();
        EXPECT_EQ(pics.Add(c.path, 0, 0, 1, 1), nullptr);
        ASSERT_EQ(prompt.shown().size(), before + 1);
        EXPECT_EQ(prompt.shown().last().text, c.message);
        EXPECT_EQ(prompt.shown().last().icon, Prompt::Information);
    }
    EXPECT_EQ(pics.Count(), 0);
    // Three refusals came first, yet the first picture that loads still gets number 1.
    EXPECT_EQ(pics.Add(picture(), 0, 0, 1, 1)->Id, 1);
}

TEST_F(CPicsTest, AddNeverCollidesWithAKeyAddExTook)
{
    auto stranger = std::make_shared<CPic>();
    // Takes the number that Add would hand out first, so Add has to move on to 2. Entering the
    // same picture a second time raises an error instead.
    stranger->Id = 1;
    pics.AddEx(stranger);
    EXPECT_EQ(pics.Add(picture(), 0, 0, 1, 1)->Id, 2);
    EXPECT_THROW(pics.AddEx(stranger), VbError);
}

TEST_F(CPicsTest, RemovingWhatIsNotThereDoesNothing)
{
    pics.Remove(QStringLiteral("1"));
    pics.Add(picture(), 0, 0, 1, 1);
    // A string removes by key and a number by position counted from 1. With one picture, neither
    // key 7 nor position 2 exists.
    pics.Remove(QStringLiteral("7"));
    pics.Remove(2);
    EXPECT_EQ(pics.Count(), 1);
    pics.Remove(1);
    EXPECT_EQ(pics.Count(), 0);
}

TEST_F(CPicsTest, ScalingIsExact)
{
    const CPicPtr pic = pics.Add(picture(), 3, 5, 7, 9);
    // Factor 0 is refused and changes nothing: the next call still halves the original 3, 5, 7 and
    // 9. Halves are exact in float, so plain equality is enough.
    EXPECT_FALSE(pics.fx(0));
    ASSERT_TRUE(pics.fx(0.5f));
    EXPECT_EQ(pic->Pleft, 1.5f);
    EXPECT_EQ(pic->Ptop, 2.5f);
    EXPECT_EQ(pic->Pwidth, 3.5f);
    EXPECT_EQ(pic->Pheight, 4.5f);
}

} // namespace varo
