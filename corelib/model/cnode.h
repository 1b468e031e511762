#pragma once

#include <QString>
#include <cstdint>

namespace varo {

/*!
 * A numbered node of the double-code network. The stream lists are texts of
 * entries each ended by ","; an entry from a dummy work carries a leading "-".
 */
struct CNode
{
    int32_t n = 0;
    //! Calendar days from the project start day.
    float Nx = 0;
    int32_t Ny = 0;
    //! The number shown in the node's circle.
    QString Text;
    int16_t Tag = 0;
    int32_t color = 0;
    int16_t Visible = 0;
    //! 0 a plain circle, 1 with a drawn figure, 2 with a picture.
    uint8_t Stype = 0;
    QString inNodSteam;
    QString outNodSteam;
    QString inWkSteam;
    QString outWkSteam;
};

} // namespace varo
