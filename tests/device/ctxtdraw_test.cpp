/*
 * Checks how text notes are drawn: one note at a point with an optional frame and leader, one note
 * centred in a box, and a whole set of notes. Each test draws through a DrawObject onto a
 * RecordingSurface and compares the recorded calls. Text is looked up as drawText calls, while
 * figures() lists everything else, so an empty list there means no frame or leader was drawn. Font
 * and colour stay set on the DrawObject afterwards and are checked there.
 */
#include "device/ctxtdraw.h"
#include "device/drawobject.h"
#include "device/moxmeta.h"
#include "device/recordingsurface.h"
#include "model/rect.h"
#include "views/ctxt.h"
#include "views/ctxts.h"

#include <gtest/gtest.h>

namespace varo {

using namespace gfx;

namespace {

CTxt note(const QString &text)
{
    CTxt txt;
    txt.mText = text;
    txt.MFONT = QStringLiteral("宋体");
    txt.MFSIZE = 9;
    txt.Mcolor = 0x0000FF;
    txt.bnItalic = true;
    return txt;
}

// rec must stay declared before pic, which is built with its address.
struct Canvas
{
    RecordingSurface rec;
    DrawObject pic{&rec};
};

// The calls of everything but text, as name and coordinates.
QStringList figures(const RecordingSurface &rec)
{
    QStringList out;
    for (const RecordingSurface::Call &c : rec.calls()) {
        if (c.name == QStringLiteral("drawText"))
            continue;
        QStringList args;
        for (int a : c.args)
            args << QString::number(a);
        out << c.name + u' ' + args.join(u',');
    }
    return out;
}

} // namespace

TEST(CTxtDraw, TXOutWritesTheTextFromItsTopLeftInTheScaledFont)
{
    Canvas p;
    CTxtDraw::TXOut(note(QStringLiteral("a\r\nb")), p.pic, 30, 40, 2);
    EXPECT_EQ(p.pic.FontName(), QStringLiteral("宋体"));
    EXPECT_EQ(p.pic.FontSize(), 18);
    EXPECT_TRUE(p.pic.Font().italic);
    EXPECT_FALSE(p.pic.Font().bold);
    EXPECT_EQ(p.pic.ForeColor, 0xFFu);
    const auto texts = p.rec.calls(QStringLiteral("drawText"));
    ASSERT_EQ(texts.size(), 1);
    // The rectangle is only 4 by 4. DT_NOCLIP lets the text run past it, and DT_NOPREFIX keeps an
    // ampersand an ordinary character.
    EXPECT_EQ(texts[0].args, (QList<int>{30, 40, 34, 44, DT_NOPREFIX | DT_NOCLIP}));
    EXPECT_EQ(texts[0].text, QStringLiteral("a\r\nb"));
    EXPECT_EQ(texts[0].textColor, 0xFFu);
    EXPECT_EQ(texts[0].textAlign, TA_LEFT | TA_TOP);
    EXPECT_TRUE(figures(p.rec).isEmpty());
}

TEST(CTxtDraw, AnEmptyNoteSetsTheFontAndDrawsNothing)
{
    Canvas p;
    RECT frame{10, 20, 50, 40};
    const RECT leader{0, 0, 100, 100};
    // Frame and leader are both asked for, yet an empty text draws neither and leaves the caller's
    // rectangle unwidened. Only the font and colour are set.
    CTxtDraw::TXOut(note(QString()), p.pic, 0, 0, 1, true, true, &frame, &leader);
    EXPECT_EQ(p.pic.FontSize(), 9);
    EXPECT_EQ(p.pic.ForeColor, 0xFFu);
    EXPECT_TRUE(p.rec.calls().isEmpty());
    EXPECT_EQ(frame, (RECT{10, 20, 50, 40}));
}

TEST(CTxtDraw, TheFrameWidensTheCallersRectangleEachTime)
{
    Canvas p;
    RECT frame{10, 20, 50, 40};
    CTxtDraw::TXOut(note(QStringLiteral("a")), p.pic, 0, 0, 1, true, false, &frame);
    // The frame grows by 2 on the left, 1 at the top, 1 on the right and 2 at the bottom: 10, 20,
    // 50, 40 becomes 8, 19, 51, 42. It is written back through the pointer, so the second call
    // starts from the widened one and gives 6, 18, 52, 44.
    EXPECT_EQ(frame, (RECT{8, 19, 51, 42}));
    EXPECT_EQ(figures(p.rec), (QStringList{QStringLiteral("line 8,19,51,19"), QStringLiteral("line 51,19,51,42"),
                                           QStringLiteral("line 51,42,8,42"), QStringLiteral("line 8,42,8,19")}));
    EXPECT_EQ(p.rec.calls(QStringLiteral("line")).front().pen.color, 0xFFu);
    CTxtDraw::TXOut(note(QStringLiteral("a")), p.pic, 0, 0, 1, true, false, &frame);
    EXPECT_EQ(frame, (RECT{6, 18, 52, 44}));
}

TEST(CTxtDraw, TheLeaderIsTheLayersArrowScaledByFocus)
{
    struct Case
    {
        bool focus;
        float arrowScale;
        float drawnScale;
    };
    // Without focus the arrow scale is used as given. With focus, 1.5 is drawn as 2.
    const Case cases[] = {{false, 1, 1}, {false, 1.5f, 1.5f}, {true, 1.5f, 2}};
    const RECT leader{10, 10, 80, 50};
    for (const Case &c : cases) {
        Canvas p;
        const Pen before{gfx::PS_DOT, 1, 0x00FF00};
        // A pen unlike the note's colour, so that the last check shows TXOut puts the surface's
        // pen back after the leader.
        p.rec.setPen(before);
        CTxtDraw::TXOut(note(QStringLiteral("a")), p.pic, 0, 0, 1, false, true, nullptr, &leader, c.focus,
                        c.arrowScale);
        RecordingSurface expected;
        MoxMeta layer;
        // The expected lines come from the layer's own arrow between the same corners, so the test
        // holds no coordinates of its own.
        layer.DrawAnyWayTr(&expected, 10, 10, 80, 50, 0, 9, 3, c.drawnScale, true, true, c.focus);
        // Guards the comparison below, which two empty lists would pass.
        EXPECT_FALSE(figures(expected).isEmpty());
        EXPECT_EQ(figures(p.rec), figures(expected)) << c.focus << ' ' << c.arrowScale;
        EXPECT_EQ(p.rec.pen(), before);
    }
}

TEST(CTxtDraw, TXOutBarCentresTheTextInTheRectangle)
{
    struct Case
    {
        const char *text;
        QList<int> box;
        int top;
    };
    // The recording surface's lines are 16 high.
    const Case cases[] = {
        {"ab", {0, 0, 100, 100}, 42},
        {"a\nb", {0, 0, 100, 100}, 34},
        {"ab", {0, 0, 100, 49}, 16}, // 16.5 to even
        {"ab", {0, 1, 100, 50}, 18}, // 17.5 to even
        {"ab", {0, 0, 100, 10}, 0},  // taller than the box
    };
    for (const Case &c : cases) {
        Canvas p;
        CTxtDraw::TXOutBar(note(QString::fromUtf8(c.text)), p.pic, c.box[0], c.box[1], c.box[2], c.box[3], 1);
        const auto texts = p.rec.calls(QStringLiteral("drawText"));
        ASSERT_EQ(texts.size(), 1) << c.text;
        EXPECT_EQ(texts[0].args,
                  (QList<int>{c.box[0], c.top, c.box[2], c.box[3], DT_CENTER | DT_VCENTER | DT_NOPREFIX}))
            << c.text;
    }
    Canvas empty;
    CTxtDraw::TXOutBar(note(QString()), empty.pic, 0, 0, 10, 10, 2);
    EXPECT_EQ(empty.pic.FontSize(), 18);
    EXPECT_TRUE(empty.rec.calls().isEmpty());
}

TEST(CTxtDraw, TxtoutDrawsEveryNoteOfTheSetAtItsScaledPlace)
{
    CTxtS txts;
    const RECT anchor{3, 0, 0, 0};
    // The first note carries a frame and a leader, but Txtout draws the texts alone, as the empty
    // figures() below shows.
    const NoteLeader framed{true, true, &anchor};
    txts.Add(QStringLiteral("a"), 10.5f, 20, 0, 0, 0, QStringLiteral("宋体"), 9, {}, 1, framed);
    txts.Add(QStringLiteral("b"), 11.5f, 21.25f, 0, 0, 0, QStringLiteral("宋体"), 9);
    txts.Add(QStringLiteral("c"), 40, 40, 0, 0, 0, QStringLiteral("宋体"), 9, {}, 2);
    Canvas p;
    CTxtDraw::Txtout(txts, p.pic, 0, 0, 1);
    const auto texts = p.rec.calls(QStringLiteral("drawText"));
    // The second note names no set and is drawn with set 1. The third belongs to set 2 and is left
    // out.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0].args.mid(0, 2), (QList<int>{10, 20})); // 10.5 to even
    EXPECT_EQ(texts[1].args.mid(0, 2), (QList<int>{12, 21}));
    EXPECT_TRUE(figures(p.rec).isEmpty());

    Canvas set2;
    CTxtDraw::Txtout(txts, set2.pic, 10, 5, 2, 2);
    ASSERT_EQ(set2.rec.calls(QStringLiteral("drawText")).size(), 1);
    // The origin is taken off before scaling: (40 - 10) * 2 = 60 and (40 - 5) * 2 = 70.
    EXPECT_EQ(set2.rec.calls(QStringLiteral("drawText"))[0].args.mid(0, 2), (QList<int>{60, 70}));
    EXPECT_EQ(set2.pic.FontSize(), 18);
}

} // namespace varo
