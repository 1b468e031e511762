#pragma once

#include <QString>
#include <cstdint>
#include <memory>

namespace varo {

/*!
 * One undo record of a chart move or snapshot. Each writer gives the list
 * texts its own meaning (ids each followed by ",", or "id,x,y;" entries);
 * Dx and Dy hold the shift that undoes a move.
 */
struct Cresume
{
    //! The list's count + 1 when the record is added; the record's key as decimal text.
    int32_t Id = 0;
    QString WorkID;
    QString FWorkID;
    QString NodeID;
    QString PicID;
    QString TxtID;
    //! 0 a move of the selected objects; other kinds belong to their writers.
    uint8_t CType = 0;
    int32_t Dx = 0;
    int32_t Dy = 0;
};

using CresumePtr = std::shared_ptr<Cresume>;

} // namespace varo
