/*
 * Formats day serials as box dates with a separator found in the locale's short date pattern.
 */
#include "base/dayserial.h"
#include "nodedraw/drawswlt.h"

#include <QLocale>

namespace varo {

QChar DrawDateSeparator()
{
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    for (const QChar c : format) {
        if (c == u'/' || c == u'-' || c == u'.')
            return c;
    }
    return u'/';
}

QString FormatDrawDate(double d, QChar separator)
{
    if (d == 0)
        return QString();
    // The order stays year, month, day even where the locale's pattern is M/d/yy.
    const QDate date = vb::serialToDate(d);
    return QString::number(date.year()) + separator + QString::number(date.month()) + separator +
           QString::number(date.day());
}

} // namespace varo
