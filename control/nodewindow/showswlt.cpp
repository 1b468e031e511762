/*
 * Runs a freshly made window modally under a report hold that outlasts the window and its
 * destruction.
 */
#include "nodewindow/showswlt.h"

#include "document/plandocument.h"

namespace varo {

void RunSwltWindow(PlanDocument &document, const std::function<std::unique_ptr<QDialog>()> &makeWindow)
{
    const PlanDocument::ReportHold hold(document);
    if (const std::unique_ptr<QDialog> window = makeWindow())
        window->exec();
}

} // namespace varo
