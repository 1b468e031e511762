#pragma once

#include "model/cfworks.h"
#include "model/ctasks.h"
#include "varo_chart_export.h"

#include <cstdint>

namespace varo {

//! Node-number helpers of the network window's editing.
class VARO_CHART_EXPORT DwltNodeHelpers
{
public:
    //! Gives every work starting or ending at node \a oldNode the node \a newNode instead.
    static void ReplaceTaskNode(CTasks &works, int32_t oldNode, int32_t newNode);
    //! The same for the dummy works.
    static void ReplaceFworkNode(CFworks &dummies, int32_t oldNode, int32_t newNode);
    /*!
     * Whether another work leaving \a work's start node reaches its end node:
     * ending there itself, through a chain of successors, or through a dummy
     * work into that node. Each work is walked once, so loops in the
     * successor lists end and diamond-rich plans take linear time.
     */
    static bool HasParallelWork(const CTasks &works, const CFworks &dummies, const CTask &work);
};

} // namespace varo
