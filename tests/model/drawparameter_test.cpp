/*
 * Checks how DrawParameter limits, loads and saves the ten drawing values held in the
 * [DrawParameter] section of a text file. Each test gets its own temporary folder, and the fixture
 * converts between UTF-16 text and code page bytes on the way to and from disk. GetValue keeps the
 * path it was given in MstrFileName, and SaveValue writes to that name, so a load or an assignment
 * of the name has to come before a save.
 */
#include "base/codepage.h"
#include "model/drawparameter.h"
#include "vberrortesting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace varo {

namespace {

class DrawParameterTest : public ::testing::Test
{
protected:
    void write(const char16_t *text) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(codepage::fromUnicode(text));
    }

    QString read() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? codepage::toUnicode(file.readAll()) : QString();
    }

    // The order here is the order of the expected lists in the tests; moving an element breaks
    // them.
    static std::vector<double> all(const DrawParameter &p)
    {
        return {double(p.RowHeight()), double(p.CircleRadius()), p.MaxUnitx(), p.MinUnitx(),
                double(p.SwltHeight()), double(p.SwltWidth()), double(p.TimeRulerHeight()),
                double(p.TriAngeWidth()), double(p.TriangleHeight()), p.xScale()};
    }

    QTemporaryDir folder;
    // Built from folder, so it must stay declared after it.
    QString path = QDir(folder.path()).filePath(QStringLiteral("draw.ini"));
};

TEST_F(DrawParameterTest, NonPositiveValuesAreStoredAsOne)
{
    DrawParameter p;
    EXPECT_EQ(all(p), std::vector<double>(10, 0.0));
    const std::pair<int32_t, int32_t> wholes[] = {{0, 1}, {-5, 1}, {7, 7}};
    for (const auto &[set, stored] : wholes) {
        p.setRowHeight(set);
        EXPECT_EQ(p.RowHeight(), stored);
    }
    // NaN fails every comparison, so it has to end up as 1 along with zero and the negatives.
    const std::pair<float, float> reals[] = {
        {-0.5f, 1.0f}, {0.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f}, {0.25f, 0.25f}};
    for (const auto &[set, stored] : reals) {
        p.setxScale(set);
        EXPECT_EQ(p.xScale(), stored);
    }
}

TEST_F(DrawParameterTest, GetValueReadsTheLeadingNumberAndMissingKeysGiveOne)
{
    // Whole numbers round half to even: 2.5 gives 2 and 3.5 gives 4. The text abc reads as 0 and
    // is therefore stored as 1, like a missing key.
    write(u"[DrawParameter]\r\nRowHeight=12abc\r\nXscale=1.5\r\nCircleRadius=2.5\r\nSwltWidth=3.5\r\nMinUnitx=abc\r\n");
    DrawParameter p;
    p.GetValue(path);
    EXPECT_EQ(p.MstrFileName, path);
    EXPECT_EQ(all(p), (std::vector<double> {12, 2, 1, 1, 1, 4, 1, 1, 1, 1.5}));
}

TEST_F(DrawParameterTest, SaveValueWritesWhatGetValueReadsBack)
{
    // The RowHeight under the other section must survive the save untouched.
    write(u"; 绘图\r\n[其他]\r\nRowHeight=5\r\n");
    DrawParameter p;
    p.setRowHeight(30);
    p.setCircleRadius(12);
    p.setMaxUnitx(0.1f);
    p.setMinUnitx(1e-7f);
    p.setSwltHeight(400);
    p.setSwltWidth(2147483647);
    p.setTimeRulerHeight(600);
    p.setTriAngeWidth(4);
    p.setTriangleHeight(3);
    p.setxScale(3.4e38f);
    p.MstrFileName = path;
    ASSERT_TRUE(p.SaveValue());
    const QString text = read();
    EXPECT_TRUE(text.startsWith(u"; 绘图\r\n[其他]\r\nRowHeight=5\r\n[DrawParameter]\r\nRowHeight=30\r\nCircleRadius=12\r\n"
                                u"MaxUnitx=0.1\r\nMinUnitx=0.0000001\r\n"))
        << text.toStdString();

    DrawParameter back;
    back.GetValue(path);
    EXPECT_EQ(all(back), all(p));
    // Saving what was just loaded must reproduce the file exactly.
    ASSERT_TRUE(back.SaveValue());
    EXPECT_EQ(read(), text);
}

TEST_F(DrawParameterTest, AMissingFileIsNeitherReadNorCreated)
{
    DrawParameter p;
    p.setRowHeight(9);
    p.GetValue(path);
    EXPECT_EQ(p.MstrFileName, path);
    // The value stays 9 and does not fall to the 1 that a missing key would give.
    EXPECT_EQ(p.RowHeight(), 9);
    EXPECT_FALSE(p.SaveValue());
    EXPECT_FALSE(QFileInfo::exists(path));
    p.MstrFileName.clear();
    EXPECT_FALSE(p.SaveValue());
}

TEST_F(DrawParameterTest, ANumberTooLargeFailsAfterTheParametersBeforeIt)
{
    for (const char16_t *file : {u"[DrawParameter]\r\nRowHeight=12\r\nSwltHeight=3000000000\r\n",
                                 u"[DrawParameter]\r\nRowHeight=12\r\nMaxUnitx=999999999999999999999999999999999999999999\r\n"}) {
        write(file);
        DrawParameter p;
        EXPECT_EQ(errorNumberOf([&] { p.GetValue(path); }), VbError::Overflow);
        EXPECT_EQ(p.RowHeight(), 12);
        // Still 0, not 1: the read stopped before reaching this key.
        EXPECT_EQ(p.SwltWidth(), 0);
    }
}

} // namespace

} // namespace varo
