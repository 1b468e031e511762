/*
 * Runs the dialog modally on the stack and hands back its blnQOK.
 */
#include "pagesetup/pagesetupopener.h"

#include "pagesetup/frmpagesetup.h"

namespace varo {

bool ShowPageSetup(const PageSetupSources &sources, QWidget *owner)
{
    Frm页面设置 dialog(sources, owner);
    dialog.exec();
    return dialog.blnQOK;
}

} // namespace varo
