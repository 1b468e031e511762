#pragma once

#include "model/ctasks.h"
#include "varo_chart_export.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

namespace varo {

/*!
 * Finding the current work on the single-code network: the shown work it
 * names and the scroll values that bring its box into view. Finding moves
 * no work; a value always lies within its bar's range.
 */
class VARO_CHART_EXPORT SwltFind
{
public:
    //! What the canvas shows and where its bars may stand.
    struct View
    {
        float zoom = 1;
        QSize canvas;
        QSize box;
        int32_t offsetX = 0;
        int32_t offsetY = 0;
        int32_t hMax = 0;
        int32_t vMax = 0;
    };

    struct Result
    {
        //! The shown work; null when there is none (see message).
        CTaskPtr work;
        //! What to tell the user when no shown work matches; empty when there was nothing to look for.
        QString message;
        //! New bar values, where the box lies beyond that edge of the canvas.
        std::optional<int32_t> hValue;
        std::optional<int32_t> vValue;
    };

    /*!
     * Looks for \a current in \a works: by id when its id's number is not 0,
     * else by name, the first shown work in list order.
     */
    static Result find(const CTasks &works, const CTaskPtr &current, const View &view);

    //! The frame marking \a work's box on the canvas at \a zoom and the offsets (zoom-1 pixels).
    static QRect mark(const CTask &work, float zoom, int32_t offsetX, int32_t offsetY, QSize box);

private:
    //! The value of a bar at most \a max that shows a box at \a at (zoom-1) with \a size, or none when it shows.
    static std::optional<int32_t> scrollTo(int32_t at, int32_t size, int32_t offset, int32_t shown, float zoom,
                                           int32_t max);
};

} // namespace varo
