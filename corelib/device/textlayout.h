#pragma once

#include "varo_core_export.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

namespace varo::gfx {

class Surface;

/*!
 * Where the lines of a formatted text go in its box: the one layout behind
 * every surface's drawText, so a recording replays line for line what the
 * window shows. Lines break at CR LF, CR and LF alike; with DT_WORDBREAK
 * also between words and between Chinese characters. Without DT_NOPREFIX
 * an ampersand is dropped and "&&" gives one ampersand.
 */
class VARO_CORE_EXPORT TextLayout
{
public:
    struct Line
    {
        QString text;
        QPoint origin; //!< top-left of the line
    };

    TextLayout(Surface &surface, const QRect &box, const QString &text, int flags);

    const QList<Line> &lines() const { return m_lines; }

    //! \a text cut at every CR LF, CR and LF.
    static QStringList splitLines(const QString &text);

private:
    QStringList wrap(Surface &surface, const QString &paragraph, int width) const;

    QList<Line> m_lines;
};

} // namespace varo::gfx
