#pragma once

#include "varo_chart_export.h"

#include <QString>

namespace varo {

/*!
 * What a key does in the single-code window: Z, F11 and F8 zoom out, X, F9
 * and F7 zoom in, the arrow keys step a shown scroll bar within its range,
 * Delete removes the note under edit. A mouse operation under way (the
 * window's mode) blocks the keys that would disturb it.
 */
class VARO_CHART_EXPORT SwltKeys
{
public:
    enum class Command { None, ZoomIn, ZoomOut, Scroll, DeletePicture, DeleteText };

    //! Where a scroll bar stands.
    struct Bar
    {
        bool shown = false;
        int value = 0;
        int max = 0;
    };

    struct Action
    {
        Command command = Command::None;
        //! Scroll: steps of the horizontal and the vertical bar.
        int dx = 0;
        int dy = 0;
    };

    static Action dispatch(int key, const QString &mode, const Bar &h, const Bar &v);

private:
    static Action step(const Bar &bar, int d, bool horizontal);
};

} // namespace varo
