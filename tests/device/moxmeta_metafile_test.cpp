/*
 * Exercises the drawing layer while its target is a metafile: opening a recording, saving it
 * midway, closing it into bytes or a file, and playing it back. Where the drawing matters, the
 * bytes go through WmfPlayer into a second surface, so the tests judge the replay and not the
 * recorder's inner state. The order is CreateMeta, drawing through m, SaveTheMetafile or PlayMeta
 * along the way, and CloseMeta last. The picture test compares such a replay with a direct drawing
 * pixel by pixel.
 */
#include "device/drawobject.h"
#include "device/paintersurface.h"
#include "moxmetatesting.h"
#include "device/wmfplayer.h"
#include "vberrortesting.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace varo {

using namespace gfx;

namespace {

// A file that cannot be opened reads the same as an empty one, so callers compare with bytes they
// know.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // ASSERT_TRUE needs a function returning void, and it leaves just this helper: the calling
    // test runs on after a failure.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A small chart through the layer: bars, an arrow, a remark-style label in Chinese.
void chart(MoxMeta &m, DrawObject &shadow)
{
    // Comes before SetFont, which selects the font into the shadow picture as well as the target.
    m.ShadowPic = &shadow;
    m.SetBkModeM(1);
    m.SetFont(FontSpec{QStringLiteral("WenQuanYi Micro Hei"), 12});
    m.SetPen(0x000080, 0, 1);
    m.SetBrush(0x00C0FF, 0);
    m.Rectrgn(20, 20, 180, 40);
    m.SetBrush(0xFF0000, 4);
    m.DrawMain(RECT{40, 60, 160, 70}, 0);
    m.LineDash(10, 100, 190, 100, 3);
    m.DrawAnyWayTr(m.mdc, 10, 130, 180, 120, 0);
    m.setTxtcolor(0x004000);
    m.TextRect(QStringLiteral("总工期 31天"), 0, 140, 200, 170, 水平垂直居中);
}

} // namespace

TEST_F(MoxMetaTest, CreateMetaSetsTheClipBoxAndTheTarget)
{
    m.CreateMeta(QString(), 0, 0, 0);
    EXPECT_TRUE(m.recording());
    EXPECT_NE(m.mdc, nullptr);
    EXPECT_NE(m.mdc, &rec);
    // Zero extents fall back to the screen plus 400, so 1024 + 400 and 768 + 400, and the lower
    // bounds are 0 here instead of the -1500 used on a screen.
    EXPECT_EQ(std::tuple(m.MinX, m.MinY, m.maxx, m.maxy), std::tuple(0, 0, 1424, 1168));
    m.CreateMeta(QString(), 0, 800, 600);
    EXPECT_EQ(std::tuple(m.maxx, m.maxy), std::tuple(800, 600));
    m.CreateMeta(QString(), 1, 797, 597);
    // The numbers fit three units added to each extent and 31.25 frame units per unit: 800 x 31.25
    // = 25000, 600 x 31.25 = 18750.
    EXPECT_EQ(m.emfFrame(), (RECT{0, 0, 25000, 18750}));
    // An unknown kind leaves no target at all, not the recording from before.
    m.CreateMeta(QString(), 7);
    EXPECT_EQ(m.mdc, nullptr);
}

// The saved file: the placeable header, then a metafile that opens with the
// window extent and the anisotropic mapping.
TEST_F(MoxMetaTest, SaveTheMetafileWritesHeaderExtentAndDrawing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hdt.wmf"));
    m.CreateMeta(QString());
    m.LineT(0, 0, 800, 600);
    ASSERT_TRUE(m.SaveTheMetafile(path, m.mdc, 800, 600));
    const QByteArray bytes = readFile(path);
    EXPECT_EQ(bytes.left(22).toHex(), QByteArray("d7cdc69a000000000000200358026000000000000956"));
    // Skips the 22-byte placeable header and the 18-byte metafile header. The record is 5 words,
    // 10 bytes, so the next one starts at 18 + 10 = 28. The height comes first, 600 as 5802, then
    // the width.
    EXPECT_EQ(bytes.mid(22 + 18, 10).toHex(), QByteArray("05000000" "0c02" "5802" "2003"));
    EXPECT_EQ(bytes.mid(22 + 28, 8).toHex(), QByteArray("04000000" "0301" "0800"));
    RecordingSurface replay;
    ASSERT_TRUE(wmf::WmfPlayer::play(bytes, replay));
    EXPECT_EQ(replay.calls(QStringLiteral("line")).front().args, (QList<int>{0, 0, 800, 600}));

    // The recording goes on: saving again gives the drawing plus what came after.
    m.LineT(5, 5, 9, 9);
    ASSERT_TRUE(m.SaveTheMetafile(path, m.mdc, 800, 600));
    RecordingSurface again;
    ASSERT_TRUE(wmf::WmfPlayer::play(readFile(path), again));
    EXPECT_EQ(again.calls(QStringLiteral("line")).size(), 2);
}

// Extents that do not fit the header, or no recording, leave an existing file as it was.
TEST_F(MoxMetaTest, FailedSavesNeverTouchTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hdt.wmf"));
    writeFile(path, "an earlier picture");
    m.CreateMeta(QString());
    // 40000 is past 32767, the most a signed 16-bit field holds.
    EXPECT_EQ(errorNumberOf([&] { m.SaveTheMetafile(path, m.mdc, 40000, 600); }), VbError::Overflow);
    EXPECT_FALSE(m.SaveTheMetafile(path, nullptr, 800, 600));
    // A surface the layer is not recording on is refused just as a null one is.
    EXPECT_FALSE(m.SaveTheMetafile(path, &rec, 800, 600));
    EXPECT_FALSE(m.SaveTheMetafile(dir.filePath(QStringLiteral("no/such/folder.wmf")), m.mdc, 800, 600));
    EXPECT_EQ(readFile(path), QByteArray("an earlier picture"));
}

TEST_F(MoxMetaTest, PlayMetaShowsTheDrawingSoFarAndGoesOnRecording)
{
    m.CreateMeta(QString());
    m.Rectrgn(1, 2, 3, 4);
    RecordingSurface shown;
    m.PlayMeta(&shown);
    EXPECT_EQ(shown.calls(QStringLiteral("rectangle")).size(), 1);
    m.Rectrgn(5, 6, 7, 8);
    QByteArray bits;
    m.CloseMeta(bits, false);
    EXPECT_FALSE(m.recording());
    RecordingSurface replay;
    ASSERT_TRUE(wmf::WmfPlayer::play(bits, replay));
    EXPECT_EQ(replay.calls(QStringLiteral("rectangle")).size(), 2);
}

TEST_F(MoxMetaTest, CreateMetaIntoAFileWritesItWhenClosed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain.wmf"));
    m.CreateMeta(path);
    m.LineT(1, 1, 2, 2);
    QByteArray bits;
    m.CloseMeta(bits, false);
    EXPECT_EQ(readFile(path), bits);
    // DeleteMeta empties the bytes, and that is how the second call finds nothing to delete.
    EXPECT_TRUE(m.DeleteMeta(bits, false));
    EXPECT_TRUE(bits.isEmpty());
    EXPECT_FALSE(m.DeleteMeta(bits, false)) << "nothing left to delete";
}

// A chart drawn by the layer into a metafile and replayed looks as drawn straight
// on the picture: sampled pixels, the Chinese label included.
TEST(MoxMetaPicture, MetafileReplayMatchesTheWindowDrawing)
{
    QImage window(200, 180, QImage::Format_RGB32), replayed(200, 180, QImage::Format_RGB32);
    window.fill(0xFFFFFFFF);
    replayed.fill(0xFFFFFFFF);
    QImage measure(1, 1, QImage::Format_RGB32);
    QByteArray bits;
    {
        // The surfaces live in blocks of their own, so they are gone before the pixels are
        // compared.
        PainterSurface screen(&window), measuring(&measure);
        DrawObject shadow(&measuring);
        MoxMeta direct{ScreenGeometry{}}, recorder{ScreenGeometry{}};
        direct.GetHDC(&screen);
        chart(direct, shadow);
        // The recorder's clip box is 200 x 180 while the direct layer's is far wider. The chart
        // stays inside both, so clamping cannot cause a difference.
        recorder.CreateMeta(QString(), 0, 200, 180);
        chart(recorder, shadow);
        recorder.CloseMeta(bits, false);
    }
    {
        PainterSurface target(&replayed);
        ASSERT_TRUE(wmf::WmfPlayer::play(bits, target));
    }
    int differing = 0, label = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 200; ++x) {
            differing += window.pixel(x, y) != replayed.pixel(x, y);
            // Counts pixels of the exact text colour in the label's rows. Without it, two pictures
            // that both lack the label would also pass.
            label += y >= 140 && window.pixel(x, y) == 0xFF004000u;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(label, 50);
    EXPECT_EQ(window.pixel(21, 30), 0xFFFFC000u); // the bar's fill, 0x00C0FF as BGR
}

} // namespace varo
