/*
 * Keeps the list of marks that should stand on a picture beside the list last painted, and XORs
 * the difference onto an image. Drawing toggles a mark in the first list; takeUnpainted() compares
 * the two, and its result goes to PaintXorMarks.
 */
#include "chartparts/xoroverlay.h"

#include "device/qtmapping.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

namespace varo {

namespace {

bool holds(const std::vector<XorMark> &marks, const XorMark &mark)
{
    return std::find(marks.begin(), marks.end(), mark) != marks.end();
}

} // namespace

void XorOverlay::draw(const XorMark &mark)
{
    const auto standing = std::find(m_marks.begin(), m_marks.end(), mark);
    if (standing != m_marks.end())
        m_marks.erase(standing);
    else
        m_marks.push_back(mark);
}

void XorOverlay::clear()
{
    // Both lists must go: a mark left in m_painted would be reported as removed and XORed onto the
    // fresh picture.
    m_marks.clear();
    m_painted.clear();
}

std::vector<XorMark> XorOverlay::takeUnpainted()
{
    std::vector<XorMark> changes;
    for (const XorMark &mark : m_painted)
        if (!holds(m_marks, mark))
            changes.push_back(mark);
    for (const XorMark &mark : m_marks)
        if (!holds(m_painted, mark))
            changes.push_back(mark);
    // Taking the changes counts as painting them, so the caller must paint what it gets.
    m_painted = m_marks;
    return changes;
}

void PaintXorMarks(QImage &picture, const std::vector<XorMark> &marks)
{
    if (marks.empty())
        return;
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    for (const XorMark &mark : marks) {
        // QRect's two-point form includes both corners, so 10 to 20 fills 11 pixels.
        const QRect box(QPoint(mark.rect.Left, mark.rect.Top), QPoint(mark.rect.Right, mark.rect.Bottom));
        if (mark.shape == XorMark::Filled) {
            painter.fillRect(box, gfx::qt::color(mark.colour));
            continue;
        }
        QPen pen(gfx::qt::color(mark.colour), mark.width, mark.style == 2 ? Qt::DotLine : Qt::SolidLine);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
}

} // namespace varo
