/*
 * Breaks a text into rows by the DT_* flags and gives each non-empty row its top-left origin. The
 * constructor strips prefixes, splits at line breaks, wraps if asked and then places the rows. It
 * measures with the surface's selected font, which therefore must be set beforehand.
 */
#include "device/textlayout.h"

#include "device/surface.h"

namespace varo::gfx {

namespace {

// An & is dropped and the character after it kept literally: "&File" gives "File", "A&&B" gives
// "A&B", and a trailing & vanishes.
QString withoutPrefixes(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        out += text[i];
    }
    return out;
}

bool isIdeograph(QChar c)
{
    return c.unicode() >= 0x2E80;
}

// Pieces a line may break after: a word with the blanks that follow it, or one ideograph.
QStringList breakPieces(const QString &paragraph)
{
    QStringList pieces;
    QString piece;
    for (const QChar c : paragraph) {
        if (isIdeograph(c)) {
            if (!piece.isEmpty())
                pieces += piece;
            pieces += QString(c);
            piece.clear();
        } else if (c != u' ' && !piece.isEmpty() && piece.back() == u' ') {
            pieces += piece;
            piece = QString(c);
        } else {
            piece += c;
        }
    }
    if (!piece.isEmpty())
        pieces += piece;
    return pieces;
}

} // namespace

// CR, LF and CR LF each end a line. The result is never empty: an empty text gives one empty line,
// and a final break adds one.
QStringList TextLayout::splitLines(const QString &text)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines += line;
            line.clear();
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            line += c;
        }
    }
    lines += line;
    return lines;
}

QStringList TextLayout::wrap(Surface &surface, const QString &paragraph, int width) const
{
    QStringList out;
    QString line;
    for (const QString &piece : breakPieces(paragraph)) {
        const QString candidate = line + piece;
        // Blanks at the end don't count. With 8-pixel characters and width 40, "ab cd ef" gives
        // "ab cd" (exactly 40 fits) and "ef". A piece too wide by itself stays whole, as an empty
        // line accepts any piece.
        if (!line.isEmpty() && surface.textExtent(candidate.trimmed()).width() > width) {
            out += line.trimmed();
            line = piece;
        } else {
            line = candidate;
        }
    }
    out += line.trimmed();
    return out;
}

TextLayout::TextLayout(Surface &surface, const QRect &box, const QString &text, int flags)
{
    const QString shown = (flags & DT_NOPREFIX) ? text : withoutPrefixes(text);
    QStringList rows;
    if (flags & DT_SINGLELINE) {
        // The breaks are removed without a blank in their place: "a", "b" become "ab".
        rows += TextLayout::splitLines(shown).join(QString());
    } else {
        for (const QString &paragraph : TextLayout::splitLines(shown))
            rows += (flags & DT_WORDBREAK) ? wrap(surface, paragraph, box.width()) : QStringList{paragraph};
    }
    const int lineHeight = surface.textExtent(QStringLiteral(" ")).height();
    int y = box.top();
    if (flags & DT_SINGLELINE) {
        // For top 10, height 30 and line height 16, centring gives 17 and bottom gives 24.
        if (flags & DT_VCENTER)
            y = box.top() + (box.height() - lineHeight) / 2;
        else if (flags & DT_BOTTOM)
            y = box.bottom() + 1 - lineHeight;
    }
    for (const QString &row : rows) {
        int x = box.left();
        if (flags & (DT_CENTER | DT_RIGHT)) {
            const int free = box.width() - surface.textExtent(row).width();
            x += (flags & DT_CENTER) ? free / 2 : free;
        }
        // Empty rows are not stored but still take up a line's height.
        if (!row.isEmpty())
            m_lines.append(Line{row, QPoint(x, y)});
        y += lineHeight;
    }
}

} // namespace varo::gfx
