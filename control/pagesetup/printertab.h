#pragma once

#include "pagesetup/loadedtexts.h"
#include "pagesetup/pagesetuptab.h"
#include "varo_chart_export.h"

#include <QWidget>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QRadioButton;

namespace varo {

class PrintSet;
class PrinterChoice;
class UpDownButtons;

/*!
 * Tab "打印设置" of the page set-up: printer, paper, orientation, and the
 * print scale or fit to paper. Its choices act on \a choice, which the
 * margins tab reads the paper from; the page model is written on OK only.
 * Filled only when a printer is installed (the dialog disables the tab
 * otherwise).
 */
class VARO_CHART_EXPORT PrinterTab : public QWidget, public PageSetupTab
{
    Q_OBJECT

public:
    PrinterTab(PrintSet &print, PrinterChoice &choice, QWidget *parent = nullptr);

    void load() override;
    QString refusal() const override;
    void apply() override;
    void writePageValues() override;

    // Handlers of the tab's controls; code that sets a control calls them as a click would.
    void Combo1_Click();
    void SelPrint_Click();
    //! 0 "横向", 1 "纵向".
    void sPrint_Click(int index);
    void Check4_Click();
    //! The paper width (0) or height (1) box left.
    void Text1_Validate(int index);

    QComboBox *Combo1;
    QComboBox *SelPrint;
    //! Paper width and height, a number followed by "厘米".
    QLineEdit *Text1_0;
    QLineEdit *Text1_1;
    QRadioButton *sPrint0;
    QRadioButton *sPrint1;
    //! Pictures of a landscape and of a portrait sheet.
    QFrame *text2;
    QFrame *text3;
    //! Print scale in percent, usable only for a preview that does not fit the paper.
    QLineEdit *printfdxs;
    UpDownButtons *UpDown4;
    //! Fit to paper; only the print preview enables it.
    QCheckBox *Check4;

private:
    void build();
    void showPaper();
    void selectOrientation(int16_t orientation);
    bool scaleEdited() const;
    //! Fit to paper and the print scale, as far as they were changed.
    void writeScale();

    PrintSet &m_print;
    PrinterChoice &m_choice;
    LoadedTexts m_loaded;
    bool m_fitLoaded = false;
};

} // namespace varo
