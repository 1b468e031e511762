#pragma once

#include "varo_chart_export.h"

#include <QString>

namespace varo {

/*!
 * The bar chart's option flags as the chart-kind tab sees them: five codes,
 * each present when its three letters occur anywhere in the stored text,
 * written back in the fixed order "LOG,", "FRE,", "SCH,", "NAM,", "HOL,".
 */
struct VARO_CHART_EXPORT HdtOptionFlags
{
    bool LOG = false;
    bool FRE = false;
    bool SCH = false;
    bool NAM = false;
    bool HOL = false;

    static HdtOptionFlags parse(const QString &text);
    QString text() const;
    bool operator==(const HdtOptionFlags &) const = default;
};

} // namespace varo
