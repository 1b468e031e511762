#pragma once

#include <cstdint>

namespace varo {

class CCalendar;
class CProject;
class ColorChooser;
class FontChooser;
class PrintSet;
struct ViewSettings;

/*!
 * What the page set-up dialog edits and asks: the page model with its view
 * models, the control's view settings, the plan's start and calendar for
 * the ruler preview, the colour and font dialogs, and the time-ruler region
 * picked on the opener's ruler strip (0 for none).
 */
struct PageSetupSources
{
    PrintSet &print;
    ViewSettings &settings;
    const CProject &project;
    const CCalendar &calendar;
    ColorChooser &colours;
    FontChooser &fonts;
    int16_t pickedRuler = 0;
};

} // namespace varo
