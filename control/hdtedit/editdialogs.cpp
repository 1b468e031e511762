/*
 * Gives the base answers for when no real dialogs are installed: nothing changed, no note text,
 * and no calendar opened.
 */
#include "hdtedit/editdialogs.h"

namespace varo {

EditDialogs::~EditDialogs() = default;

bool EditDialogs::editWork(const CTaskPtr &) { return false; }

bool EditDialogs::editRelation(const CTaskPtr &, const CTaskPtr &) { return false; }

std::optional<NoteText> EditDialogs::editNoteText(const NoteText &) { return std::nullopt; }

void EditDialogs::editCalendar() {}

} // namespace varo
