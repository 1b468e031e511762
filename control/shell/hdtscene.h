#pragma once

#include "device/printset.h"
#include "model/cproject.h"
#include "model/ctasks.h"

namespace varo {

class TaskGridView;

/*!
 * What a bar-chart drawing reads besides its view model: the page model
 * (device, scales, colours, fonts, check date), the project (start date),
 * the displayed works in grid order and, for the printed table, the grid.
 * The view model's mTasks is the shared work list relations are looked up in.
 */
struct HdtScene
{
    PrintSet &print;
    const CProject &project;
    CTasks &shown;
    const TaskGridView *grid = nullptr;
};

} // namespace varo
