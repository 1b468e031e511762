/*
 * Builds the page model with its chart view models and an empty selection, so these pointers start
 * out non-null.
 */
#include "document/viewsettings.h"

namespace varo {

ViewSettings::ViewSettings() : printSet(std::make_shared<PrintSet>())
{
    printSet->mHDT = std::make_shared<CHDT>();
    printSet->mHDT->SelTasks = std::make_shared<CTasks>();
    printSet->mDWLT = std::make_shared<CDWLT>();
    printSet->mSWLT = std::make_shared<CSWLT>();
    printSet->mZYT = std::make_shared<CZYT>();
}

} // namespace varo
