#pragma once

#include "views/charteditenums.h"
#include "varo_chart_export.h"

#include <Qt>
#include <cstdint>

namespace varo {

/*!
 * What a key pressed in the network window does: F7 and F8 zoom, the arrow
 * keys nudge a work name, the selection or the notes, or scroll when there
 * is nothing to nudge, and Delete deletes the selected pictures and notes.
 */
class VARO_CHART_EXPORT DwltKeys
{
public:
    enum class Command {
        None,
        ZoomIn,
        ZoomOut,
        //! Moves the first selected work's name label by (dx, dy) pixels.
        NudgeName,
        //! SeleObjectMove by moveDy rows and moveDx days.
        MoveSelection,
        //! Scrolls the bars by (dx, dy) steps.
        Scroll,
        Delete,
    };

    //! The selection the keys act on.
    struct State
    {
        工作状态 WorkOper = 移动;
        int32_t works = 0;
        //! Selected works, dummy works and nodes.
        int32_t seleCount = 0;
        int32_t pictures = 0;
        int32_t texts = 0;
    };

    struct Action
    {
        Command command = Command::None;
        int dx = 0;
        int dy = 0;
        float moveDy = 0;
        float moveDx = 0;
        bool deletePictures = false;
        bool deleteTexts = false;
    };

    static Action dispatch(int key, Qt::KeyboardModifiers modifiers, const State &state);

private:
    static Action horizontal(int d, bool modifier, const State &state);
    static Action vertical(int d, bool modifier, const State &state);
};

} // namespace varo
