#pragma once

#include "model/rect.h"
#include "varo_chart_export.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace varo {

class CTask;
class CTasks;
class DrawObject;

//! What the WBS layout measures of the work font, pixels at zoom 1.
struct WbsMetrics
{
    //! The width of three full-width characters: every work box is this wide.
    int32_t boxWidth = 0;
    //! The height of one line ("于").
    double lineHeight = 0;
    //! The width of the project name followed by three blanks.
    double projectNameWidth = 0;

    //! The measures of \a font's text on \a target, the project named \a projectName.
    static WbsMetrics measured(DrawObject &target, const QString &projectName);
};

/*!
 * The layout of the WBS tree: every leaf work its own column, 20 pixels
 * apart, in WBS order; a summary centred over its first and last child; the
 * project box centred over the top-level works; each row 30 pixels below the
 * tallest name the row above may hold. The boxes are stored in the works
 * (Left, Top, Right, Bottom) and the project box in WbsProjectBox(), all at
 * zoom 1: drawings scale them, nothing stores them scaled.
 *
 * A work has a column and is drawn only while its flow code is below 20.
 */
class VARO_CHART_EXPORT WbsLayout
{
public:
    //! The works the layout places: the plan's work list.
    explicit WbsLayout(CTasks &works) : m_works(works) {}

    /*!
     * Lays the diagram out: \a rows are the ids of the works to give columns,
     * in WBS order (ids not in the plan are passed over); \a metrics the text
     * measures. A summary none of whose children has a column stands in a
     * column of its own, as a leaf does. Works \a rows does not name keep
     * their boxes but for their row.
     */
    void CreatWBS(const std::vector<int32_t> &rows, const WbsMetrics &metrics);

    //! Width of every work box.
    int32_t lngBoxWidth = 0;
    //! The width of the diagram: the right edge of the last leaf.
    int32_t lngWbsWidth = 0;
    //! The height of the diagram: the largest box bottom.
    int32_t lngWbsHeight = 0;

private:
    //! Places summary \a s over its first and last child with a column, those first; a placed one stays.
    void CenterWbsBoxes(CTask &s);
    void placeColumns(const std::vector<int32_t> &rows);
    void placeProject(const WbsMetrics &metrics);
    void placeRows(const WbsMetrics &metrics, int16_t deepest);
    void notePlacement() const;

    CTasks &m_works;
};

//! The project box, layout pixels at zoom 1: one for the whole program, set by the last layout.
VARO_CHART_EXPORT RECT &WbsProjectBox();

/*!
 * What the last layout placed, zoom-1 pixels, for drawings to walk in place
 * of the whole plan: each shown work with its box and the reach of the
 * connectors to its children, and the boxes of the shown top-level works.
 * It holds for the work list it was made from while that list's members
 * and order stay as they were (its revision).
 */
struct WbsPlacement
{
    struct Work
    {
        RECT box;
        //! The box and every connector to the work's children.
        RECT reach;
        const CTask *work = nullptr;
    };

    const CTasks *works = nullptr;
    uint64_t revision = 0;
    std::vector<Work> placed;
    std::vector<RECT> topLevel;

    //! True when it was made from \a list as the list stands.
    bool holdsFor(const CTasks &list) const;
};

//! The placement of the last layout: one for the whole program, as the project box.
VARO_CHART_EXPORT WbsPlacement &LastWbsPlacement();

//! True for a work the tree shows: a flow code below 20.
VARO_CHART_EXPORT bool WbsShown(const CTask &work);

//! True for a work laid out as a summary: one with a child the tree shows.
VARO_CHART_EXPORT bool WbsHasShownChild(const CTask &work);

} // namespace varo
