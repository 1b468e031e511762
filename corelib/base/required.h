#pragma once

#include "base/vberror.h"

namespace varo {

//! What \a pointer points to; raises object not set (91) for a null pointer, as using Nothing does.
template<class Pointer>
auto &required(const Pointer &pointer)
{
    if (!pointer)
        throw VbError(VbError::ObjectNotSet);
    return *pointer;
}

} // namespace varo
