#pragma once

#include "pagedraw/chartsettings.h"
#include "pagedraw/pageplan.h"
#include "pagesetup/pagesetupsources.h"

#include <QStringList>

namespace varo {

class PrintSet;

/*!
 * What the preview window reads and edits: the page model, the plan its
 * pages draw and the settings their charts are drawn with, what its page
 * set-up edits, and the control's remark texts (the title block and the
 * explanation strips), which its other settings edit.
 */
struct PreviewSources
{
    PrintSet &print;
    PagePlan plan;
    ChartSettings charts;
    PageSetupSources setup;
    QStringList &remarkTexts;
};

} // namespace varo
