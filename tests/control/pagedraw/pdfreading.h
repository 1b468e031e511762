#pragma once

#include <QProcess>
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
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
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

} // namespace varo::pdfreading
