#pragma once

#include "varo_chart_export.h"

#include <QComboBox>
#include <QImage>
#include <cstdint>
#include <optional>

namespace varo {

/*!
 * A picture list of fill styles: the eight bar fills (0 solid to 7 diagonal
 * cross, MoxMeta::SetBrush's codes) or the three page-border styles. Item p
 * stands for style p. A stored style without a picture leaves the list
 * without a selection, and such a list reports no style, so the caller
 * keeps what was stored.
 */
class VARO_CHART_EXPORT FillStyleList : public QComboBox
{
    Q_OBJECT

public:
    enum Kind { Bars, Border };

    explicit FillStyleList(Kind kind, QWidget *parent = nullptr);

    void setStyleCode(int16_t style);
    //! None while nothing is selected.
    std::optional<int16_t> styleCode() const;

    //! The picture of \a style: a sample bar of 114 x 20 pixels, or a border sample of 138 x 17.
    static QImage sample(Kind kind, int style);
    static int styleCount(Kind kind) { return kind == Bars ? 8 : 3; }
};

} // namespace varo
