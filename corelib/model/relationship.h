#pragma once

#include "model/ctask.h"

#include <QString>

namespace varo {

/*!
 * A relation between two works as the type library declares it. Nothing
 * takes or returns it: relations are stored only as the relation lists
 * `join` and `join1` of the works.
 */
struct relationship
{
    //! The predecessor.
    CTaskPtr S;
    //! The successor.
    CTaskPtr E;
    //! The type, "FS", "SS", "FF" or "SF".
    QString strType;
    //! The lag in working days.
    float sngTime = 0;
};

} // namespace varo
