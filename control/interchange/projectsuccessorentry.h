#pragma once

#include "varo_chart_export.h"

#include <QString>

namespace varo {

class ProjectLagUnits;
struct MspLink;

/*!
 * One successor of a Microsoft Project task as the plan's relation lists
 * write it after each end's id: nothing for a finish-start link without
 * lag given as the bare number, else the type and the lag in working days
 * ("SS0", "FS2"), "." being the decimal point.
 */
struct VARO_CHART_EXPORT ProjectSuccessorEntry
{
    //! The successor's identification number in decimal.
    QString id;
    //! Type and lag, or empty for a plain entry.
    QString relation;

    /*!
     * The entry of \a link, its lag converted with \a units (a percentage
     * is of \a predecessorDays, in working days).
     */
    static ProjectSuccessorEntry of(const MspLink &link, const ProjectLagUnits &units, float predecessorDays);
};

} // namespace varo
