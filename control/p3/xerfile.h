#pragma once

#include "p3/xertable.h"
#include "varo_chart_export.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringView>
#include <vector>

namespace varo {

/*!
 * The tables of a Primavera XER exchange file: tab-separated lines, the
 * header "ERMHDR" first, then for each table "%T" and its name, "%F" and
 * its field names, "%R" and the cells of each row, and "%E" at the end.
 * The file keeps its text; its tables look into it.
 */
class VARO_CHART_EXPORT XerFile
{
public:
    /*!
     * Reads the tables of \a text. With \a lastTable, reading stops once
     * that table is complete, so a folder listing reads a file's head only
     * and needs no end mark. Raises invalid argument (5), its description
     * the reason with the line, for a text that is no XER file, a line of
     * no known kind, a row outside a table or with more cells than its
     * table has fields, a table given twice, and a text cut short.
     */
    static XerFile parse(QString text, QStringView lastTable = {});
    //! The text of the file's bytes: UTF-8 where they are valid UTF-8, else the system code page.
    static QString decode(QByteArrayView bytes);

    //! The table named \a name, none when the file has none.
    const XerTable *table(QStringView name) const;

private:
    XerFile() = default;

    QString m_text;
    std::vector<XerTable> m_tables;
    //! Each table's place by its name, so that a file of many tables is read and looked up in linear time.
    QHash<QString, size_t> m_places;
};

} // namespace varo
