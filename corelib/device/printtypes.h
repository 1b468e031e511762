#pragma once

#include <QString>
#include <cstdint>

// The records and enumerations the page model shares with every drawing
// routine, the page set-up and the preview.

namespace varo {

//! The chart kind a drawing or printout is for.
enum DrawType : int32_t {
    横道图 = 0,
    单代号 = 1,
    双代号 = 2,
    资源图 = 3,
    //! Table prints.
    其他 = 4,
    画WBS树 = 5,
};

//! Where the next drawing goes.
enum DeviceType : int32_t {
    窗体 = 0,
    打印预览 = 1,
    打印 = 2,
    存图元 = 3,
};

//! A print font, copied by value.
struct FontType
{
    QString FontName;
    //! 0x00BBGGRR.
    int32_t FontColor = 0;
    //! Points.
    float FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikethru = false;

    bool operator==(const FontType &) const = default;
};

//! A size in pixels.
struct Size
{
    int32_t cx = 0;
    int32_t cy = 0;

    bool operator==(const Size &) const = default;
};

/*!
 * The geometry of one printed page, in page pixels: which part of the whole
 * drawing the page shows (OffsetMainPic*, MainPic*), where that part sits on
 * the page (OffsetPagePic*) and what the ruler bands, the resource band and
 * the remark block take there.
 */
struct PicType
{
    //! Time-ruler band above the body (0: none).
    int32_t UpTimeH = 0;
    //! Time-ruler band under the body (0: none).
    int32_t DownTimeH = 0;
    int32_t MainPicH = 0;
    int32_t MainPicW = 0;
    int32_t OffsetMainPicX = 0;
    int32_t OffsetMainPicY = 0;
    //! From the page's drawable origin, inside the margins and the title band.
    int32_t OffsetPagePicX = 0;
    int32_t OffsetPagePicY = 0;
    int16_t RemarkH = 0;
    int16_t RemarkW = 0;
    //! Resource band under the body (0: none).
    int32_t ResH = 0;
    //! UpTimeH + MainPicH + ResH + DownTimeH.
    int32_t AllPicH = 0;
    //! The page's drawable width.
    int32_t AllPicW = 0;

    bool operator==(const PicType &) const = default;
};

} // namespace varo
