#pragma once

#include <QString>
#include <cstdint>
#include <memory>

namespace varo {

/*!
 * A text note placed on a chart: text, font, colour, an optional frame and
 * an optional leader line ending in an arrow head.
 *
 * On the time-scaled charts Mleft and the leader's end x are day serials and
 * Mtop and the end y row positions; elsewhere they are drawing pixels at
 * scale 1. Sizes are pixels at scale 1. A leader end at x or y 0 is not yet
 * placed. Notes are shared: a chart's list and its selection hold the same
 * object.
 */
struct CTxt
{
    //! Given by CTxtS::Add; its decimal text is the note's key.
    int32_t Id = 0;
    uint8_t Visible = 0;
    //! 0 an ordinary note; other values mark texts the charts' note drawing passes over.
    uint8_t TxtType = 0;
    bool bnItalic = false;
    bool bnbold = false;
    //! 0x00BBGGRR.
    int32_t Mcolor = 0;
    int32_t MWIDTH = 0;
    int32_t MHEIGHT = 0;
    float mDragStartPointY = 0;
    float mDragEndPointX = 0;
    float mDragEndPointY = 0;
    //! Where the leader leaves the box: 1 top-left, then clockwise to 8 middle of the left side.
    float DragStartPointX = 0;
    bool ShowBorder = false;
    bool ShowDragPoint = false;
    //! Points at scale 1.
    int32_t MFSIZE = 0;
    QString MFONT;
    float Mtop = 0;
    float Mleft = 0;
    //! May hold line breaks.
    QString mText;

    float DragStartPointY() const { return mDragStartPointY; }
    void setDragStartPointY(float y) { mDragStartPointY = y; }
    float DragEndPointX() const { return mDragEndPointX; }
    void setDragEndPointX(float x) { mDragEndPointX = x; }
    float DragEndPointY() const { return mDragEndPointY; }
    void setDragEndPointY(float y) { mDragEndPointY = y; }
};

using CTxtPtr = std::shared_ptr<CTxt>;

} // namespace varo
