#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace varo::gfx {

//! A colour as 0x00BBGGRR (red in the low byte), as at every interface of the library.
using Color = uint32_t;

//! The plain colours the charts draw with.
namespace colors {
constexpr Color Black = 0x000000;
constexpr Color White = 0xFFFFFF;
constexpr Color Red = 0x0000FF;
constexpr Color Green = 0x00FF00;
constexpr Color Blue = 0xFF0000;
constexpr Color Yellow = 0x00FFFF;
constexpr Color Magenta = 0xFF00FF;
constexpr Color Grey = 0xA0A0A0;
} // namespace colors

//! Pen styles; PS_GEOMETRIC may be combined with a dash style.
enum PenStyleCode : int {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,
    PS_INSIDEFRAME = 6,
    PS_STYLE_MASK = 0x0F,
    PS_GEOMETRIC = 0x10000,
};

//! A pen as a value. Width 0 or 1 with a cosmetic style is the one-pixel pen;
//! dashed styles draw solid when a cosmetic pen is wider than one pixel.
struct Pen
{
    int style = PS_SOLID;
    int width = 1;
    Color color = 0;

    bool isGeometric() const { return (style & PS_GEOMETRIC) != 0; }
    int dash() const { return style & PS_STYLE_MASK; }
    bool operator==(const Pen &) const = default;
};

enum BrushStyleCode : int { BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2, BS_PATTERN = 3 };

//! Hatch styles, numbered as GDI numbers them.
enum HatchCode : int {
    HS_HORIZONTAL = 0,
    HS_VERTICAL = 1,
    HS_FDIAGONAL = 2,
    HS_BDIAGONAL = 3,
    HS_CROSS = 4,
    HS_DIAGCROSS = 5,
};

//! A brush as a value. A pattern brush paints the built-in 8 x 8 pattern in its colour.
struct Brush
{
    int style = BS_SOLID;
    Color color = 0xFFFFFF;
    int hatch = 0;

    bool operator==(const Brush &) const = default;
};

//! The brush of a fill-style code as charts and picture objects number them:
//! 0 solid, 1 hollow, 2 to 7 the hatches 0 to 5, 8 the built-in pattern;
//! none for any other code.
inline std::optional<Brush> brushForFillStyle(int code, Color color)
{
    if (code == 0)
        return Brush{BS_SOLID, color, 0};
    if (code == 1)
        return Brush{BS_NULL, color, 0};
    if (code >= 2 && code <= 7)
        return Brush{BS_HATCHED, color, code - 2};
    if (code == 8)
        return Brush{BS_PATTERN, color, 0};
    return std::nullopt;
}

//! Character set of Simplified Chinese text (the CP936 code page).
constexpr int GB2312_CHARSET = 134;

//! A logical font. \c height in device units: negative for the character
//! height, positive for the cell height, 0 for a default size.
struct Font
{
    QString faceName;
    int height = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int escapement = 0; //!< tenths of a degree, counter-clockwise
    int charSet = GB2312_CHARSET;

    bool operator==(const Font &) const = default;
};

enum TextAlignCode : int {
    TA_LEFT = 0,
    TA_TOP = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
    TA_HORZ_MASK = 6,
    TA_VERT_MASK = 24,
};

enum BkModeCode : int { TRANSPARENT = 1, OPAQUE = 2 };

//! Raster operations of the pen (the binary ones the charts use).
enum Rop2Code : int { R2_NOT = 6, R2_XORPEN = 7, R2_NOTXORPEN = 10, R2_COPYPEN = 13 };

//! Formatted-text flags.
enum DrawTextFlag : int {
    DT_TOP = 0,
    DT_LEFT = 0,
    DT_CENTER = 1,
    DT_RIGHT = 2,
    DT_VCENTER = 4,
    DT_BOTTOM = 8,
    DT_WORDBREAK = 16,
    DT_SINGLELINE = 32,
    DT_NOCLIP = 256,
    DT_NOPREFIX = 2048,
};

//! A font as a picture object names it: face, size in points and style.
//! It becomes a logical font at the resolution of the device it is used on.
struct FontSpec
{
    QString name;
    double size = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    int charSet = GB2312_CHARSET;

    bool operator==(const FontSpec &) const = default;
};

//! Which figure an elliptic arc call draws.
enum class ArcKind { Arc, Chord, Pie };

} // namespace varo::gfx
