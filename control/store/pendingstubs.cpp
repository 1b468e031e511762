// Stand-ins until the settings, calendar and ruler tables arrive.
#include "store/calendartables.h"
#include "store/rulertables.h"
#include "store/settingsstore.h"

namespace varo {

void LoadSettings(ControlState &, bool) {}
void SaveSettings(ControlState &, bool) {}
void LoadCalendar(ControlState &, Database &) {}
void SaveCalendar(ControlState &, Database *) {}
void LoadTimeRulers(ControlState &, CRulerSet &, int16_t) {}
void SaveTimeRulers(ControlState &, const CRulerSet &, int16_t) {}

} // namespace varo
