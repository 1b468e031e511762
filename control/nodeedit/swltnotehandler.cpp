/*
 * Anchors the note-editing interface in one translation unit.
 */
#include "nodeedit/swltnotehandler.h"

namespace varo {

// Defined out of line so compilers with a key-function rule emit the vtable only here.
SwltNoteHandler::~SwltNoteHandler() = default;

} // namespace varo
