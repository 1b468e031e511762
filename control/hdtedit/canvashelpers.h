/*
 * Holds the mouse and key codes, the white colour, the drag limit and two small conversions for
 * the canvas code: a day serial to date text, and float coordinates to a whole-number point.
 */
#pragma once

#include "base/dayserial.h"
#include "base/vbnumbers.h"
#include "model/rect.h"
#include "views/selectiongrips.h"
#include "views/pointapi.h"

#include <QString>

namespace varo::canvas {

constexpr int16_t LeftButton = 1;
constexpr int16_t RightButton = 2;
constexpr int16_t CtrlKey = 2;
constexpr int32_t White = 0xFFFFFF;
//! A drag never spans more calendar days than this.
constexpr float MaxSpanDays = 3650;

inline QString dateText(double serial) { return vb::serialToDate(serial).toString(u"yyyy-MM-dd"_qs); }

inline POINTAPI rounded(float x, float y) { return {vb::CLng(x), vb::CLng(y)}; }

} // namespace varo::canvas
