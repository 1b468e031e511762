/*
 * Turns drawing calls into a list of entries instead of pixels. Each override reduces its
 * arguments to a name and a flat list of integers and hands them to log, which adds the state
 * selected at that moment. Setters and moveTo leave no entry of their own; a later entry carries
 * the selected pen or the line's start.
 */
#include "device/recordingsurface.h"

#include <QImage>

namespace varo::gfx {

namespace {

QList<int> coordinates(std::span<const QPoint> points)
{
    QList<int> args;
    args.reserve(qsizetype(points.size()) * 2);
    for (const QPoint &p : points)
        args << p.x() << p.y();
    return args;
}

} // namespace

// The state is copied into the entry, so a later setter doesn't alter it. The initialiser has to
// follow the member order of Call.
void RecordingSurface::log(const QString &name, QList<int> args, const QString &text)
{
    m_calls.append(Call{name, std::move(args), text, pen(), brush(), font(), textAlign(), textColor(), rop2()});
}

QList<RecordingSurface::Call> RecordingSurface::calls(const QString &name) const
{
    QList<Call> out;
    for (const Call &c : m_calls)
        if (c.name == name)
            out.append(c);
    return out;
}

void RecordingSurface::line(QPoint from, QPoint to)
{
    log(QStringLiteral("line"), {from.x(), from.y(), to.x(), to.y()});
}

void RecordingSurface::polyline(std::span<const QPoint> points)
{
    log(QStringLiteral("polyline"), coordinates(points));
}

// Also reached through the inherited fillPolygon, whose entry then shows a PS_NULL pen and the
// fill as brush.
void RecordingSurface::polygon(std::span<const QPoint> points)
{
    log(QStringLiteral("polygon"), coordinates(points));
}

void RecordingSurface::rectangle(int left, int top, int right, int bottom)
{
    log(QStringLiteral("rectangle"), {left, top, right, bottom});
}

void RecordingSurface::ellipse(int left, int top, int right, int bottom)
{
    log(QStringLiteral("ellipse"), {left, top, right, bottom});
}

void RecordingSurface::arc(ArcKind kind, int left, int top, int right, int bottom, int x3, int y3, int x4, int y4)
{
    // Indexed by the value of ArcKind, so the order here must match that enumeration.
    static const QString names[] = {QStringLiteral("arc"), QStringLiteral("chord"), QStringLiteral("pie")};
    log(names[int(kind)], {left, top, right, bottom, x3, y3, x4, y4});
}

void RecordingSurface::textOut(int x, int y, const QString &text)
{
    log(QStringLiteral("text"), {x, y}, text);
}

QSize RecordingSurface::textExtent(const QString &text)
{
    return QSize(int(text.size()) * charWidth, charHeight);
}

// Logs the request as a whole: the inherited layout is bypassed, so no text or clip entries
// appear. QRect's right() is left + width - 1, hence the + 1: a box at 10 of width 30 logs 10 and
// 40.
void RecordingSurface::drawText(const QRect &box, const QString &text, int flags)
{
    log(QStringLiteral("drawText"), {box.left(), box.top(), box.right() + 1, box.bottom() + 1, flags}, text);
}

void RecordingSurface::drawImage(const QRect &target, const QImage &image)
{
    Q_UNUSED(image);
    log(QStringLiteral("image"), {target.left(), target.top(), target.right() + 1, target.bottom() + 1});
}

void RecordingSurface::pushClip(const QRect &box)
{
    log(QStringLiteral("clip"), {box.left(), box.top(), box.right() + 1, box.bottom() + 1});
}

void RecordingSurface::popClip()
{
    log(QStringLiteral("unclip"), {});
}

void RecordingSurface::selectClip(const std::optional<QRect> &box)
{
    if (box)
        log(QStringLiteral("selectClip"), {box->left(), box->top(), box->right() + 1, box->bottom() + 1});
    else
        log(QStringLiteral("selectClip"), {});
}

} // namespace varo::gfx
