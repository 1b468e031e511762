#pragma once

#include <QString>
#include <cstdint>
#include <memory>

namespace varo {

/*!
 * A node of the double-code network. Stream lists are texts of entries each
 * ended by ","; an entry from a dummy work carries a leading "-".
 */
struct CNode
{
    //! The node number; the node's key in its set is its decimal text.
    int32_t n = 0;
    //! Calendar days from the project start day.
    float Nx = 0;
    int32_t Ny = 0;
    //! The number shown in the node's circle.
    QString Text;
    int16_t Tag = 0;
    //! 0x00BBGGRR.
    int32_t color = 0;
    int16_t Visible = 0;
    //! 0 plain circle, 1 with a drawn figure, 2 with a picture.
    uint8_t Stype = 0;
    QString inNodSteam;
    QString outNodSteam;
    QString inWkSteam;
    QString outWkSteam;
};

using CNodePtr = std::shared_ptr<CNode>;

} // namespace varo
