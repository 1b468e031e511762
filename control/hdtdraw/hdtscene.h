#pragma once

#include "device/printset.h"
#include "model/cproject.h"
#include "model/ctasks.h"
#include "schedule/workchanges.h"

namespace varo {

class TaskGrid;

/*!
 * What a bar-chart drawing reads besides its view model: the page model
 * (device, scales, colours, fonts, check date), the project (start date),
 * the displayed works in grid order and, for the printed table, the grid.
 * The view model's mTasks is the shared work list relations are looked up in.
 * With the plan's change set, a drawing reuses the view model's index of
 * relation-line rows while the set reports no change and the lists stay the
 * same; without it, each drawing indexes the lines anew.
 */
struct HdtScene
{
    PrintSet &print;
    const CProject &project;
    CTasks &shown;
    const TaskGrid *grid = nullptr;
    const WorkChanges *changes = nullptr;
};

} // namespace varo
