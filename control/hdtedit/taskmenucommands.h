#pragma once

#include "varo_chart_export.h"

#include "hdtedit/taskmenu.h"
#include "views/pointapi.h"

#include <cstdint>

namespace varo {

struct EditFlags;
struct InteractionState;
class NoteCommands;
class PlanDocument;
class TaskMenuHost;
struct ViewSettings;
class WorkCommands;

/*!
 * Routes the chosen task popup entry to its command: the work and
 * clipboard commands, the note commands at the point where the popup
 * opened, the other windows through the host, and the host's own entries
 * as its MenuClick event.
 */
class VARO_CHART_EXPORT TaskMenuCommands
{
public:
    TaskMenuCommands(PlanDocument &state, ViewSettings &settings, WorkCommands &works, NoteCommands &notes,
                     TaskMenuHost &host);

    /*!
     * A right press on the grid: true when the popup opens, which it does
     * only while the host allows popups; \a menu then holds the entries'
     * states, with every edit locked while editing is not allowed.
     */
    static bool openOnGrid(TaskMenu &menu, InteractionState &interaction, const ViewSettings &settings,
                           const EditFlags &flags);

    void choose(TaskMenu::Entry entry, const POINTAPI &popupPoint);
    void chooseHostItem(int16_t index);

private:
    PlanDocument &m_state;
    ViewSettings &m_settings;
    WorkCommands &m_works;
    NoteCommands &m_notes;
    TaskMenuHost &m_host;
};

} // namespace varo
