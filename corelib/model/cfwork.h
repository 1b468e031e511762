#pragma once

#include <QString>
#include <cstdint>

namespace varo {

//! A dummy work of the double-code network: a dashed arrow from node S to node E.
struct CFwork
{
    int32_t E = 0;
    int32_t S = 0;
    //! The row the dummy work is drawn on.
    int32_t Y = 0;
    int32_t c = 0;
    bool Hide = false;
    //! Number within its set; the set keys it by its decimal text.
    int32_t Id = 0;
    //! The relation type it stands for ("FS", "SS", "FF", "SF") or empty.
    QString Mrel;
    //! 1 when both nodes lie at the same time, so it is drawn vertically.
    uint8_t Vh = 0;
    uint8_t Visible = 0;
};

} // namespace varo
