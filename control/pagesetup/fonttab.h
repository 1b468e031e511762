#pragma once

#include "device/printtypes.h"
#include "pagesetuptab.h"
#include "varo_chart_export.h"

#include <QWidget>
#include <array>

class QLineEdit;
class QPushButton;

namespace varo {

class ColorSwatch;
class FontChooser;
class PrintSet;

/*!
 * The page set-up's tab "文字样式": the five print fonts (title, remarks,
 * time-ruler labels, works, title block). Each row shows its font's name,
 * size and colour and offers the font dialog; a chosen font stays in the
 * tab until apply(), a cancelled dialog changes nothing.
 */
class VARO_CHART_EXPORT FontTab : public QWidget, public PageSetupTab
{
public:
    static constexpr int Rows = 5;

    //! \a fontDialog serves the "设置" buttons; both must outlive the tab.
    FontTab(PrintSet &print, FontChooser &fontDialog, QWidget *parent = nullptr);

    void load() override;
    QString refusal() const override;
    void apply() override;

    //! Offers the font dialog for row \a index (0 title, 1 remarks, 2 ruler, 3 works, 4 title block).
    void chooseFont(int index);

    //! Per row, display only: the font's name and size boxes and its colour.
    std::array<QLineEdit *, Rows> nameBox{};
    std::array<QLineEdit *, Rows> sizeBox{};
    std::array<ColorSwatch *, Rows> picture1{};
    std::array<QPushButton *, Rows> Command4{};

private:
    void showFont(int index);

    PrintSet &m_print;
    FontChooser &m_fontDialog;
    std::array<FontType, Rows> m_fonts;
};

} // namespace varo
