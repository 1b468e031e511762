#pragma once

#include "model/ctask.h"
#include "varo_chart_export.h"

#include <functional>

namespace varo {

class PlanDocument;

/*!
 * The work dialog's calculation, apart from the dialog: a new duration is
 * tried in a calculation that saves nothing, against the fixed window of the
 * summaries above the work, and reported through the document.
 */
class VARO_CHART_EXPORT WorkInfoController
{
public:
    explicit WorkInfoController(PlanDocument &document) : m_document(document) {}

    /*!
     * Whether \a work's new duration keeps its summaries' fixed windows;
     * when it does not (after the check's message), \a restore puts the
     * work's fields back and the plan is calculated again with them.
     */
    bool durationFits(const CTaskPtr &work, const std::function<void()> &restore);

private:
    PlanDocument &m_document;
};

} // namespace varo
