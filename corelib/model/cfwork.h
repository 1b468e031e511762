#pragma once

#include <QString>
#include <cstdint>
#include <memory>

namespace varo {

/*! A dummy work of the double-code network: a dashed arrow from node S to node E. */
struct CFwork
{
    int32_t E = 0;
    int32_t S = 0;
    //! The row it is drawn on.
    int32_t Y = 0;
    //! 0x00BBGGRR.
    int32_t c = 0;
    bool Hide = false;
    //! Number within its set; its key there is the decimal text.
    int32_t Id = 0;
    //! "FS", "SS", "FF", "SF" or empty.
    QString Mrel;
    //! 1 when both nodes lie at the same time (drawn vertically).
    uint8_t Vh = 0;
    uint8_t Visible = 0;
};

using CFworkPtr = std::shared_ptr<CFwork>;

} // namespace varo
