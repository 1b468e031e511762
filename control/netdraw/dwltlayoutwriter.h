#pragma once

#include "model/ctasks.h"
#include "varo_chart_export.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace varo {

//! What the layout input depends on besides the works.
struct DwltLayoutOptions
{
    //! The active chart's time style; 1 leaves the float off works without successors and drops the shared ends.
    uint8_t timeStyle = 0;
    //! Flow arrangement: 0 by trade, 1 by floor.
    int16_t flowArrangement = 0;
};

/*!
 * The layout input of a plan, and the works the engine must place: every
 * work written, except a summary whose own block has works (its arrow is
 * replaced by that block). Empty text when the input cannot be written.
 */
struct DwltLayoutInput
{
    QByteArray text;
    std::vector<CTaskPtr> expected;
    bool ok = false;
};

/*!
 * The layout input file's text for the plan's work list \a plan: the main
 * network (top-level works), then the block of every expanded summary,
 * level by level (breadth first). Lines end with CR LF; every field of a
 * work line is followed by one blank. A relation entry whose type is none
 * of the four, or whose id names no work, is left out, so the three lists
 * of a line stay parallel and name only works. A flow summary whose flow
 * data hold fewer values than its counts announce makes the input fail.
 */
VARO_CHART_EXPORT DwltLayoutInput DwltLayoutText(const CTasks &plan, const DwltLayoutOptions &options);

//! Writes DwltLayoutText to \a path; false (and \a input not ok) when it cannot be built or written.
VARO_CHART_EXPORT bool WriteDwltLayoutFile(const CTasks &plan, const DwltLayoutOptions &options, const QString &path,
                                           DwltLayoutInput &input);

//! \a value with one decimal, rounded half away from zero on its shortest decimal text ("0.0").
VARO_CHART_EXPORT QByteArray DwltLayoutReal(float value);

} // namespace varo
