#pragma once

#include "pagesetuptab.h"
#include "varo_chart_export.h"

#include <QWidget>
#include <array>

namespace varo {

class ColorChooser;
class ColorSwatch;
class FillStyleList;
class PrintSet;

/*!
 * The page set-up's tab "图形样式": the colour and fill style of the five
 * kinds of bar (critical, non-critical, completed work, resource, free
 * time) and the style of the page border. Swatch colours and list choices
 * stay in the tab until apply(); a list left without a selection keeps the
 * stored style.
 */
class VARO_CHART_EXPORT StyleTab : public QWidget, public PageSetupTab
{
    Q_OBJECT

public:
    static constexpr int BarRows = 5;

    //! \a colorDialog serves the swatches; both must outlive the tab.
    StyleTab(PrintSet &print, ColorChooser &colorDialog, QWidget *parent = nullptr);

    void load() override;
    QString refusal() const override;
    void apply() override;

    //! Offers the colour dialog for bar row \a index, starting from its swatch; a cancel keeps the swatch.
    void chooseColor(int index);

    //! The swatches of the bar rows, critical works first.
    std::array<ColorSwatch *, BarRows> picture3{};
    //! The fill-style lists of the bar rows, then the border list.
    std::array<FillStyleList *, BarRows + 1> ImageCombo1{};

private:
    PrintSet &m_print;
    ColorChooser &m_colorDialog;
};

} // namespace varo
