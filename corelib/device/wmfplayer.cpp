/*
 * Reads metafile bytes record by record and turns the records it handles into calls on a drawing
 * surface. play() checks the header and takes a starting window from the placeable header if there
 * is one; run() then cuts out each record's parameters and record() acts on them. Coordinates pass
 * through the window origin and extent onto the target box, so a window record changes where later
 * records land. Pens, brushes, fonts and regions sit in a table addressed by index, and each must
 * get the slot that the recording counted on.
 */
#include "device/wmfplayer.h"

#include "device/ansitext.h"
#include "wmf/placeableheader.h"
#include "wmf/wmfbytes.h"
#include "wmf/wmfformat.h"

#include <QList>
#include <cmath>
#include <variant>

namespace varo::wmf {

namespace {

// A region is kept as the box it covers (right and bottom outside).
using Object = std::variant<std::monostate, gfx::Pen, gfx::Brush, gfx::Font, QRect>;

constexpr int MaxObjects = 65535;

// One replay: the object table, the saved states and the mapping onto the target.
class Replay
{
public:
    // The placeable box gives only the starting window: an origin or extent record met later
    // replaces its part of it.
    Replay(gfx::Surface &surface, std::optional<QRect> target, std::optional<QRect> frame)
        : m_surface(surface), m_target(target)
    {
        if (frame) {
            m_origin = frame->topLeft();
            m_extent = frame->size();
        }
    }

    void run(bytes::Reader &r);

private:
    struct Saved
    {
        gfx::Pen pen;
        gfx::Brush brush;
        gfx::Font font;
        gfx::Color textColor, bkColor;
        int bkMode, textAlign, rop2;
        // Clips pushed at the level around this save; the restore makes it the running count
        // again.
        int clips = 0;
    };

    int mx(int x) const;
    int my(int y) const;
    int mh(int h) const;
    int mw(int w) const;
    QPoint point(int x, int y) const { return QPoint(mx(x), my(y)); }
    void create(const Object &object);
    void select(int index);
    void selectClip(const QRect &region);
    void record(uint16_t function, bytes::Reader &p, qsizetype paramBytes);
    QList<QPoint> points(bytes::Reader &p);
    void text(int x, int y, const QByteArray &bytes);

    gfx::Surface &m_surface;
    std::optional<QRect> m_target;
    QPoint m_origin;
    QSize m_extent;
    // A slot holding std::monostate is free. The table never shrinks, so the indexes that later
    // records use stay valid.
    QList<Object> m_objects;
    QList<Saved> m_saved;
    // Clips pushed since the latest save still open, which is how many pops its restore owes.
    int m_clipsSinceSave = 0;
};

// Maps a window x onto the target. With a window that starts at 0 and is 1000 wide, and a target
// at 100 that is 200 wide, x = 250 gives 100 + 250 * 200 / 1000 = 150. Without a target, or with a
// zero extent that cannot be divided by, x passes unchanged.
int Replay::mx(int x) const
{
    if (!m_target || m_extent.width() == 0)
        return x;
    return m_target->left() + int(std::lround(double(x - m_origin.x()) * m_target->width() / m_extent.width()));
}

int Replay::my(int y) const
{
    if (!m_target || m_extent.height() == 0)
        return y;
    return m_target->top() + int(std::lround(double(y - m_origin.y()) * m_target->height() / m_extent.height()));
}

// Scales a height without shifting it by the origin. With positive window and target heights the
// sign survives, which matters for font heights: -24 in a window 100 high on a target 50 high
// becomes -12.
int Replay::mh(int h) const
{
    if (!m_target || m_extent.height() == 0)
        return h;
    return int(std::lround(double(h) * m_target->height() / m_extent.height()));
}

int Replay::mw(int w) const
{
    if (!m_target || m_extent.width() == 0)
        return w;
    return int(std::lround(double(w) * m_target->width() / m_extent.width()));
}

// A new object takes the lowest free slot, as in GDI, because a create record names no index. With
// slots 0 to 3 filled and 1 then deleted, the next object becomes 1, not 4. Once the table is full
// the object is dropped.
void Replay::create(const Object &object)
{
    const qsizetype free = m_objects.indexOf(Object{});
    if (free >= 0)
        m_objects[free] = object;
    else if (m_objects.size() < MaxObjects)
        m_objects.append(object);
}

// An index outside the table, or a free slot, leaves the surface's selection as it was.
void Replay::select(int index)
{
    if (index < 0 || index >= m_objects.size())
        return;
    const Object &o = m_objects[index];
    if (const auto *pen = std::get_if<gfx::Pen>(&o))
        m_surface.setPen(*pen);
    else if (const auto *brush = std::get_if<gfx::Brush>(&o))
        m_surface.setBrush(*brush);
    else if (const auto *font = std::get_if<gfx::Font>(&o))
        m_surface.setFont(*font);
    else if (const auto *region = std::get_if<QRect>(&o))
        selectClip(*region);
}

void Replay::selectClip(const QRect &region)
{
    // A restore gives back the clip of its save, so the first clip change
    // after a save keeps the clip it replaces.
    if (!m_saved.isEmpty() && m_clipsSinceSave == 0) {
        // This box spans the region coordinates from end to end, so the push is there to add an
        // entry for the restore to pop, not to narrow the clip.
        m_surface.pushClip(QRect(QPoint(WholeRegionMin, WholeRegionMin), QPoint(WholeRegionMax, WholeRegionMax)));
        ++m_clipsSinceSave;
    }
    // The whole region is recognised before mapping, as scaling would change its numbers. Other
    // regions have their outside edges mapped and then pulled back by one: at double scale,
    // columns 0 to 9 become 0 to 19, while mapping 9 itself would give 18 and leave a gap before a
    // neighbour starting at 10.
    if (region == QRect(QPoint(WholeRegionMin, WholeRegionMin), QPoint(WholeRegionMax - 1, WholeRegionMax - 1)))
        m_surface.selectClip(std::nullopt);
    else if (region.isEmpty())
        m_surface.selectClip(QRect());
    else
        m_surface.selectClip(QRect(point(region.left(), region.top()),
                                   point(region.right() + 1, region.bottom() + 1) - QPoint(1, 1)));
}

// The count is checked against the bytes left before any memory is reserved. A count that is zero,
// negative or too large gives an empty list, for which the callers draw nothing.
QList<QPoint> Replay::points(bytes::Reader &p)
{
    const int n = p.s16();
    QList<QPoint> out;
    if (n <= 0 || !p.has(qsizetype(n) * 4))
        return out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        // x needs its own statement: C++ does not fix the order in which two reads in one argument
        // list would run.
        const int x = p.s16();
        out.append(point(x, p.s16()));
    }
    return out;
}

// The bytes do not name their code page. The font selected at this moment decides it, so the font
// records have to be played before the text.
void Replay::text(int x, int y, const QByteArray &bytes)
{
    m_surface.textOut(mx(x), my(y), ansitext::decode(bytes, m_surface.font().charSet));
}

// Position and box records hold their parameters in reverse of the call's order: y before x,
// bottom before left. Each read moves p forward, so the order of these declarations is the layout
// of the record.
void Replay::record(uint16_t function, bytes::Reader &p, qsizetype paramBytes)
{
    switch (function) {
    case META_SETBKCOLOR:
        m_surface.setBkColor(p.u32());
        break;
    case META_SETTEXTCOLOR:
        m_surface.setTextColor(p.u32());
        break;
    case META_SETBKMODE:
        m_surface.setBkMode(p.u16());
        break;
    case META_SETROP2:
        m_surface.setRop2(p.u16());
        break;
    case META_SETTEXTALIGN:
        m_surface.setTextAlign(p.u16());
        break;
    case META_SETWINDOWORG: {
        const int y = p.s16();
        m_origin = QPoint(p.s16(), y);
        break;
    }
    case META_SETWINDOWEXT: {
        const int h = p.s16();
        m_extent = QSize(p.s16(), h);
        break;
    }
    case META_MOVETO: {
        const int y = p.s16();
        const QPoint to = point(p.s16(), y);
        m_surface.moveTo(to.x(), to.y());
        break;
    }
    case META_LINETO: {
        const int y = p.s16();
        const QPoint to = point(p.s16(), y);
        m_surface.lineTo(to.x(), to.y());
        break;
    }
    case META_RECTANGLE:
    case META_ELLIPSE: {
        const int b = p.s16(), r = p.s16(), t = p.s16(), l = p.s16();
        if (function == META_RECTANGLE)
            m_surface.rectangle(mx(l), my(t), mx(r), my(b));
        else
            m_surface.ellipse(mx(l), my(t), mx(r), my(b));
        break;
    }
    case META_ARC:
    case META_CHORD:
    case META_PIE: {
        // Filled from the last argument to the first: v[0] and v[1] are y and x of the second
        // radial point, v[6] and v[7] are top and left.
        int v[8];
        for (int &x : v)
            x = p.s16();
        const gfx::ArcKind kind = function == META_ARC     ? gfx::ArcKind::Arc
                                  : function == META_CHORD ? gfx::ArcKind::Chord
                                                           : gfx::ArcKind::Pie;
        m_surface.arc(kind, mx(v[7]), my(v[6]), mx(v[5]), my(v[4]), mx(v[3]), my(v[2]), mx(v[1]), my(v[0]));
        break;
    }
    case META_POLYGON:
    case META_POLYLINE: {
        const QList<QPoint> pts = points(p);
        if (pts.isEmpty())
            break;
        if (function == META_POLYGON)
            m_surface.polygon(pts);
        else
            m_surface.polyline(pts);
        break;
    }
    case META_TEXTOUT: {
        const int n = p.s16();
        // The position stands after the text and its padding, so all of it must fit: three bytes
        // of text need 3 + 1 + 4 = 8.
        if (n <= 0 || !p.has(n + (n % 2) + 4))
            break;
        const QByteArray s = p.take(n);
        p.skip(n % 2);
        const int y = p.s16();
        text(p.s16(), y, s);
        break;
    }
    case META_EXTTEXTOUT: {
        const int y = p.s16(), x = p.s16(), n = p.s16();
        const uint16_t options = p.u16();
        // With either of these bits set, eight more bytes stand between the options and the text.
        if (options & 0x0006)
            p.skip(8);
        if (n > 0 && p.has(n))
            text(x, y, p.take(n));
        break;
    }
    case META_SAVEDC:
        // The running clip count is stored with the state and starts again at 0, so a restore pops
        // only the clips of its own level.
        m_saved.append(Saved{m_surface.pen(), m_surface.brush(), m_surface.font(), m_surface.textColor(),
                             m_surface.bkColor(), m_surface.bkMode(), m_surface.textAlign(), m_surface.rop2(),
                             m_clipsSinceSave});
        m_clipsSinceSave = 0;
        break;
    case META_RESTOREDC: {
        if (m_saved.isEmpty())
            break;
        // With one clip pushed before the save and two after it, this pops two and the count goes
        // back to 1 below.
        for (; m_clipsSinceSave > 0; --m_clipsSinceSave)
            m_surface.popClip();
        const Saved s = m_saved.takeLast();
        m_surface.setPen(s.pen);
        m_surface.setBrush(s.brush);
        m_surface.setFont(s.font);
        m_surface.setTextColor(s.textColor);
        m_surface.setBkColor(s.bkColor);
        m_surface.setBkMode(s.bkMode);
        m_surface.setTextAlign(s.textAlign);
        m_surface.setRop2(s.rop2);
        m_clipsSinceSave = s.clips;
        break;
    }
    case META_INTERSECTCLIPRECT: {
        const int b = p.s16(), r = p.s16(), t = p.s16(), l = p.s16();
        // Right and bottom lie outside the box in the record but inside a QRect, hence the -1
        // after mapping.
        m_surface.pushClip(QRect(QPoint(mx(l), my(t)), QPoint(mx(r) - 1, my(b) - 1)));
        ++m_clipsSinceSave;
        break;
    }
    case META_SELECTOBJECT:
        select(p.u16());
        break;
    case META_SELECTCLIPREGION: {
        const int index = p.u16();
        if (index < m_objects.size())
            if (const auto *region = std::get_if<QRect>(&m_objects[index]))
                selectClip(*region);
        break;
    }
    case META_DELETEOBJECT: {
        const int index = p.u16();
        if (index < m_objects.size())
            m_objects[index] = Object{};
        break;
    }
    case META_CREATEPENINDIRECT: {
        gfx::Pen pen;
        pen.style = p.u16();
        pen.width = mw(p.s16());
        // The width is stored as a point; its y half is read only to reach the colour.
        p.s16();
        pen.color = p.u32() & 0xFFFFFF;
        create(pen);
        break;
    }
    case META_CREATEBRUSHINDIRECT: {
        gfx::Brush brush;
        brush.style = p.u16();
        brush.color = p.u32() & 0xFFFFFF;
        brush.hatch = p.u16();
        create(brush);
        break;
    }
    case META_DIBCREATEPATTERNBRUSH: {
        p.skip(4);
        create(gfx::Brush{gfx::BS_PATTERN, bytes::patternColor(p.take(paramBytes - 4)), 0});
        break;
    }
    case META_CREATEFONTINDIRECT: {
        gfx::Font font;
        font.height = mh(p.s16());
        p.s16();
        font.escapement = p.s16();
        p.s16();
        font.weight = p.s16();
        font.italic = p.u8();
        font.underline = p.u8();
        font.strikeOut = p.u8();
        font.charSet = p.u8();
        p.skip(4);
        // Eighteen bytes stand before the face name: five words, four single bytes and the four
        // skipped. The name has at most 32 bytes and ends at its first NUL. charSet must be read
        // by now, since it selects the decoding.
        QByteArray face = p.take(std::min<qsizetype>(32, paramBytes - 18));
        face.truncate(face.indexOf('\0') < 0 ? face.size() : face.indexOf('\0'));
        font.faceName = ansitext::decode(face, font.charSet);
        create(font);
        break;
    }
    case META_CREATEREGION:
        if (const auto bounds = bytes::regionBounds(p.take(paramBytes)))
            create(*bounds);
        else
            create(std::monostate{});
        break;
    case META_CREATEPALETTE:
    case META_CREATEPATTERNBRUSH:
        create(std::monostate{}); // holds its slot, draws nothing here
        break;
    case META_STRETCHDIB: {
        // Raster operation and colour use take six bytes and the source box eight; with the target
        // box's eight they make the 22 bytes before the DIB.
        p.skip(6 + 8);
        const int dh = p.s16(), dw = p.s16(), dy = p.s16(), dx = p.s16();
        if (const auto image = bytes::readDib(p.take(paramBytes - 22)))
            m_surface.drawImage(QRect(QPoint(mx(dx), my(dy)), QPoint(mx(dx + dw) - 1, my(dy + dh) - 1)), *image);
        break;
    }
    default:
        break;
    }
}

// A record's length counts 16-bit words, its own three-word head included: 8 words leave (8 - 3) *
// 2 = 10 parameter bytes. A length below the head is refused before has() would get a negative
// size. A record cut short ends the replay, and what was drawn before it stays.
void Replay::run(bytes::Reader &r)
{
    while (r.has(6)) {
        const uint32_t words = r.u32();
        const uint16_t function = r.u16();
        const qsizetype paramBytes = (qsizetype(words) - RecordHeadWords) * 2;
        if (words < RecordHeadWords || function == META_EOF || !r.has(paramBytes))
            return;
        // Each record gets a reader of its own, so parameters left unread cannot shift the start
        // of the next record.
        const QByteArray params = r.take(paramBytes);
        bytes::Reader p(params.constData(), params.size());
        record(function, p, paramBytes);
    }
}

} // namespace

bool WmfPlayer::play(const QByteArray &bits, gfx::Surface &surface, std::optional<QRect> target)
{
    const std::optional<PlaceableHeader> placeable = PlaceableHeader::read(bits);
    const qsizetype start = placeable ? PlaceableHeader::Size : 0;
    bytes::Reader r(bits.constData() + start, bits.size() - start);
    const uint16_t type = r.u16();
    const uint16_t headerWords = r.u16();
    // Four of the header's 18 bytes are read by now; the other 14 must be present but are not
    // used, as run() finds the end by itself.
    if ((type != 1 && type != 2) || headerWords != HeaderWords || !r.has(14))
        return false;
    r.skip(14);
    std::optional<QRect> frame;
    // The placeable right and bottom are outside edges. Less one, 0 and 1000 give a QRect exactly
    // 1000 wide.
    if (placeable)
        frame = QRect(QPoint(placeable->left, placeable->top), QPoint(placeable->right - 1, placeable->bottom - 1));
    Replay(surface, target, frame).run(r);
    return true;
}

} // namespace varo::wmf
