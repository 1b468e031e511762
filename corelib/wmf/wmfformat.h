#pragma once

#include <cstdint>

// Record functions of Windows metafiles, as the format numbers them: the ones
// the recorder writes and the player understands.
namespace varo::wmf {

enum Function : uint16_t {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_CREATEPALETTE = 0x00F7,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETROP2 = 0x0104,
    META_SETPOLYFILLMODE = 0x0106,
    META_RESTOREDC = 0x0127,
    META_SELECTCLIPREGION = 0x012C,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPATTERNBRUSH = 0x01F9,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_INTERSECTCLIPRECT = 0x0416,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_TEXTOUT = 0x0521,
    META_CREATEREGION = 0x06FF,
    META_EXTTEXTOUT = 0x0A32,
    META_ARC = 0x0817,
    META_PIE = 0x081A,
    META_CHORD = 0x0830,
    META_STRETCHDIB = 0x0F43,
};

constexpr uint16_t MM_ANISOTROPIC = 8;
constexpr uint16_t WINDING = 2;
constexpr uint32_t SRCCOPY = 0x00CC0020;
constexpr uint16_t BS_DIBPATTERNPT = 6;
//! The clip region a recording selects to give drawing the whole target
//! again: every 16-bit coordinate.
constexpr int WholeRegionMin = -32768;
constexpr int WholeRegionMax = 32767;
//! Words of the metafile header and of a record's size and function fields.
constexpr int HeaderWords = 9;
constexpr int RecordHeadWords = 3;

} // namespace varo::wmf
