#pragma once

#include "device/printtypes.h"
#include "model/rect.h"

#include <cstdint>

namespace varo {

class PrintSet;

/*!
 * The geometry of one page of the grid (PrintSet::GetCurRect and friends),
 * in page pixels: paper-bound lengths at PreviewPFDSX, drawing-bound ones
 * at PFDSX. The bar chart and the double-code network are cut into page
 * rows by PageRows, the same cut the page grid counted.
 */
class PageGeometry
{
public:
    explicit PageGeometry(const PrintSet &set) : m_set(set) {}

    Size CurPageSize(int16_t c, int16_t r) const;
    PicType GetCurRect(int16_t c, int16_t r) const;
    void GetResRect(int16_t c, RECT &rect) const;

private:
    struct Span
    {
        double top = 0;
        double bottom = 0;
    };
    Span timeScaledRows(int16_t r) const;
    Span resourceRows(int16_t r, int32_t up, int32_t down) const;
    Span otherRows(int16_t r) const;
    Span columns(int16_t c) const;

    bool lastColumn(int16_t c) const;
    bool lastRow(int16_t r) const;

    const PrintSet &m_set;
};

} // namespace varo
