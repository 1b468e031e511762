#pragma once

#include "interchange/xmlplancontent.h"

#include "model/ccalendar.h"
#include "model/cproject.h"
#include "model/ctasks.h"
#include "views/cdwlt.h"
#include "views/chdt.h"

namespace varo {

/*!
 * The plan of the golden document tests/data/interchange/smallplan.xml: a
 * three-level outline and a second top-level work (added to the work list
 * out of outline order), a work whose parent is missing, rest days and
 * weekly rest days, a bar-chart note, a node and a dummy work; ids and
 * numbers beyond 16 bits.
 */
struct SmallPlan
{
    SmallPlan();

    //! The work with \a id.
    CTask &work(int32_t id) const;
    XmlPlanContent content() const;

    CProject project;
    CCalendar calendar;
    CTasks works;
    CHDT barChart;
    CDWLT network;
};

} // namespace varo
