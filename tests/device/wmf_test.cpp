/*
 * Checks the metafile path from end to end: drawing calls go into a WmfRecorder, its bits go
 * through WmfPlayer onto another surface, and PlaceableHeader puts a header before them when they
 * are saved. The same scene functions draw on a recorder, a call log or an image, so the results
 * can be compared call by call or pixel by pixel. Some tests feed the player cut, damaged or
 * hand-built bits, and two hand a saved file to the libwmf tool, skipping themselves if it is not
 * installed.
 */
#include "device/paintersurface.h"
#include "device/recordingsurface.h"
#include "wmf/placeableheader.h"
#include "wmf/wmfformat.h"
#include "device/wmfplayer.h"
#include "device/wmfrecorder.h"
#include "testprogram.h"
#include "toolcommand.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varo::wmf {

using namespace varo::gfx;

namespace {

const QString Chinese = QStringLiteral("网络计划工期");

// One drawing of every kind of call, as the charts make them.
void scene(Surface &s)
{
    s.setBkMode(TRANSPARENT);
    s.setPen(Pen{PS_SOLID, 1, 0x0000FF});
    s.moveTo(10, 10);
    s.lineTo(190, 10);
    s.lineTo(190, 90);
    s.setPen(Pen{PS_DOT, 1, 0});
    s.moveTo(10, 100);
    s.lineTo(190, 100);
    s.setPen(Pen{PS_SOLID, 3, 0x008000});
    s.moveTo(10, 20);
    s.lineTo(100, 70);
    s.setPen(Pen{PS_SOLID, 1, 0});
    s.setBrush(Brush{BS_SOLID, 0xFF0000, 0});
    s.rectangle(20, 110, 80, 150);
    s.setBrush(Brush{BS_HATCHED, 0x0000FF, HS_DIAGCROSS});
    s.ellipse(100, 110, 180, 150);
    // The last point repeats the first, so the outline is closed.
    const QPoint head[] = {{200, 50}, {191, 53}, {194, 50}, {191, 47}, {200, 50}};
    s.fillPolygon(head, Brush{BS_SOLID, 0, 0});
    s.setBrush(Brush{BS_SOLID, 0x00FFFF, 0});
    s.arc(ArcKind::Pie, 220, 20, 280, 80, 280, 50, 250, 20);
    s.setFont(Font{QStringLiteral("WenQuanYi Micro Hei"), -16});
    s.setTextColor(0x800000);
    s.textOut(20, 160, Chinese);
    s.setTextAlign(TA_CENTER | TA_BASELINE);
    s.textOut(250, 190, QStringLiteral("Total 31"));
    s.setTextAlign(TA_LEFT | TA_TOP);
    s.drawText(QRect(200, 100, 80, 40), QStringLiteral("起始 2010-03-01"), DT_WORDBREAK | DT_CENTER);
}

QImage blank()
{
    // Matches the extent given to metafile() in recorded() and recordedClips(), so a replay
    // without a target box can be compared with direct drawing at the same coordinates.
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(0xFFFFFFFF);
    return image;
}

QImage direct()
{
    QImage image = blank();
    PainterSurface s(&image);
    scene(s);
    return image;
}

QByteArray recorded()
{
    WmfRecorder recorder;
    scene(recorder);
    return recorder.metafile(QSize(300, 200));
}

// Clips selected in place of pushed ones, the whole target selected again, pushes undone.
void clipScene(Surface &s)
{
    s.setPen(Pen{PS_SOLID, 1, 0});
    s.pushClip(QRect(0, 0, 200, 200));
    s.pushClip(QRect(0, 0, 100, 200));
    // This clip lies wholly outside the inner pushed one, which ends at x = 100. The fill that
    // follows shows up only if selecting replaces the pushed clips instead of intersecting with
    // them.
    s.selectClip(QRect(150, 20, 100, 50));
    const QPoint whole[] = {{0, 0}, {300, 0}, {300, 200}, {0, 200}};
    s.fillPolygon(whole, Brush{BS_SOLID, 0xFF0000, 0});
    s.selectClip(std::nullopt);
    s.moveTo(10, 100);
    s.lineTo(290, 100);
    s.popClip();
    s.moveTo(10, 150);
    s.lineTo(290, 150);
    s.popClip();
}

QByteArray recordedClips()
{
    WmfRecorder recorder;
    clipScene(recorder);
    return recorder.metafile(QSize(300, 200));
}

} // namespace

// The header of an 800 x 600 drawing at 96 dots per inch, byte for byte.
TEST(PlaceableHeader, BytesAndChecksumOfAnExample)
{
    const auto header = PlaceableHeader::forExtent(800, 600, 96);
    ASSERT_TRUE(header);
    // Little-endian words: 2003 is 0x0320 = 800, 5802 is 0x0258 = 600 and 6000 is 96. The last
    // word is the XOR of the ten before it: 0xCDD7 ^ 0x9AC6 = 0x5711, and with 0x0320, 0x0258 and
    // 0x0060 this becomes 0x5609, stored as 0956.
    const QByteArray expected = QByteArray::fromHex("d7cdc69a000000000000200358026000000000000956");
    EXPECT_EQ(header->bytes().toHex(), expected.toHex());
    EXPECT_EQ(header->checksum(), 0x5609);
    const auto back = PlaceableHeader::read(header->bytes());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->right, 800);
    EXPECT_EQ(back->bottom, 600);
}

TEST(PlaceableHeader, RefusesExtentsBeyondSixteenBits)
{
    // Extents are stored as signed 16-bit numbers, so 40000 would wrap to a negative size. 32767
    // is the largest that fits.
    EXPECT_FALSE(PlaceableHeader::forExtent(40000, 600, 96));
    EXPECT_FALSE(PlaceableHeader::forExtent(800, -40000, 96));
    EXPECT_TRUE(PlaceableHeader::forExtent(32767, 32767, 96));
    QByteArray damaged = PlaceableHeader::forExtent(800, 600, 96)->bytes();
    // Byte 10 is the low byte of the right edge. The change turns 800 into 801, which the stored
    // checksum no longer matches.
    damaged[10] = 0x21;
    EXPECT_FALSE(PlaceableHeader::read(damaged));
}

// A save that cannot be completed leaves the file there as it was and says why.
TEST(PlaceableHeader, SaveReplacesWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.wmf"));
    const PlaceableHeader header = *PlaceableHeader::forExtent(300, 200, 96);
    ASSERT_TRUE(header.save(path, recorded()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    EXPECT_TRUE(saved.startsWith(header.bytes()));

    QString error;
    EXPECT_FALSE(header.save(dir.filePath(QStringLiteral("missing/chart.wmf")), recorded(), &error));
    EXPECT_FALSE(error.isEmpty());
    // A folder that already has the target's name makes the save fail at a path whose parent
    // exists, unlike the missing folder above.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.wmf")));
    EXPECT_FALSE(header.save(dir.filePath(QStringLiteral("folder.wmf")), recorded()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved);
}

// Text is written as CP936 bytes under a GB2312 font, so other programs read it.
TEST(WmfRecorder, WritesChineseAsCp936WithTheGb2312Set)
{
    WmfRecorder recorder;
    recorder.setFont(Font{QStringLiteral("宋体"), -12});
    recorder.textOut(0, 0, QStringLiteral("中文"));
    const QByteArray bits = recorder.metafile();
    EXPECT_TRUE(bits.contains(QByteArray::fromHex("d6d0cec4")));          // 中文
    // The trailing 00 ends the face name, so the match also shows that nothing follows 宋体 in it.
    EXPECT_TRUE(bits.contains(QByteArray::fromHex("cbcecce500")));        // 宋体 as the face name
    RecordingSurface replay;
    ASSERT_TRUE(WmfPlayer::play(bits, replay));
    ASSERT_EQ(replay.calls(QStringLiteral("text")).size(), 1);
    EXPECT_EQ(replay.calls(QStringLiteral("text")).front().text, QStringLiteral("中文"));
    EXPECT_EQ(replay.font().faceName, QStringLiteral("宋体"));
    EXPECT_EQ(replay.font().charSet, GB2312_CHARSET);
}

// The same calls come back from a recording, in order, with their state.
TEST(WmfPlayer, ReplaysTheCallsOfARecording)
{
    RecordingSurface original, replay;
    scene(original);
    ASSERT_TRUE(WmfPlayer::play(recorded(), replay));
    // drawText has no call of its own in the replay: it comes back as text calls, possibly with
    // clips around them. Those names are therefore taken out of both lists before the order is
    // compared.
    QStringList want, got;
    for (const auto &c : original.calls())
        if (c.name != QStringLiteral("drawText"))
            want << c.name;
    for (const auto &c : replay.calls())
        if (c.name != QStringLiteral("clip") && c.name != QStringLiteral("unclip"))
            got << c.name;
    got.removeAll(QStringLiteral("text"));
    want.removeAll(QStringLiteral("text"));
    EXPECT_EQ(got, want);
    const auto rect = replay.calls(QStringLiteral("rectangle")).front();
    EXPECT_EQ(rect.args, (QList<int>{20, 110, 80, 150}));
    EXPECT_EQ(rect.brush, (Brush{BS_SOLID, 0xFF0000, 0}));
    // The first two lines belong to the red pen, so index 2 is the first line drawn with the
    // dotted one.
    EXPECT_EQ(replay.calls(QStringLiteral("line"))[2].pen, (Pen{PS_DOT, 1, 0}));
}

// Drawn through a recording or straight on the image, the picture is the same.
TEST(WmfPlayer, ReplayMatchesTheDirectDrawing)
{
    const QImage want = direct();
    QImage got = blank();
    {
        // The inner scope ends the surface's hold on the image before its pixels are read.
        PainterSurface s(&got);
        ASSERT_TRUE(WmfPlayer::play(recorded(), s));
    }
    int differing = 0, inkedText = 0;
    // Every second pixel in both directions is enough for the picture as a whole. The area of the
    // Chinese text is compared pixel by pixel below, because its strokes are thin.
    for (int y = 0; y < want.height(); y += 2)
        for (int x = 0; x < want.width(); x += 2)
            differing += want.pixel(x, y) != got.pixel(x, y);
    for (int y = 160; y < 185; ++y)
        for (int x = 20; x < 120; ++x) {
            inkedText += want.pixel(x, y) != 0xFFFFFFFF;
            EXPECT_EQ(want.pixel(x, y), got.pixel(x, y)) << x << "," << y;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inkedText, 100); // the Chinese text was drawn at all
}

// A replay onto a box half the size maps the window onto it.
TEST(WmfPlayer, MapsTheWindowOntoATargetBox)
{
    RecordingSurface replay;
    ASSERT_TRUE(WmfPlayer::play(recorded(), replay, QRect(0, 0, 150, 100)));
    // The 300 x 200 window is halved in both directions, so the rectangle 20, 110, 80, 150 arrives
    // as 10, 55, 40, 75.
    EXPECT_EQ(replay.calls(QStringLiteral("rectangle")).front().args, (QList<int>{10, 55, 40, 75}));
}

// Bits from outside never make the player read beyond them.
TEST(WmfPlayer, SurvivesDamagedBits)
{
    const QByteArray good = recorded();
    RecordingSurface s;
    EXPECT_FALSE(WmfPlayer::play(QByteArray("not a metafile"), s));
    // A cut recording still plays and counts as a success as long as its 18-byte header is whole.
    // 18 leaves no record at all, and the odd 101 ends in the middle of a word.
    for (const qsizetype cut : {qsizetype(18), qsizetype(40), qsizetype(101), good.size() / 2, good.size() - 3})
        EXPECT_TRUE(WmfPlayer::play(good.left(cut), s)) << cut;
    QByteArray bad = good;
    // Starts behind the header so that the records themselves are reached. The odd step hits low
    // and high bytes in turn, which spoils sizes, functions and parameters. The result is not
    // checked: the call only has to return.
    for (qsizetype i = 18; i + 1 < bad.size(); i += 7)
        bad[i] = char(0x7F);
    WmfPlayer::play(bad, s);
}

// An independent reader (libwmf) accepts the saved file and finds the text in it.
TEST(PlaceableHeader, SavedFileIsReadByLibwmf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    if (tool.isEmpty())
        GTEST_SKIP() << "wmf2svg (Debian package libwmf-bin) is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.wmf"));
    ASSERT_TRUE(PlaceableHeader::forExtent(300, 200, 96)->save(path, recorded()));
    TestProgram run(toolCommand(tool, {QStringLiteral("-o"), dir.filePath(QStringLiteral("chart.svg")), path}));
    EXPECT_TRUE(run.finish()) << run.errors();
    QFile svg(dir.filePath(QStringLiteral("chart.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    EXPECT_TRUE(text.contains("<svg"));
    // The ASCII text is looked for because it can be found in the SVG without decoding.
    EXPECT_TRUE(text.contains("Total 31"));
}

// Selected clips come back from a recording as selected clips, on a log and on a picture.
TEST(WmfPlayer, ReplaysSelectedClips)
{
    RecordingSurface original, replay;
    clipScene(original);
    ASSERT_TRUE(WmfPlayer::play(recordedClips(), replay));
    auto clipCalls = [](const RecordingSurface &s) {
        QList<QPair<QString, QList<int>>> out;
        // Matching without regard to case collects clip, unclip and selectClip together, so their
        // relative order is compared as well.
        for (const auto &c : s.calls())
            if (c.name.contains(QStringLiteral("clip"), Qt::CaseInsensitive))
                out.append({c.name, c.args});
        return out;
    };
    EXPECT_EQ(clipCalls(replay), clipCalls(original));
    // Selecting the whole target is logged without arguments, which tells it apart from an empty
    // rectangle.
    EXPECT_EQ(replay.calls(QStringLiteral("selectClip")).back().args, QList<int>());

    QImage want = blank(), got = blank();
    {
        PainterSurface direct(&want), played(&got);
        clipScene(direct);
        ASSERT_TRUE(WmfPlayer::play(recordedClips(), played));
    }
    // Colours in drawing calls are 0x00BBGGRR, so 0xFF0000 is blue, while QImage gives 0xAARRGGBB.
    // The point (50, 40) lies in the pushed clips but outside the selected one and must stay
    // white.
    EXPECT_EQ(want.pixel(200, 40), 0xFF0000FFu);
    EXPECT_EQ(want.pixel(50, 40), 0xFFFFFFFFu);
    // (280, 100) is on the line drawn with the whole target selected. (150, 150) and (250, 150)
    // lie on the last line, on either side of the outer pushed clip's edge at x = 200.
    for (const QPoint p : {QPoint(200, 40), QPoint(50, 40), QPoint(280, 100), QPoint(150, 150), QPoint(250, 150)})
        EXPECT_EQ(got.pixel(p), want.pixel(p)) << p.x() << "," << p.y();
}

// A foreign recording that selects a clip between a save and a restore gets
// the saved clip back at the restore.
TEST(WmfPlayer, RestoreUndoesAClipSelectedAfterTheSave)
{
    QByteArray bits;
    QDataStream out(&bits, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // Writes one record: its size in 16-bit words including the head, then the function number,
    // then the parameters.
    auto record = [&out](uint16_t function, std::initializer_list<int16_t> words) {
        out << quint32(RecordHeadWords + words.size()) << function;
        for (const int16_t w : words)
            out << w;
    };
    // The sizes of the file and of the largest record are left at 0, and no end record follows, so
    // the player has to find its way by the records alone. The 1 after the file size is the number
    // of objects.
    out << quint16(1) << quint16(HeaderWords) << quint16(0x0300) << quint32(0) << quint16(1) << quint32(0)
        << quint16(0);
    record(META_SAVEDC, {});
    // One rectangle (10, 20)-(30, 40): the region's head, then one scan of one span.
    record(META_CREATEREGION, {0, 6, 0, 0, 34, 1, 2, 10, 20, 30, 40, 2, 20, 40, 10, 30, 2});
    // Handle 0 is the region, the first object created.
    record(META_SELECTCLIPREGION, {0});
    // -1 asks for the most recent save.
    record(META_RESTOREDC, {-1});
    // Parameters are stored last one first, so this is the rectangle (1, 2)-(3, 4).
    record(META_RECTANGLE, {4, 3, 2, 1});

    RecordingSurface replay;
    ASSERT_TRUE(WmfPlayer::play(bits, replay));
    QStringList names;
    for (const auto &c : replay.calls())
        names << c.name;
    // The save comes back as a pushed clip and the restore as its removal. The unclip has to stand
    // before the rectangle, or that would still be cut to the selected region.
    EXPECT_EQ(names, QStringList({u"clip"_qs, u"selectClip"_qs, u"unclip"_qs, u"rectangle"_qs}));
    EXPECT_EQ(replay.calls(QStringLiteral("selectClip")).front().args, (QList<int>{10, 20, 30, 40}));
}

// libwmf reads the region records of selected clips.
TEST(PlaceableHeader, SelectedClipsAreReadByLibwmf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    if (tool.isEmpty())
        GTEST_SKIP() << "wmf2svg (Debian package libwmf-bin) is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clips.wmf"));
    ASSERT_TRUE(PlaceableHeader::forExtent(300, 200, 96)->save(path, recordedClips()));
    TestProgram run(toolCommand(tool, {QStringLiteral("-o"), dir.filePath(QStringLiteral("clips.svg")), path}));
    EXPECT_TRUE(run.finish()) << run.errors();
    // The tool can finish successfully and still complain about a record, so its error output has
    // to be empty too.
    EXPECT_EQ(run.errors(), "");
}

} // namespace varo::wmf
