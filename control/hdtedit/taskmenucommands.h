#pragma once

#include "varo_chart_export.h"

#include "hdtedit/taskmenu.h"
#include "views/pointapi.h"

#include <cstdint>

namespace varo {

class ControlState;
class NoteCommands;
class TaskMenuHost;
class WorkCommands;
struct EditFlags;

/*!
 * Routes the chosen task popup entry to its command: the work and
 * clipboard commands, the note commands at the point where the popup
 * opened, the other windows through the host, and the host's own entries
 * as its MenuClick event.
 */
class VARO_CHART_EXPORT TaskMenuCommands
{
public:
    TaskMenuCommands(ControlState &state, WorkCommands &works, NoteCommands &notes, TaskMenuHost &host);

    /*!
     * A right press on the grid: true when the popup opens, which it does
     * only while the host allows popups; \a menu then holds the entries'
     * states, with every edit locked while editing is not allowed.
     */
    static bool openOnGrid(TaskMenu &menu, ControlState &state, const EditFlags &flags);

    void choose(TaskMenu::Entry entry, const POINTAPI &popupPoint);
    void chooseHostItem(int16_t index);

private:
    ControlState &m_state;
    WorkCommands &m_works;
    NoteCommands &m_notes;
    TaskMenuHost &m_host;
};

} // namespace varo
