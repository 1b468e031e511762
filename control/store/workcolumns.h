#pragma once

#include "varo_chart_export.h"

#include "model/ctask.h"
#include "db/sqlvalue.h"

#include <QString>
#include <QStringList>
#include <span>
#include <variant>

namespace varo {

/*!
 * How a work and its row of "工作表" correspond, column by column: one list
 * serves the writer and the reader, so every column written is read back
 * and every member read is written.
 */
struct VARO_CHART_EXPORT WorkColumn
{
    using Member = std::variant<float CTask::*, double CTask::*, int32_t CTask::*, int16_t CTask::*, bool CTask::*,
                                QString CTask::*, RelationText CTask::*, 任务类型 CTask::*>;
    enum Form {
        Plain,
        //! Written without surrounding blanks and cut to what the column holds; read trimmed.
        Trimmed,
        //! Written from the work, never read: it is derived from what the load finds.
        Derived,
    };

    WorkColumn(const char16_t *name, Member member, Form form = Plain, int limit = 0)
        : name(name), member(member), form(form), limit(limit)
    {
    }

    const char16_t *name;
    Member member;
    Form form = Plain;
    //! Texts are cut to this many characters (Trimmed: code-page bytes) when written; 0 keeps them whole.
    int limit = 0;

    //! The member's value as the column stores it (Booleans as -1 and 0).
    SqlValue valueOf(const CTask &work) const;
    /*!
     * Sets the member from a stored value as Qt's SQLite driver and QVariant
     * would convert it; Null leaves the member as it is. Tells whether the
     * column stores \a value as a save would write it (stores), which a
     * read asks of every value, so both are done in one pass.
     */
    bool read(CTask &work, const SqlValue &value) const;
    /*!
     * Whether \a stored is what a column keeps of valueOf(\a work): the same
     * kind and value, or for a whole real the whole number a column declared
     * as a date turns it into. The value is not built.
     */
    bool stores(const CTask &work, const SqlValue &stored) const;
    //! Whether \a work and \a other hold the same value in the member.
    bool holdsSame(const CTask &work, const CTask &other) const;
};

//! The columns of "工作表" that hold a work's data, in the order they are written.
VARO_CHART_EXPORT std::span<const WorkColumn> workColumns();
//! The column named \a name; raises 5 for a name not among them.
VARO_CHART_EXPORT const WorkColumn &workColumnOf(QStringView name);
//! Their names, in the same order: one list, kept for the life of the program.
VARO_CHART_EXPORT const QStringList &workColumnNames();

} // namespace varo
