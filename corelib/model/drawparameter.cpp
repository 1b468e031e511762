/*
 * Moves the drawing parameters between a DrawParameter and its INI section by walking one table of
 * keys and accessor pointers, so saving and loading share the same keys and order. GetValue
 * records the path that SaveValue later writes to; a host may also set it directly. Neither goes
 * further when that file is missing.
 */
#include "drawparameter.h"

#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "model/w_r_ini_file.h"

#include <QFileInfo>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace varo {

namespace {

// One parameter in the file: an integer one or a real one, never both.
struct Parameter
{
    QStringView key;
    // A null here marks a real parameter. The loops test only this pointer, so each row must fill
    // both members of one pair.
    int32_t (DrawParameter::*whole)() const = nullptr;
    void (DrawParameter::*setWhole)(int32_t) = nullptr;
    float (DrawParameter::*real)() const = nullptr;
    void (DrawParameter::*setReal)(float) = nullptr;
};

// In the order the keys are written and read.
const std::array<Parameter, 10> &parameters()
{
    using D = DrawParameter;
    static const std::array<Parameter, 10> table = {{
        {u"RowHeight", &D::RowHeight, &D::setRowHeight},
        {u"CircleRadius", &D::CircleRadius, &D::setCircleRadius},
        {u"MaxUnitx", nullptr, nullptr, &D::MaxUnitx, &D::setMaxUnitx},
        {u"MinUnitx", nullptr, nullptr, &D::MinUnitx, &D::setMinUnitx},
        {u"SwltHeight", &D::SwltHeight, &D::setSwltHeight},
        {u"SwltWidth", &D::SwltWidth, &D::setSwltWidth},
        {u"TimeRulerHeight", &D::TimeRulerHeight, &D::setTimeRulerHeight},
        {u"TriAngeWidth", &D::TriAngeWidth, &D::setTriAngeWidth},
        {u"TriangleHeight", &D::TriangleHeight, &D::setTriangleHeight},
        {u"Xscale", nullptr, nullptr, &D::xScale, &D::setxScale},
    }};
    return table;
}

// The shortest plain decimal that reads back to \a value: no exponent, as
// the leading-number reading of GetValue knows none.
QString realText(float value)
{
    // Fixed notation of any finite float fits: the largest takes 39 digits, the tiniest fractions
    // under 50 characters.
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
    return QString::fromLatin1(text, end - text);
}

float toSingle(double value)
{
    // Checked before the cast, because converting a finite double beyond float's range is
    // undefined behaviour.
    if (std::abs(value) > std::numeric_limits<float>::max())
        throw VbError(VbError::Overflow);
    return float(value);
}

W_R_InI_File section(const QString &path)
{
    W_R_InI_File ini;
    ini.Fname = path;
    ini.Lpname = QStringLiteral("DrawParameter");
    return ini;
}

} // namespace

bool DrawParameter::SaveValue() const
{
    if (!QFileInfo(MstrFileName).isFile())
        return false;
    const W_R_InI_File ini = section(MstrFileName);
    for (const Parameter &p : parameters()) {
        const QString text = p.whole ? QString::number((this->*p.whole)()) : realText((this->*p.real)());
        // Stops at the first failure; keys written before it keep their new text.
        if (!ini.WriString(p.key.toString(), text))
            return false;
    }
    return true;
}

void DrawParameter::GetValue(const QString &strFilePath)
{
    MstrFileName = strFilePath;
    if (!QFileInfo(strFilePath).isFile())
        return;
    const W_R_InI_File ini = section(strFilePath);
    for (const Parameter &p : parameters()) {
        const double number = vb::Val(ini.GetString(p.key.toString()));
        // A number of 2.5 rounds to 2 here, and 0.5 rounds to 0, which the setter stores as 1.
        if (p.whole)
            (this->*p.setWhole)(vb::CLng(number));
        else
            (this->*p.setReal)(toSingle(number));
    }
}

} // namespace varo
