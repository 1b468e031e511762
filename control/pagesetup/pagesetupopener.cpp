#include "pagesetup/pagesetupopener.h"

#include "pagesetup/frmpagesetup.h"

namespace varo {

bool ShowPageSetup(PrintSet &print, ColorChooser &colours, FontChooser &fonts, QWidget *owner)
{
    Frm页面设置 dialog(print, colours, fonts, owner);
    dialog.exec();
    return dialog.blnQOK;
}

} // namespace varo
