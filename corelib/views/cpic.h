#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

namespace varo {

/*!
 * A picture note: a picture file shown at a place of a chart at a given
 * size. On the time-scaled charts Pleft is a day serial and Ptop a row
 * position; elsewhere both are drawing pixels at scale 1. Sizes are pixels
 * at scale 1. Notes are shared between a chart's list and its selection.
 */
struct CPic
{
    //! Path of the picture file.
    QString pSourec;
    float Pwidth = 0;
    float Pheight = 0;
    //! Given by CPics::Add; its decimal text is the note's key.
    int32_t Id = 0;
    uint8_t Visible = 0;
    float Ptop = 0;
    float Pleft = 0;
    //! The loaded picture; shared, never changed once loaded.
    std::shared_ptr<const QImage> pic;
};

using CPicPtr = std::shared_ptr<CPic>;

} // namespace varo
