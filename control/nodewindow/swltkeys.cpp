/*
 * Translates a key into a command without carrying it out, going by the mouse mode and where the
 * two bars stand. Zoom and Delete are settled in a first switch; the arrows come in a second,
 * behind a check of the mode. A key that leads to nothing yields the default Action, whose command
 * is None.
 */
#include "nodewindow/swltkeys.h"

#include <Qt>

namespace varo {

namespace {

//! A note can be changed, a box is dragged or a relation drawn: zooming would lose the gesture.
bool blocksZoom(const QString &mode)
{
    return mode == u"TXTCANCHANGE" || mode == u"PICCANCHANGE" || mode == u"WOKCHANGE" || mode == u"WOKADDREL";
}

} // namespace

SwltKeys::Action SwltKeys::dispatch(int key, const QString &mode, const Bar &h, const Bar &v)
{
    switch (key) {
    case Qt::Key_Z:
    case Qt::Key_F11:
    case Qt::Key_F8: return blocksZoom(mode) ? Action {} : Action {Command::ZoomOut};
    case Qt::Key_X:
    case Qt::Key_F9:
    case Qt::Key_F7: return blocksZoom(mode) ? Action {} : Action {Command::ZoomIn};
    case Qt::Key_Delete:
        if (mode == u"PICCANCHANGE")
            return {Command::DeletePicture};
        if (mode == u"TXTCANCHANGE")
            return {Command::DeleteText};
        return {};
    default: break;
    }
    // Only this mode stops the arrows; in the other three modes that block zooming they still
    // scroll.
    if (mode == u"WOKADDREL")
        return {};
    switch (key) {
    case Qt::Key_Left: return step(h, -1, true);
    case Qt::Key_Right: return step(h, 1, true);
    case Qt::Key_Up: return step(v, -1, false);
    case Qt::Key_Down: return step(v, 1, false);
    default: return {};
    }
}

SwltKeys::Action SwltKeys::step(const Bar &bar, int d, bool horizontal)
{
    // The target is tested, not the present value: from 0 a step of -1 gives -1, so no command
    // results, and a bar at its max likewise refuses a step of 1.
    const int to = bar.value + d;
    if (!bar.shown || to < 0 || to > bar.max)
        return {};
    return horizontal ? Action {Command::Scroll, d, 0} : Action {Command::Scroll, 0, d};
}

} // namespace varo
