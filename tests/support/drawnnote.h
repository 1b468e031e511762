#pragma once

#include "device/recordingsurface.h"
#include "model/rect.h"

#include <QList>
#include <QString>

namespace varo {

//! A framed note with a leader, as drawn: its box from the text and the frame, its leader line.
struct DrawnNote
{
    RECT box{};
    QList<int> leader;
};

/*!
 * The note showing \a text in \a rec: the frame stands 2 pixels left, 1
 * above, 1 right and 2 below the box; the leader is the one black hairline.
 */
inline DrawnNote drawnNote(const gfx::RecordingSurface &rec, const QString &text)
{
    DrawnNote drawn;
    for (const auto &c : rec.calls(QStringLiteral("drawText")))
        if (c.text == text)
            drawn.box.Left = c.args[0], drawn.box.Top = c.args[1];
    for (const auto &c : rec.calls(QStringLiteral("line"))) {
        if (c.pen.color != 0)
            continue;
        if (c.pen.width == 0)
            drawn.leader = c.args;
        else if (c.args[0] == drawn.box.Left - 2 && c.args[1] == drawn.box.Top - 1 && c.args[3] == c.args[1])
            drawn.box.Right = c.args[2] - 1;
        else if (c.args[1] == drawn.box.Top - 1 && c.args[0] == c.args[2] && c.args[0] > drawn.box.Left)
            drawn.box.Bottom = c.args[3] - 2;
    }
    return drawn;
}

} // namespace varo
