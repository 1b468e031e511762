#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace varo {

class Database;

/*!
 * The rows of a plan's note tables ("文字标注", "图形打印"), every column,
 * as one database holds them, with picture paths made absolute. A host
 * reads and saves each chart's notes in the control's working database
 * (GetTxt, GetPic, Save); a read puts the plan file's note tables there and
 * a save takes them from there, so the file saved holds what the host
 * saved last and never the notes as they were read.
 */
class VARO_CHART_EXPORT PlanNotes
{
public:
    /*!
     * The note tables of \a db; raises what the reads raise. Relative
     * picture paths are taken from the folder of \a planPath, the plan's
     * own file (\a db may be its converted copy).
     */
    static PlanNotes read(Database &db, const QString &planPath);
    //! Puts these tables, declared as they were, in place of the note tables of \a db, picture paths relative to its folder.
    void write(Database &db) const;

private:
    struct Table
    {
        QString name;
        QString createSql;
        QStringList columns;
        std::vector<QVariantList> rows;
    };

    std::vector<Table> m_tables;
};

} // namespace varo
