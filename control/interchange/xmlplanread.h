#pragma once

#include "model/ccalendar.h"
#include "model/cfworks.h"
#include "model/cnodes.h"
#include "model/cproject.h"
#include "model/ctasks.h"
#include "views/ctxt.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace varo {

/*!
 * A plan read whole from an XML plan document, aside from the plan it is
 * to replace: the project's name and start and its id ceiling, the
 * calendar, the bar chart's display settings, the works with their
 * outline, the notes of both charts, the network's nodes and dummy works,
 * and the plan GID. What the document leaves out is empty or none.
 */
struct XmlPlanRead
{
    //! Name and start as the document gives them (the plan's own where it gives none), and the id ceiling.
    CProjectPtr project = std::make_shared<CProject>();
    CCalendarPtr calendar = std::make_shared<CCalendar>();
    std::optional<QString> HdtOptions;
    std::optional<int16_t> HdtStyle;
    std::optional<QString> BarStyle;
    //! Empty when the document has none: the default fonts.
    QString TxtStyle;
    //! Empty when the document has none, which changes nothing.
    QString RulerStyle;
    //! Every work in document order, each under its parent (the first work holding its parent code).
    CTasksPtr works = std::make_shared<CTasks>();
    std::vector<CTxtPtr> barChartNotes;
    std::vector<CTxtPtr> networkNotes;
    std::shared_ptr<CNodes> nodes = std::make_shared<CNodes>();
    std::shared_ptr<CFworks> dummyWorks = std::make_shared<CFworks>();
    std::optional<QString> planGID;
    //! The ids given to the works the document gave none, in document order.
    std::vector<int32_t> unnumbered;
    //! What the document gave that was passed over, one line each with its element and line (XmlSkipped).
    QStringList skipped;
};

} // namespace varo
