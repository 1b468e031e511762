// MoxMeta: text output.
#include "device/moxmeta.h"

#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "device/drawingrecordfile.h"
#include "device/drawobject.h"
#include "device/surface.h"
#include "device/textlayout.h"

#include <QHash>

namespace varo {

using vb::CLng;
using namespace gfx;

namespace {

const QString DrawTextParameter = QStringLiteral("DrawText Parameter");

// Leading and trailing blanks off, as the text members trim.
QString trimBlanks(const QString &text)
{
    // Only the space character is removed; tabs and line breaks at the ends stay.
    qsizetype start = 0, end = text.size();
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    return text.mid(start, end - start);
}

// Takes right and bottom as exclusive edges, while a QRect built from two points includes both.
// box(0, 0, 10, 5) is therefore 10 wide and 5 high.
QRect box(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// Where a text goes for a placement at a point or in a box: the alignment,
// the point and the codes (h, v) of the text record.
struct Placement
{
    int align;
    int h, v;
};

// Vertical centring (v of 2) still uses TA_TOP, because the callers move y up by half the text
// height themselves. A style without an entry gives no value: TextRect then draws nothing, while
// TextPnt still puts the text at its point.
std::optional<Placement> placement(int Pstyle)
{
    switch (Pstyle) {
    case 上左对齐:
        return Placement{TA_LEFT | TA_TOP, 1, 1};
    case 水平垂直居中:
        return Placement{TA_CENTER | TA_TOP, 2, 2};
    case 左对齐垂直居中:
        return Placement{TA_LEFT | TA_TOP, 1, 2};
    case 右对齐垂直居中:
        return Placement{TA_RIGHT | TA_TOP, 3, 2};
    case 上对齐水平居中:
        return Placement{TA_CENTER | TA_TOP, 2, 1};
    case 下对齐水平居中:
        return Placement{TA_CENTER | TA_BASELINE, 2, 3};
    case 上右对齐:
        return Placement{TA_RIGHT | TA_TOP, 3, 1};
    case 下左对齐:
        return Placement{TA_LEFT | TA_BASELINE, 1, 3};
    case 下右对齐:
        return Placement{TA_RIGHT | TA_BASELINE, 3, 3};
    default:
        return std::nullopt;
    }
}

} // namespace

// The surface of ShadowPic is preferred over mdc, so sizes may come from another surface than the
// one drawn on. With neither, the default QSize has -1, not 0, for width and height.
QSize MoxMeta::measure(const QString &text) const
{
    if (ShadowPic && ShadowPic->hdc())
        return ShadowPic->hdc()->textExtent(text);
    return mdc ? mdc->textExtent(text) : QSize();
}

// Needs ShadowPic for the font name and size and throws without it. The codes are written
// mirrored: 1 becomes 3, 2 stays 2 and 3 becomes 1.
void MoxMeta::textRecord(float x, float y, const QString &text, int h, int v)
{
    if (!ShadowPic)
        throw VbError(VbError::ObjectNotSet);
    mPMF->write('T', {x, y, ShadowPic->FontName(), float(ShadowPic->FontSize()), txtcolor(), text,
                      4 - h, 4 - v});
}

void MoxMeta::DrawTxtEx(Surface *hdc, const QString &Txt, const RECT &Temrect, int Pstyle)
{
    static const QHash<int, int> flags{{0, 32}, {1, 37}, {2, 293}, {3, 36}, {4, 38},
                                       {7, 33}, {8, 41}, {10, 17}, {11, 16}};
    if (!hdc)
        return;
    const QString text = trimBlanks(Txt);
    hdc->setTextAlign(TA_LEFT | TA_TOP);
    if (Pstyle == 垂直写水平居中) {
        if (text.isEmpty())
            return;
        // The height of one sample character serves as both step and assumed width, so the column
        // is centred without measuring each character. For a box from 0 to 40 and a height of 16,
        // x is 12.
        const int cy = hdc->textExtent(QStringLiteral("于")).height();
        const int32_t x = CLng((double(Temrect.Left) + Temrect.Right - cy) / 2);
        int32_t y = Temrect.Top;
        for (const QChar c : text) {
            hdc->textOut(x, y, QString(c));
            y = CLng(double(y) + cy);
        }
        return;
    }
    if (!flags.contains(Pstyle)) {
        defer(DrawTextParameter);
        return;
    }
    // The box is narrowed by 1 on the left and 2 on the right, which keeps the text off the cell
    // borders.
    hdc->drawText(box(Temrect.Left + 1, Temrect.Top, Temrect.Right - 2, Temrect.Bottom), text, flags.value(Pstyle));
}

void MoxMeta::DrawTxt(Surface *hdc, const QString &Txt, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int Pstyle)
{
    static const QHash<int, int> flags{{0, 2320}, {1, 2085}, {2, 2341}, {3, 2084},
                                       {4, 2086}, {5, 2340}, {7, 2049}, {12, 2050}};
    // The corners are put in order and stored before the null test, so mTextRect is updated even
    // when nothing is drawn.
    mTextRect = RECT{std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
    if (!hdc)
        return;
    hdc->setTextAlign(TA_LEFT | TA_TOP);
    if (flags.contains(Pstyle))
        hdc->drawText(box(mTextRect.Left, mTextRect.Top, mTextRect.Right, mTextRect.Bottom), Txt, flags.value(Pstyle));
}

// The style numbers are not those of DrawTxt: 0 maps to 2084 here and to 2320 there. Corners are
// stored as given, without ordering, and style 9 only stores the rectangle.
void MoxMeta::DrawTxtSpace(Surface *hdc, const QString &Txt, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
                           int Pstyle)
{
    static const QHash<int, int> flags{{0, 2084}, {1, 2085}, {2, 2086}, {3, 2320}, {4, 2049},
                                       {5, 2050}, {6, 2340}, {7, 2341}, {8, 2342}};
    mTextRect = RECT{X1, Y1, X2, Y2};
    if (!hdc || Pstyle == 9)
        return;
    if (!flags.contains(Pstyle)) {
        defer(DrawTextParameter);
        return;
    }
    hdc->drawText(box(X1, Y1, X2, Y2), Txt, flags.value(Pstyle));
}

// Without ShadowPic the work goes to DrawTxt, which has its own style table. Otherwise the text is
// cut to the width, placed by its style, and then recorded or drawn on mdc.
void MoxMeta::TextRect(const QString &Txt, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int Pstyle)
{
    if (X2 < X1)
        return;
    if (!ShadowPic) {
        DrawTxt(mdc, Txt, X1, Y1, X2, Y2, Pstyle);
        return;
    }
    const QSize extent = measure(Txt);
    QString text = Txt;
    // The cut assumes characters of equal width: 8 characters measuring 100 in a box of 50 keep
    // the first 4. The division is reached only with a positive width, because X2 is not below X1
    // here.
    if (extent.width() > X2 - X1)
        text = Txt.left(CLng(double(X2 - X1) / extent.width() * Txt.size()));
    const std::optional<Placement> at = placement(Pstyle);
    if (!at)
        return;
    const int32_t midX = CLng((double(X1) + X2) / 2);
    const int32_t middleY = CLng((double(Y1) + Y2 - extent.height()) / 2);
    const int h = at->h, v = at->v;
    const int32_t x = h == 1 ? X1 : (h == 2 ? midX : X2);
    const int32_t y = v == 1 ? Y1 : (v == 2 ? middleY : Y2);
    if (mdc)
        mdc->setTextAlign(at->align);
    // A record with centred code 2 gets the middle of the box, while drawing needs the top of the
    // text. For a box from 0 to 40 and a height of 10, the record holds 20 and textOut gets 15.
    if (mPMF->isOpen())
        textRecord(float(x), float(v == 2 ? CLng((double(Y1) + Y2) / 2) : y), text, h, v);
    else if (mdc)
        mdc->textOut(x, y, text);
}

void MoxMeta::TextRectA(const QString &Txt, const RECT &R, int Pstyle)
{
    TextRect(Txt, R.Left, R.Top, R.Right, R.Bottom, Pstyle);
}

void MoxMeta::TextPnt(const QString &Txt, int32_t x, int32_t Y, int Pstyle)
{
    const QString text = trimBlanks(Txt);
    const int cy = measure(text).height();
    const std::optional<Placement> at = placement(Pstyle);
    int32_t y = Y;
    // For a centred style the point is the middle of the text: Y 100 with a height of 16 draws
    // from 92. An unknown style keeps the surface's alignment and passes codes 0, which textRecord
    // writes as 4.
    if (at) {
        if (at->v == 2)
            y = CLng(Y - cy / 2.0);
        if (mdc)
            mdc->setTextAlign(at->align);
    }
    const int h = at ? at->h : 0, v = at ? at->v : 0;
    if (mPMF->isOpen())
        textRecord(float(x), float(y), text, h, v);
    else if (mdc)
        mdc->textOut(x, y, text);
}

// Measures the text without its outer blanks. A null surface leaves W and h untouched, so callers
// should set them beforehand.
void MoxMeta::GTxtWH(Surface *hdc, const QString &Txt, int32_t &W, int32_t &h)
{
    if (!hdc)
        return;
    const QSize extent = hdc->textExtent(trimBlanks(Txt));
    W = extent.width();
    h = extent.height();
}

void MoxMeta::TXOut(Surface *hdc, const QString &Txt, float x, float Y)
{
    if (Txt.isEmpty())
        return;
    if (mdc)
        mdc->setTextAlign(TA_LEFT | TA_TOP);
    const QStringList lines = TextLayout::splitLines(Txt);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Each line moves Y by its own height, measured on hdc; the last one needs no step.
        // Without hdc the step is 0, and all recorded lines share one Y.
        const float lineHeight = (i + 1 < lines.size() && hdc) ? float(hdc->textExtent(lines[i]).height()) : 0.0f;
        if (mPMF->isOpen())
            textRecord(x, Y, lines[i], 1, 1);
        else if (hdc)
            hdc->textOut(CLng(x), CLng(Y), lines[i]);
        Y += lineHeight;
    }
}

void MoxMeta::DrawTxtItalic(DrawObject &aPic, const QString &Txt, int32_t X1, int32_t Y1, float Angle, bool BnWMF)
{
    Surface *dc = BnWMF ? mdc : aPic.hdc();
    if (!dc)
        return;
    // The font comes from aPic even when drawing on mdc, but is sized for the resolution of the
    // target surface.
    Font turned = DrawObject::logicalFont(aPic.Font(), dc->logPixelsY());
    // Escapement counts tenths of a degree, so an Angle of 15 becomes 150.
    turned.escapement = CLng(Angle * 10.0);
    const Font previous = dc->font();
    dc->setFont(turned);
    dc->textOut(X1, Y1, trimBlanks(Txt));
    dc->setFont(previous);
}

// Places a task's name above its line and its duration below. aName and UpRect are changed for the
// caller: aName gains the ID in front and ends up empty when it is wrapped, and UpRect ends up
// around the text.
void MoxMeta::DrawTaskName(const QString &aID, QString &aName, const QString &aDay, RECT &UpRect,
                           const POINTAPI &DownPoint, int32_t FontH, int32_t FontW, bool blnShowName,
                           int16_t dwltxtAli, int16_t NameOffset)
{
    if (!aID.isEmpty())
        aName = aID + aName;
    const QString day = aDay + QStringLiteral("日");
    const int nameW = measure(aName).width();
    const int dayW = measure(day).width();
    const int32_t a = UpRect.Left, b = UpRect.Right;
    const int32_t w = CLng(double(b) - a);
    const float half = float(w - nameW) / 2;
    UpRect.Left = CLng(double(a) + NameOffset);
    UpRect.Right = CLng(double(b) + NameOffset);
    // Alignment applies only if the name fits. For a box from 0 to 100, a name of 40 and no
    // offset, centring gives 29 to 70; that is 41 wide, so the name stays on one line below. Right
    // alignment starts at 60.
    if (half >= 0) {
        if (dwltxtAli == 1) {
            UpRect.Left = CLng(half + a + NameOffset - 1);
            UpRect.Right = CLng(double(b) + NameOffset - half);
        } else if (dwltxtAli == 2) {
            UpRect.Left = CLng(double(b) + NameOffset - nameW);
        }
    }
    if (FontW == 0)
        throw VbError(11, QStringLiteral("Division by zero"));
    // The number of characters per line, at least 2, so that each pass of the loop below takes
    // something off the name.
    const int32_t n = std::max(2, CLng(double(UpRect.Right - UpRect.Left) / FontW));
    int32_t drawn;
    if (UpRect.Right - UpRect.Left < nameW) {
        // The name is cut from its end and stacked upwards, so the last piece stays at the
        // original Top. Ten characters at 4 per line with FontH 12 and Top 100 go to 100, 88 and
        // 76. The loop also runs when nothing is shown, because UpRect.Top depends on it.
        while (!aName.isEmpty()) {
            const QString piece = aName.right(n);
            aName.chop(piece.size());
            if (blnShowName)
                TXOut(mdc, piece, float(UpRect.Left), float(UpRect.Top));
            UpRect.Top = CLng(double(UpRect.Top) - FontH);
        }
        // The loop has moved one line too far, to 64 in that case; this brings Top back to the
        // highest piece, at 76.
        UpRect.Top = CLng(double(UpRect.Top) + FontH);
        drawn = CLng(double(FontW) * n);
    } else {
        if (blnShowName)
            TXOut(mdc, aName, float(UpRect.Left), float(UpRect.Top));
        drawn = mdc ? mdc->textExtent(aName).width() : 0;
    }
    UpRect.Right = CLng(double(UpRect.Left) + drawn);
    // A duration of 0 gets no label, but UpRect has already been settled for the caller.
    if (vb::toNumber(aDay) == 0)
        return;
    // The label uses the original edges a and b, so NameOffset moves the name but not the
    // duration.
    if (dwltxtAli == 0)
        TXOut(mdc, day, float(DownPoint.x), float(DownPoint.y));
    else if (dwltxtAli == 1)
        TXOut(mdc, day, float(w - dayW) / 2 + a, float(DownPoint.y));
    else if (dwltxtAli == 2)
        TXOut(mdc, day, float(b - dayW), float(DownPoint.y));
}

} // namespace varo
