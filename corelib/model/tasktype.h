#pragma once

#include <cstdint>

namespace varo {

/*! The kind of a work; the values are stored in plan files and exchanged. */
enum 任务类型 : int32_t {
    一般工作 = 0,
    里程碑 = 2,
    //! Its duration absorbs its free float; its total float is -1.
    辅助工作 = 3,
    //! A fixed window from forceTime1 to forceTime.
    工作计划 = 4,
    //! Its times span its children.
    摘要工作 = 5,
};

} // namespace varo
