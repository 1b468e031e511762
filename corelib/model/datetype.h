#pragma once

#include <cstdint>

namespace varo {

/*! Which times of a work a chart shows. */
enum DateType : int32_t {
    EarlyDate = 1,
    LastDate = 2,
    ActualDate = 3,
    PlanDate = 0,
};

} // namespace varo
