#pragma once

#include "pagedraw/pagesources.h"
#include "pagesetup/pagesetupsources.h"

#include <QStringList>

namespace varo {

/*!
 * What the preview window reads and edits: what its pages are composed
 * from, what its page set-up edits, and the control's remark texts (the
 * list the pages read), which its other settings edit.
 */
struct PreviewSources
{
    PageSources pages;
    PageSetupSources setup;
    QStringList &remarkTexts;
};

} // namespace varo
