#pragma once

#include "model/ctask.h"

#include <QPointF>
#include <cstdint>
#include <vector>

namespace varo {

//! An event of the control for the host, raised by a canvas gesture.
struct CanvasEvent
{
    enum Kind : uint8_t { TaskClick, MouseUp, TaskDblClick };
    Kind kind = TaskClick;
    CTaskPtr work;
    int16_t button = 0;
    int16_t shift = 0;
    float x = 0;
    float y = 0;
};

/*!
 * What a gesture step leaves for the widget to do once the step is over:
 * the host events to emit (a host handler then sees the plan as the step
 * left it and cannot change it under the step) and a modal follow-up (the
 * task popup, the relation editor, the work dialog), which runs an event
 * loop and so never runs inside a press or a release.
 */
struct CanvasOutcome
{
    enum Follow : uint8_t { None, TaskPopup, RelationEditor, WorkDialog };
    std::vector<CanvasEvent> events;
    Follow follow = None;
    QPointF popupAt;
    CTaskPtr predecessor;
    CTaskPtr successor;
};

} // namespace varo
