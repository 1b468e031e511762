#pragma once

#include <stdexcept>

namespace arroplot {

//! Raised for an input file the engine cannot lay out; Main_Draw then writes no result.
class LayoutInputError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace arroplot
