#pragma once

#include "base/required.h"
#include "device/printset.h"
#include "document/controlstate.h"

#include <memory>

namespace varo {

/*!
 * The page model and the view models of a control, for the store routines
 * that set their members: a model the control lacks raises object not set
 * (91), so the routine can skip that member.
 */
namespace viewmodels {

inline PrintSet &page(ViewSettings &s) { return required(s.printSet); }
inline CHDT &hdt(ViewSettings &s) { return required(page(s).mHDT); }
inline CDWLT &dwlt(ViewSettings &s) { return required(page(s).mDWLT); }
inline CSWLT &swlt(ViewSettings &s) { return required(page(s).mSWLT); }
inline CZYT &zyt(ViewSettings &s) { return required(page(s).mZYT); }

} // namespace viewmodels

} // namespace varo
