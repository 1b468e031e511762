/*
 * Turns drawing calls and state changes into metafile records in one growing byte buffer, around
 * which metafile() puts a header and an end record. A call becomes parameters in the format's
 * order, and record() puts the length and function number before them. Changes of pen, brush and
 * font go through replaceObject(), which keeps a table of used slots in step with the one a player
 * builds, since records name objects by index alone. A font change also renews the metrics that
 * textExtent() measures with.
 */
#include "device/wmfrecorder.h"

#include "device/qtmapping.h"
#include "device/ansitext.h"
#include "wmf/wmfbytes.h"
#include "wmf/wmfformat.h"

#include <QImage>

namespace varo::wmf {

// The order of the calls gives the pen slot 0, the brush 1 and the font 2. fontChanged() also
// fills m_metrics, which textExtent() uses without testing it.
WmfRecorder::WmfRecorder()
{
    // The recording starts with the surface's own state, so a replay does not
    // depend on what its target had selected.
    penChanged();
    brushChanged();
    fontChanged();
    textColorChanged();
    bkColorChanged();
    bkModeChanged();
    textAlignChanged();
    record(META_SETPOLYFILLMODE, {WINDING});
}

// Lengths are in 16-bit words, so an odd byte count is padded first: 5 bytes become 6, and the
// record is 3 + 3 = 6 words long. The longest record is remembered for the header.
void WmfRecorder::record(uint16_t function, const QByteArray &params)
{
    QByteArray padded = params;
    if (padded.size() % 2)
        padded.append('\0');
    const uint32_t words = RecordHeadWords + uint32_t(padded.size() / 2);
    bytes::putU32(m_records, words);
    bytes::putU16(m_records, function);
    m_records.append(padded);
    m_maxRecordWords = std::max(m_maxRecordWords, words);
}

void WmfRecorder::record(uint16_t function, std::initializer_list<int> words)
{
    QByteArray params;
    for (const int w : words)
        bytes::putS16(params, w);
    record(function, params);
}

// Takes the lowest free slot, the rule by which a player places created objects. Another rule here
// would make later select and delete records name the wrong object.
int WmfRecorder::takeSlot()
{
    const qsizetype free = m_slots.indexOf(false);
    const int slot = int(free < 0 ? m_slots.size() : free);
    if (free < 0)
        m_slots.append(true);
    else
        m_slots[slot] = true;
    return slot;
}

// The new object is made and selected before the old one is deleted, as GDI does not want a
// selected object deleted. Both therefore hold a slot for a moment: with slots 0 to 2 in use, a
// new pen goes to 3 and frees 0, and the next pen goes back to 0.
void WmfRecorder::replaceObject(int &slot, uint16_t function, const QByteArray &params)
{
    const int created = takeSlot();
    record(function, params);
    record(META_SELECTOBJECT, {created});
    // The first object of its kind replaces nothing; its slot is still -1.
    if (slot >= 0) {
        record(META_DELETEOBJECT, {slot});
        m_slots[slot] = false;
    }
    slot = created;
}

void WmfRecorder::penChanged()
{
    const gfx::Pen &p = pen();
    QByteArray params;
    bytes::putU16(params, uint16_t(p.style & 0xFFFF));
    bytes::putS16(params, p.width);
    bytes::putS16(params, 0);
    bytes::putU32(params, p.color);
    replaceObject(m_penSlot, META_CREATEPENINDIRECT, params);
}

void WmfRecorder::brushChanged()
{
    const gfx::Brush &b = brush();
    QByteArray params;
    // A pattern brush has a record of its own, with the pattern as a DIB after two leading words
    // instead of a colour and hatch.
    if (b.style == gfx::BS_PATTERN) {
        bytes::putU16(params, BS_DIBPATTERNPT);
        bytes::putU16(params, 0);
        params.append(bytes::patternDib(b.color));
        replaceObject(m_brushSlot, META_DIBCREATEPATTERNBRUSH, params);
        return;
    }
    bytes::putU16(params, uint16_t(b.style));
    bytes::putU32(params, b.color);
    bytes::putU16(params, uint16_t(b.hatch));
    replaceObject(m_brushSlot, META_CREATEBRUSHINDIRECT, params);
}

void WmfRecorder::fontChanged()
{
    const gfx::Font &f = font();
    QByteArray params;
    bytes::putS16(params, f.height);
    bytes::putS16(params, 0);
    bytes::putS16(params, f.escapement);
    // Written twice, as escapement and as orientation, so the letters turn with their baseline.
    bytes::putS16(params, f.escapement);
    bytes::putS16(params, f.weight);
    params.append(char(f.italic ? 1 : 0));
    params.append(char(f.underline ? 1 : 0));
    params.append(char(f.strikeOut ? 1 : 0));
    params.append(char(f.charSet));
    // Escapement is in tenths of a degree, so a full turn of 3600 counts as not turned.
    params.append(char(f.escapement % 3600 ? 7 : 0)); // TrueType only when turned
    params.append(char(0));
    params.append(char(2)); // proof quality
    params.append(char(0));
    // The face field holds 32 bytes with its closing NUL, which leaves 31 for the encoded name.
    QByteArray face = ansitext::encode(f.faceName, f.charSet).left(31);
    face.append('\0');
    params.append(face);
    replaceObject(m_fontSlot, META_CREATEFONTINDIRECT, params);
    m_qfont = gfx::qt::font(f);
    m_metrics.emplace(m_qfont);
}

// A colour takes 32 bits, so it cannot go through the overload of record() that writes 16-bit
// words.
void WmfRecorder::textColorChanged()
{
    QByteArray params;
    bytes::putU32(params, textColor());
    record(META_SETTEXTCOLOR, params);
}

void WmfRecorder::bkColorChanged()
{
    QByteArray params;
    bytes::putU32(params, bkColor());
    record(META_SETBKCOLOR, params);
}

void WmfRecorder::bkModeChanged()
{
    record(META_SETBKMODE, {bkMode()});
}

void WmfRecorder::textAlignChanged()
{
    record(META_SETTEXTALIGN, {textAlign()});
}

void WmfRecorder::rop2Changed()
{
    record(META_SETROP2, {rop2()});
}

void WmfRecorder::moved(QPoint to)
{
    record(META_MOVETO, {to.y(), to.x()});
}

// The record holds only the end point; the start is the current position left by the move or line
// before it.
void WmfRecorder::line(QPoint from, QPoint to)
{
    Q_UNUSED(from);
    record(META_LINETO, {to.y(), to.x()});
}

// The count is a signed 16-bit word, so points beyond 32767 are left out and the count matches
// what follows it.
void WmfRecorder::points(uint16_t function, std::span<const QPoint> pts)
{
    QByteArray params;
    const size_t n = std::min<size_t>(pts.size(), 0x7FFF);
    bytes::putS16(params, int(n));
    for (size_t i = 0; i < n; ++i) {
        bytes::putS16(params, pts[i].x());
        bytes::putS16(params, pts[i].y());
    }
    record(function, params);
}

void WmfRecorder::polyline(std::span<const QPoint> pts)
{
    points(META_POLYLINE, pts);
}

void WmfRecorder::polygon(std::span<const QPoint> pts)
{
    points(META_POLYGON, pts);
}

void WmfRecorder::rectangle(int left, int top, int right, int bottom)
{
    record(META_RECTANGLE, {bottom, right, top, left});
}

void WmfRecorder::ellipse(int left, int top, int right, int bottom)
{
    record(META_ELLIPSE, {bottom, right, top, left});
}

void WmfRecorder::arc(gfx::ArcKind kind, int left, int top, int right, int bottom, int x3, int y3, int x4, int y4)
{
    // Indexed by the value of ArcKind, so the order here must follow that of the enum.
    static constexpr uint16_t functions[] = {META_ARC, META_CHORD, META_PIE};
    record(functions[int(kind)], {y4, x4, y3, x3, bottom, right, top, left});
}

void WmfRecorder::textOut(int x, int y, const QString &text)
{
    const QByteArray encoded = ansitext::encode(text, font().charSet).left(0x7FFF);
    QByteArray params;
    bytes::putS16(params, int(encoded.size()));
    params.append(encoded);
    // The count written above stays that of the text without padding. Three bytes of text make 5
    // with the count, padded to 6 so that y and x start on a word.
    if (params.size() % 2)
        params.append('\0');
    bytes::putS16(params, y);
    bytes::putS16(params, x);
    record(META_TEXTOUT, params);
}

QSize WmfRecorder::textExtent(const QString &text)
{
    return QSize(m_metrics->horizontalAdvance(text), m_metrics->height());
}

void WmfRecorder::drawImage(const QRect &target, const QImage &image)
{
    if (image.isNull())
        return;
    // The fields before the DIB add up to 22 bytes, the offset at which WmfPlayer looks for the
    // image.
    QByteArray params;
    bytes::putU32(params, SRCCOPY);
    bytes::putU16(params, 0); // colours as RGB
    bytes::putS16(params, image.height());
    bytes::putS16(params, image.width());
    bytes::putS16(params, 0);
    bytes::putS16(params, 0);
    bytes::putS16(params, target.height());
    bytes::putS16(params, target.width());
    bytes::putS16(params, target.top());
    bytes::putS16(params, target.left());
    params.append(bytes::dib24(image));
    record(META_STRETCHDIB, params);
}

void WmfRecorder::pushClip(const QRect &box)
{
    record(META_SAVEDC, std::initializer_list<int>{});
    // The record wants right and bottom outside the box: a box over columns 0 to 99 is written
    // with right 100.
    record(META_INTERSECTCLIPRECT, {box.bottom() + 1, box.right() + 1, box.top(), box.left()});
}

void WmfRecorder::popClip()
{
    // -1 goes back to the latest save, the one made by the matching pushClip().
    record(META_RESTOREDC, {-1});
}

void WmfRecorder::selectClip(const std::optional<QRect> &box)
{
    // As GDI records a selected clip region: the region made, selected and
    // deleted at once. The whole target is the region of every coordinate.
    const int slot = takeSlot();
    if (box)
        record(META_CREATEREGION, bytes::rectRegion(box->left(), box->top(), box->right() + 1, box->bottom() + 1));
    else
        record(META_CREATEREGION, bytes::rectRegion(WholeRegionMin, WholeRegionMin, WholeRegionMax, WholeRegionMax));
    record(META_SELECTCLIPREGION, {slot});
    record(META_DELETEOBJECT, {slot});
    // The slot is free again at once, so repeated clip changes do not make the table grow.
    m_slots[slot] = false;
}

// The prefix is built apart from m_records, so the recording is not changed and may be asked for
// again with another extent.
QByteArray WmfRecorder::metafile(std::optional<QSize> windowExtent) const
{
    QByteArray prefix;
    uint32_t maxRecord = std::max<uint32_t>(m_maxRecordWords, RecordHeadWords);
    if (windowExtent) {
        bytes::putU32(prefix, 5);
        bytes::putU16(prefix, META_SETWINDOWEXT);
        bytes::putS16(prefix, windowExtent->height());
        bytes::putS16(prefix, windowExtent->width());
        bytes::putU32(prefix, 4);
        bytes::putU16(prefix, META_SETMAPMODE);
        bytes::putU16(prefix, MM_ANISOTROPIC);
        // The prefix does not pass through record(), so its longest record, 5 words, is counted
        // here.
        maxRecord = std::max<uint32_t>(maxRecord, 5);
    }
    // The end record counts too. With 100 bytes of records and no prefix this is 9 + 50 + 3 = 62
    // words.
    const uint32_t totalWords =
        HeaderWords + uint32_t((prefix.size() + m_records.size()) / 2) + RecordHeadWords;
    QByteArray out;
    out.reserve(int(totalWords) * 2);
    bytes::putU16(out, 1);      // in memory
    bytes::putU16(out, HeaderWords);
    bytes::putU16(out, 0x0300); // version
    bytes::putU32(out, totalWords);
    // Slots are reused but never removed, so this is the most that were in use at once, not the
    // number of objects made.
    bytes::putU16(out, uint16_t(m_slots.size()));
    bytes::putU32(out, maxRecord);
    bytes::putU16(out, 0);
    out.append(prefix);
    out.append(m_records);
    bytes::putU32(out, RecordHeadWords);
    bytes::putU16(out, META_EOF);
    return out;
}

} // namespace varo::wmf
