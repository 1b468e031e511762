#pragma once

namespace varo {

//! Column types of the plan tables and of old Jet files, with the codes the old engine gave them.
enum class DbType {
    Boolean = 1,
    Byte = 2,
    Integer = 3,
    Long = 4,
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Binary = 9,
    Text = 10,
    LongBinary = 11,
    Memo = 12,
};

} // namespace varo
