#pragma once

#include "base/vberror.h"

namespace varo {

//! The number of the VbError \a call raises, 0 when it raises none.
template<typename Call>
int errorNumberOf(Call &&call)
{
    try {
        call();
    } catch (const VbError &e) {
        return e.number();
    }
    return 0;
}

} // namespace varo
