/*
 * Turns a key press into an Action value without touching the view; the caller carries it out.
 * Arrow keys go to horizontal or vertical, which test the name mode first, then the selection, and
 * fall back to scrolling.
 */
#include "dwltkeys.h"

namespace varo {

DwltKeys::Action DwltKeys::dispatch(int key, Qt::KeyboardModifiers modifiers, const State &state)
{
    const bool modifier = (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
    switch (key) {
    case Qt::Key_F8: return {Command::ZoomOut};
    case Qt::Key_F7: return {Command::ZoomIn};
    case Qt::Key_Left: return horizontal(-1, modifier, state);
    case Qt::Key_Right: return horizontal(1, modifier, state);
    case Qt::Key_Up: return vertical(-1, modifier, state);
    case Qt::Key_Down: return vertical(1, modifier, state);
    case Qt::Key_Delete: {
        Action a {Command::Delete};
        a.deletePictures = state.pictures > 0;
        a.deleteTexts = state.texts > 0;
        // With neither pictures nor notes selected the key yields None, so selected works alone
        // are not deleted from here.
        return a.deletePictures || a.deleteTexts ? a : Action {};
    }
    default: return {};
    }
}

DwltKeys::Action DwltKeys::horizontal(int d, bool modifier, const State &state)
{
    // The mode alone is not enough: without a selected work there is no label to nudge, and the
    // key goes on to the tests below.
    if (state.WorkOper == 移动工作名称 && state.works > 0)
        return {Command::NudgeName, d, 0};
    // Works, dummy works and nodes move by rows only; pictures need a modifier so plain arrows scroll past them.
    if ((state.pictures > 0 && modifier) || state.texts > 0)
        return {Command::MoveSelection, 0, 0, 0, 2.0f * d};
    return {Command::Scroll, d, 0};
}

DwltKeys::Action DwltKeys::vertical(int d, bool modifier, const State &state)
{
    if (state.WorkOper == 移动工作名称 && state.works > 0)
        return {Command::NudgeName, 0, d};
    // Tested before pictures and notes, so a mixed selection moves by one row, not two, and needs
    // no modifier.
    if (state.seleCount > 0)
        return {Command::MoveSelection, 0, 0, float(d), 0};
    if ((state.pictures > 0 && modifier) || state.texts > 0)
        return {Command::MoveSelection, 0, 0, 2.0f * d, 0};
    return {Command::Scroll, 0, d};
}

} // namespace varo
