/*
 * Checks what PaintSwlt draws by reading back, in order, the calls noted by a recording surface.
 * The fixture sets up two related works, the second selected, with a note and a picture, and
 * paint() runs the painter over them with the overlay a test hands in. The tests look at the order
 * of the layers, at what a mouse mode adds on top, and at the modes that leave the canvas alone.
 */
#include "swltscene.h"

#include "model/ctask.h"
#include "nodedraw/paintswlt.h"
#include "views/cpics.h"
#include "views/ctxts.h"

namespace varo {
namespace {

using gfx::RecordingSurface;

class PaintSwltTest : public SwltDrawing
{
protected:
    PaintSwltTest()
    {
        // The entry "2;" names work 2 as the successor, which gives the painting its relation
        // line; selecting work 2 gives it the two shadow strips.
        placed(1, 0, 0)->join1 = u"2;"_qs;
        placed(2, 200, 0);
        at(2)->TES = 3;
        selection.Add(at(2));
        view->DTXTS = std::make_shared<CTxtS>();
        view->DTXTS->Add(u"注"_qs, 20, 150, 40, 20, 0, u"DejaVu Sans"_qs, 9);
        view->DPICS = std::make_shared<CPics>();
        const auto pic = std::make_shared<CPic>();
        pic->pic = std::make_shared<const QImage>(10, 10, QImage::Format_RGB32);
        pic->Pleft = 100;
        pic->Ptop = 150;
        pic->Pwidth = 10;
        pic->Pheight = 10;
        view->DPICS->AddEx(pic);
    }

    void paint(const SwltOverlay &overlay)
    {
        SwltPaint p{scene(), print, *view, selection, overlay};
        PaintSwlt(meta, p);
    }

    //! The names of the calls from the first with \a name on.
    QStringList namesFrom(const QString &name) const
    {
        QStringList names;
        for (const auto &call : rec.calls())
            if (!names.isEmpty() || call.name == name)
                names << call.name;
        return names;
    }

    CTasks selection;
};

TEST_F(PaintSwltTest, TheCanvasIsComposedInLayersForTheSingleCodeWindow)
{
    // Set before painting and expected unchanged after it, so a painter that switches the page
    // model over has to switch it back.
    print.Flag = 双代号;
    print.Device = 打印;
    print.mDWLT = std::make_shared<CDWLT>();
    paint({});
    // Cleared, the line and its head, the labels, two boxes, the picture, the note, two shadow strips.
    const auto all = rec.calls();
    ASSERT_FALSE(all.isEmpty());
    EXPECT_EQ(all.first().name, u"rectangle"_qs);
    EXPECT_EQ(all.first().args, (QList<int>{0, 0, 401, 301}));
    EXPECT_EQ(all.first().brush.color, 0xFFFFFFu);
    // Neighbouring calls of one name are folded into one entry, so the list shows the order of the
    // layers and not the number of calls: the two shadow strips are the single last "rectangle".
    QStringList kinds;
    for (const auto &call : all.mid(1))
        if (kinds.isEmpty() || kinds.last() != call.name)
            kinds << call.name;
    EXPECT_EQ(kinds, (QStringList{u"line"_qs, u"polygon"_qs, u"text"_qs, u"rectangle"_qs, u"line"_qs, u"text"_qs,
                                  u"rectangle"_qs, u"line"_qs, u"text"_qs, u"image"_qs, u"drawText"_qs,
                                  u"rectangle"_qs}));
    EXPECT_EQ(rec.calls(u"image"_qs).first().args.mid(0, 2), (QList<int>{100, 150}));
    EXPECT_EQ(rec.calls(u"drawText"_qs).first().text, u"注"_qs);
    // The page model draws for the single-code window only while the canvas is painted.
    EXPECT_EQ(print.Flag, 双代号);
    EXPECT_EQ(print.Device, 打印);
}

TEST_F(PaintSwltTest, TheOverlayFollowsTheMouseMode)
{
    struct Case
    {
        const char *mode;
        QStringList after; // the calls after the second shadow strip
        int rop, penStyle;
        uint32_t color;
    };
    // SELEWORKS has to stay last, since the check after the loop reads its band from the recorder.
    const Case cases[] = {
        {"", {}, 0, 0, 0},
        {"TXTCANCHANGE", {u"rectangle"_qs, u"rectangle"_qs}, gfx::R2_COPYPEN, gfx::PS_SOLID, 0xFF0000},
        {"WOKADDREL", {u"line"_qs}, gfx::R2_XORPEN, gfx::PS_SOLID, 0x00FF00},
        {"WOKCHANGE", {u"rectangle"_qs, u"rectangle"_qs}, gfx::R2_XORPEN, gfx::PS_SOLID, 0x0000FF},
        {"SELEWORKS", {u"rectangle"_qs}, gfx::R2_XORPEN, gfx::PS_DOT, 0x808080},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.mode);
        rec.clear();
        // Each case fills in the whole overlay, so only the mode decides what is drawn: WOKADDREL
        // must show the rubber line and none of the rectangles.
        SwltOverlay o;
        o.mode = QString::fromUtf8(k.mode);
        o.grips = {QRect(10, 10, 8, 8), QRect(30, 10, 8, 8)};
        o.rubberLine = QLine(5, 5, 60, 70);
        o.rubberColor = 0x00FF00;
        o.dragRects = {QRect(10, 10, 113, 57), QRect(200, 10, 113, 57)};
        o.band = QRect(1, 2, 50, 60);
        o.bandColor = 0x808080;
        paint(o);
        const auto all = rec.calls();
        // The overlay is what follows the last solid black rectangle, the second shadow strip. An
        // overlay rectangle with such a brush would be taken for a shadow and drop out of the
        // list.
        qsizetype lastShadow = -1;
        for (qsizetype i = 0; i < all.size(); ++i)
            if (all[i].name == u"rectangle"_qs && all[i].brush.color == 0 && all[i].brush.style == gfx::BS_SOLID)
                lastShadow = i;
        ASSERT_GE(lastShadow, 0);
        QStringList after;
        for (const auto &call : all.mid(lastShadow + 1))
            after << call.name;
        EXPECT_EQ(after, k.after);
        for (const auto &call : all.mid(lastShadow + 1)) {
            EXPECT_EQ(call.rop2, k.rop);
            EXPECT_EQ(call.pen.style, k.penStyle);
            EXPECT_EQ(call.pen.color, k.color);
            EXPECT_EQ(call.pen.width, 1);
        }
    }
    // The band runs over its corners: right and bottom are exclusive.
    EXPECT_EQ(rec.calls(u"rectangle"_qs).last().args, (QList<int>{1, 2, 51, 62}));
}

TEST_F(PaintSwltTest, WhileANoteOrPictureChangesTheCanvasKeepsItsPicture)
{
    // Not even the clearing rectangle may be recorded. The recorder is not cleared between the
    // modes, so a call made for PICCHANGE would fail TXTCHANGE too.
    for (const char *mode : {"PICCHANGE", "TXTCHANGE"}) {
        SwltOverlay o;
        o.mode = QString::fromUtf8(mode);
        paint(o);
        EXPECT_TRUE(rec.calls().isEmpty()) << mode;
    }
}

} // namespace
} // namespace varo
