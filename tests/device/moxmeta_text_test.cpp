/*
 * Checks how the layer places, trims, cuts and wraps text, and how it writes drawings as text
 * records instead of drawing them. Boxed text reaches the surface as drawText with formatting
 * flags, while text set at a point arrives as text with an alignment, so the tests read two kinds
 * of call. Fonts and text sizes come from the shadow picture where one is set. Refused placements
 * are gathered while drawing and shown later by ShowDeferredMessages. A record file opens with
 * setStrPMF and is ended by the next setStrPMF or by the layer's end.
 */
#include "device/drawobject.h"
#include "moxmetatesting.h"
#include "scriptedprompt.h"
#include "vberrortesting.h"

#include <QFile>
#include <QTemporaryDir>

namespace varo {

using namespace gfx;

namespace {

struct TextCall
{
    int x, y;
    QString text;
    int align;
};

// Gathers the calls that set text at a point; boxed text is recorded under drawText and does not
// show up here.
QList<TextCall> texts(const RecordingSurface &rec)
{
    QList<TextCall> out;
    for (const auto &c : rec.calls(QStringLiteral("text")))
        out.append(TextCall{c.args[0], c.args[1], c.text, c.textAlign});
    return out;
}

} // namespace

// Each placement's formatting flags, in a box one pixel in on the left and two on the right.
TEST_F(MoxMetaTest, DrawTxtExFlagsByPlacement)
{
    const QList<std::pair<int, int>> cases{{0, 32}, {1, 37}, {2, 293}, {3, 36}, {4, 38},
                                           {7, 33}, {8, 41}, {10, 17}, {11, 16}};
    for (const auto &[placement, flags] : cases) {
        rec.clear();
        m.DrawTxtEx(&rec, QStringLiteral("  网络 "), RECT{10, 20, 110, 40}, placement);
        ASSERT_EQ(rec.calls(QStringLiteral("drawText")).size(), 1) << placement;
        const auto call = rec.calls(QStringLiteral("drawText")).front();
        EXPECT_EQ(call.args, (QList<int>{11, 20, 108, 40, flags})) << placement;
        EXPECT_EQ(call.text, QStringLiteral("网络"));
    }
    EXPECT_TRUE(m.deferredMessages().isEmpty());
}

// A placement a member does not offer draws nothing during the drawing and is
// reported once, afterwards.
TEST_F(MoxMetaTest, BadPlacementsAreReportedAfterTheDrawing)
{
    ScriptedPrompt prompt;
    for (const int placement : {5, 6, 12, 13, 14})
        m.DrawTxtEx(&rec, QStringLiteral("a"), RECT{0, 0, 50, 20}, placement);
    m.DrawTxtSpace(&rec, QStringLiteral("a"), 0, 0, 50, 20, 9);
    m.DrawTxt(&rec, QStringLiteral("a"), 0, 0, 50, 20, 11);
    EXPECT_TRUE(rec.calls(QStringLiteral("drawText")).isEmpty());
    // Nothing may pop up in the middle of a drawing, so the refusals so far have just been noted.
    EXPECT_TRUE(prompt.shown().isEmpty());
    m.DrawTxtSpace(&rec, QStringLiteral("a"), 0, 0, 50, 20, 10);
    m.ShowDeferredMessages();
    // Several refusals share one message.
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("DrawText Parameter")});
    // Showing the messages uses them up, so a second call adds nothing.
    m.ShowDeferredMessages();
    EXPECT_EQ(prompt.shown().size(), 1);
}

TEST_F(MoxMetaTest, VerticalTextGoesDownByTheCharacterHeight)
{
    // Makes the width differ from the height of 16, so that the numbers below tell which of the
    // two is used.
    rec.charWidth = 12;
    m.DrawTxtEx(&rec, QStringLiteral(" 双代号 "), RECT{0, 0, 100, 300}, 垂直写水平居中);
    const QList<TextCall> got = texts(rec);
    ASSERT_EQ(got.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(got[i].x, 42); // (0 + 100 - 16) / 2: the height, not the width
        EXPECT_EQ(got[i].y, 16 * i);
    }
    EXPECT_EQ(got[1].text, QStringLiteral("代"));
    rec.clear();
    m.DrawTxtEx(&rec, QStringLiteral("   "), RECT{0, 0, 100, 300}, 垂直写水平居中);
    // Nothing is left after trimming, so the surface sees no call of any kind.
    EXPECT_TRUE(rec.calls().isEmpty());
}

TEST_F(MoxMetaTest, DrawTxtOrdersTheCornersAndDrawTxtSpaceDoesNot)
{
    m.DrawTxt(&rec, QStringLiteral(" a "), 110, 40, 10, 20, 1);
    // 2085 is 2048 + 37: placement 1 as above, plus the flag that keeps an ampersand as a plain
    // character. The spaces stay, since DrawTxt does not trim.
    EXPECT_EQ(rec.calls(QStringLiteral("drawText")).front().args, (QList<int>{10, 20, 110, 40, 2085}));
    EXPECT_EQ(rec.calls(QStringLiteral("drawText")).front().text, QStringLiteral(" a "));
    EXPECT_EQ(m.textRect(), (RECT{10, 20, 110, 40}));
    m.DrawTxtSpace(&rec, QStringLiteral("a"), 110, 40, 10, 20, 8);
    // The corners are kept as given, so the box stays inverted.
    EXPECT_EQ(m.textRect(), (RECT{110, 40, 10, 20}));
}

// Reference points of the placements in the box (10, 20)-(110, 60) for a text 16 high.
TEST_F(MoxMetaTest, TextRectPlacements)
{
    RecordingSurface picture;
    DrawObject shadow(&picture);
    m.ShadowPic = &shadow;
    struct Case
    {
        int placement, x, y, align;
    };
    // Centred heights come from (20 + 60 - 16) / 2 = 32. The bottom placements use the box's lower
    // edge as the baseline, so no text height enters into them.
    const Case cases[] = {
        {0, 10, 20, TA_LEFT | TA_TOP},   {1, 60, 32, TA_CENTER | TA_TOP},    {3, 10, 32, TA_LEFT | TA_TOP},
        {4, 110, 32, TA_RIGHT | TA_TOP}, {7, 60, 20, TA_CENTER | TA_TOP},    {8, 60, 60, TA_CENTER | TA_BASELINE},
        {12, 110, 20, TA_RIGHT | TA_TOP}, {13, 10, 60, TA_LEFT | TA_BASELINE}, {14, 110, 60, TA_RIGHT | TA_BASELINE},
    };
    for (const Case &c : cases) {
        rec.clear();
        m.TextRect(QStringLiteral("abc"), 10, 20, 110, 60, c.placement);
        const QList<TextCall> got = texts(rec);
        ASSERT_EQ(got.size(), 1) << c.placement;
        EXPECT_EQ(got[0].x, c.x) << c.placement;
        EXPECT_EQ(got[0].y, c.y) << c.placement;
        EXPECT_EQ(got[0].align, c.align) << c.placement;
        // The alignment stays selected on the target after the call.
        EXPECT_EQ(rec.textAlign(), c.align) << c.placement;
    }
}

TEST_F(MoxMetaTest, TextRectCutsTextsWiderThanTheBox)
{
    RecordingSurface picture;
    // Widths are measured on the shadow picture, so ten characters count as 200 there whatever the
    // target would say.
    picture.charWidth = 20;
    DrawObject shadow(&picture);
    m.ShadowPic = &shadow;
    m.TextRect(QStringLiteral("0123456789"), 0, 0, 50, 20, 上左对齐); // 50 / 200 x 10 = 2.5, to even 2
    m.TextRect(QStringLiteral("01"), 0, 0, 50, 20, 上左对齐);
    // The right edge lies left of the left one, so nothing fits and no text is drawn; hence two
    // results for three calls.
    m.TextRect(QStringLiteral("01"), 50, 0, 0, 20, 上左对齐);
    QStringList got;
    for (const auto &t : texts(rec))
        got << t.text;
    EXPECT_EQ(got, (QStringList{QStringLiteral("01"), QStringLiteral("01")}));
}

TEST_F(MoxMetaTest, TextPntCentresOnThePoint)
{
    rec.charHeight = 13;
    m.TextPnt(QStringLiteral(" ab "), 100, 10, 水平垂直居中);
    const QList<TextCall> got = texts(rec);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].y, 4); // 10 - 6.5 = 3.5, to even 4
    EXPECT_EQ(got[0].x, 100);
    EXPECT_EQ(got[0].text, QStringLiteral("ab"));
    EXPECT_EQ(got[0].align, TA_CENTER | TA_TOP);
    // Placement 2 leaves the alignment alone, so the one already set on the target is still in
    // force.
    rec.setTextAlign(TA_RIGHT);
    m.TextPnt(QStringLiteral("x"), 5, 6, 2);
    EXPECT_EQ(texts(rec).back().align, TA_RIGHT);
}

TEST_F(MoxMetaTest, TXOutBreaksOnEveryLineEnd)
{
    // A carriage return with a line feed counts as one break; two would give an empty line between
    // A and B.
    for (const char16_t *text : {u"A\r\nB", u"A\rB", u"A\nB"}) {
        rec.clear();
        m.TXOut(&rec, QString::fromUtf16(text), 10.5f, 20);
        const QList<TextCall> got = texts(rec);
        ASSERT_EQ(got.size(), 2);
        EXPECT_EQ(got[0].text, QStringLiteral("A"));
        EXPECT_EQ(got[1].text, QStringLiteral("B"));
        EXPECT_EQ(got[0].x, 10); // 10.5 to even
        // One line of 16 below the start at 20.
        EXPECT_EQ(got[1].y, 36);
    }
}

// A long name is wrapped from its end; the lines read top to bottom.
TEST_F(MoxMetaTest, DrawTaskNameWrapsFromTheEnd)
{
    QString name = QStringLiteral("ABCDEFG");
    RECT up{0, 100, 30, 0};
    // The box, 30 wide, takes three characters a line. The last ones are drawn first at y 100 and
    // each further line goes 16 higher: EFG at 100, BCD at 84, A at 68.
    m.DrawTaskName(QString(), name, QStringLiteral("5"), up, POINTAPI{7, 120}, 16, 10);
    const QList<TextCall> got = texts(rec);
    ASSERT_EQ(got.size(), 4);
    EXPECT_EQ(got[0].text, QStringLiteral("EFG"));
    EXPECT_EQ(got[0].y, 100);
    EXPECT_EQ(got[1].text, QStringLiteral("BCD"));
    EXPECT_EQ(got[2].text, QStringLiteral("A"));
    EXPECT_EQ(got[2].y, 68);
    EXPECT_EQ(got[3].text, QStringLiteral("5日"));
    EXPECT_EQ(QPoint(got[3].x, got[3].y), QPoint(7, 120));
    // The name is consumed while wrapping, so a caller that needs it again must pass a copy. The
    // top of the box moves to the highest line written.
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(up, (RECT{0, 68, 30, 0}));
}

TEST_F(MoxMetaTest, DrawTaskNameCentresAFittingName)
{
    QString name = QStringLiteral("AB");
    RECT up{0, 50, 100, 0};
    // The first argument is put in front of the name, and the two are centred as one text of 3 x 8
    // = 24 units.
    m.DrawTaskName(QStringLiteral("1"), name, QStringLiteral("0"), up, POINTAPI{}, 16, 8, true, 1);
    const QList<TextCall> got = texts(rec);
    ASSERT_EQ(got.size(), 1); // a duration of 0 is not written
    EXPECT_EQ(got[0].text, QStringLiteral("1AB"));
    EXPECT_EQ(got[0].x, 37); // (100 - 24) / 2 - 1
    EXPECT_EQ(up.Right, 37 + 24);
    // The duration must read as a number, since it is compared with 0.
    EXPECT_EQ(errorNumberOf([&] { m.DrawTaskName(QString(), name, QStringLiteral("x"), up, POINTAPI{}, 16, 8); }),
              VbError::TypeMismatch);
}

TEST(MoxMetaRecords, FileHoldsQuotedRecordsAndIsAlwaysEnded)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("a.txt")), second = dir.filePath(QStringLiteral("b.txt"));
    RecordingSurface rec, picture;
    DrawObject shadow(&picture);
    shadow.setFont(FontSpec{QStringLiteral("宋体"), 10.5});
    {
        // The inner block ends the layer before the files are read; its end is what writes the
        // second EOF.
        MoxMeta m{ScreenGeometry{}};
        m.GetHDC(&rec);
        m.ShadowPic = &shadow;
        m.setStrPMF(first);
        m.SetPen(255, 0, 1);
        m.LineT(1, 2, 3, 4);
        m.TextPnt(QStringLiteral("说\"明\""), 5, 6);
        // An arc has no record form: it leaves no line in the first file and does not reach the
        // surface either.
        m.ArcT(2, 0, 0, 5, 5, 0, 0, 0, 0);
        m.setStrPMF(second); // the first file is ended here
        m.DrawTr(&rec, 100, 50, 0, 255);
        m.TXOut(&rec, QStringLiteral("x"), 1.5f, 2.25f);
    } // and the second one here
    // While a record file is open, drawing goes there instead of to the target.
    EXPECT_TRUE(rec.calls().isEmpty());
    const auto read = [](const QString &path) {
        QFile f(path);
        // EXPECT_TRUE, because ASSERT_TRUE cannot be used in a lambda that returns a value.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    // Texts are quoted with inner quotes doubled, and Chinese is stored in two bytes a character,
    // not as UTF-8. The font name and its 10.5 points come from the shadow picture.
    EXPECT_EQ(read(first), QByteArray("BEGIN\r\nL,1,2,3,4,255,0,1,0\r\nT,5,6,\"\xcb\xce\xcc\xe5\",10.5,0,\"\xcb\xb5\"\"\xc3\xf7\"\"\",3,3\r\nEOF\r\n"));
    // The head is stored as its five points followed by the colour. The text keeps 1.5 and 2.25 as
    // given, where drawing on a surface would round them.
    EXPECT_EQ(read(second), QByteArray("BEGIN\r\nS,5,100,50,91,53,94,50,91,47,100,50,255\r\nT,1.5,2.25,\"\xcb\xce\xcc\xe5\",10.5,0,\"x\",3,3\r\nEOF\r\n"));
}

TEST(MoxMetaRecords, OpenedAndClosedAtOnceHoldsBeginAndEof)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.txt"));
    MoxMeta m{ScreenGeometry{}};
    m.setStrPMF(path);
    // An empty name ends the open file without opening another, so the file is complete while the
    // layer still lives.
    m.setStrPMF(QString());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("BEGIN\r\nEOF\r\n"));
    EXPECT_EQ(m.strPMF(), QString());
}

} // namespace varo
