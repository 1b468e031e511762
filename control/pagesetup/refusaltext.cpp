/*
 * Joins the refusal reason and a fixed request to set it again.
 */
#include "pagesetup/refusaltext.h"

namespace varo {

QString RefusalText(const QString &what)
{
    return what + u"\r   请重新设置"_qs;
}

} // namespace varo
