#pragma once

#include "testprogram.h"
#include "toolcommand.h"

#include <QList>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace varo::pdfreading {

//! poppler's pdfinfo and pdftotext (Debian package poppler-utils) are not installed.
inline bool toolsMissing()
{
    return QStandardPaths::findExecutable(u"pdfinfo"_qs).isEmpty()
        || QStandardPaths::findExecutable(u"pdftotext"_qs).isEmpty();
}

//! What \a program writes to its standard output.
inline QString run(const QString &program, const QStringList &arguments)
{
    TestProgram tool(toolCommand(program, arguments));
    tool.finish();
    return QString::fromStdString(tool.output());
}

//! The pages of the file as a reader counts them; -1 when it cannot read it.
inline int pdfPages(const QString &path)
{
    const QRegularExpressionMatch pages = QRegularExpression(u"Pages:\\s+(\\d+)"_qs).match(run(u"pdfinfo"_qs, {path}));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

//! The text of page \a page (from 1).
inline QString pageText(const QString &pdf, int page)
{
    const QString number = QString::number(page);
    return run(u"pdftotext"_qs, {u"-f"_qs, number, u"-l"_qs, number, pdf, u"-"_qs});
}

//! The text of every page, in file order.
inline QStringList pageTexts(const QString &pdf)
{
    QStringList pages = run(u"pdftotext"_qs, {pdf, u"-"_qs}).split(u'\f');
    // Every page ends with a form feed.
    pages.removeLast();
    return pages;
}

//! A page's text as a reader compares it, however the reader spaces its letters.
inline QString withoutSpace(QString text)
{
    return text.remove(QRegularExpression(u"\\s"_qs));
}

//! The page number printed on a page ("第N页"); 0 when there is none.
inline int printedPageNumber(const QString &text)
{
    static const QRegularExpression number(u"第(\\d+)页"_qs);
    const QRegularExpressionMatch found = number.match(withoutSpace(text));
    return found.hasMatch() ? found.captured(1).toInt() : 0;
}

//! A word of a page and where it stands, in points from the page's top left corner.
struct Word
{
    QString text;
    QRectF box;
};

//! The words of page \a page (from 1) with their boxes.
inline QList<Word> pageWords(const QString &pdf, int page)
{
    const QString number = QString::number(page);
    const QString html = run(u"pdftotext"_qs, {u"-bbox"_qs, u"-f"_qs, number, u"-l"_qs, number, pdf, u"-"_qs});
    static const QRegularExpression word(
        uR"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_qs);
    QList<Word> words;
    for (const QRegularExpressionMatch &found : word.globalMatch(html)) {
        const QPointF from(found.captured(1).toDouble(), found.captured(2).toDouble());
        const QPointF to(found.captured(3).toDouble(), found.captured(4).toDouble());
        words.append({found.captured(5), QRectF(from, to)});
    }
    return words;
}

} // namespace varo::pdfreading
