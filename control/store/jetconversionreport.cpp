/*
 * Turns a conversion's error into the bytes sent to the host, and those bytes back into an error
 * there. The two functions share one layout and must change together.
 */
#include "store/jetconversionreport.h"

#include "jet/jetdatabase.h"

namespace varo::JetConversionReport {

QByteArray of(const VbError &error)
{
    const QString description = error.description();
    const QString detail = DbError::detailOf(error);
    // An error without a detail of its own is all message.
    const bool apart = detail != description && description.endsWith(u'\n' + detail);
    // For "A\nB" with detail "B" this drops two characters and leaves "A".
    const QString message = apart ? description.chopped(detail.size() + 1) : description;
    return Failed + QByteArray::number(error.number()) + '\0' + message.toUtf8() + '\0' + (apart ? detail.toUtf8() : QByteArray());
}

DbError errorOf(const QByteArray &report, const QString &jetPath)
{
    if (!report.startsWith(Failed))
        return JetDatabase::damagedFile(jetPath);
    const QList<QByteArray> parts = report.mid(1).split('\0');
    bool numbered = false;
    const int number = parts.value(0).toInt(&numbered);
    // A report cut before its second NUL gives fewer parts.
    if (parts.size() != 3 || !numbered)
        return JetDatabase::damagedFile(jetPath);
    return DbError(number, QString::fromUtf8(parts[1]), QString::fromUtf8(parts[2]));
}

} // namespace varo::JetConversionReport
