#pragma once

#include "pagesetup/loadedtexts.h"
#include "pagesetup/pagesetuptab.h"
#include "varo_chart_export.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QLineEdit;

namespace varo {

class PrintSet;
class PrinterChoice;
class UpDownButtons;

/*!
 * Tab "页边距与页数" of the page set-up: the margins measured from the
 * paper's edge, the title band, the page overlap, the lead distance, the
 * margins on every page, the title inside the page frame and the pages the
 * preview shows. It checks the margins against the paper of \a choice. With
 * no printer installed (the dialog disables the tab) it writes only where
 * the page title goes.
 */
class VARO_CHART_EXPORT MarginsTab : public QWidget, public PageSetupTab
{
    Q_OBJECT

public:
    //! The margin boxes, in the order of their spinners.
    enum Margin { Top, Bottom, Left, Right };

    MarginsTab(PrintSet &print, const PrinterChoice &choice, QWidget *parent = nullptr);

    void load() override;
    QString refusal() const override;
    void apply() override;
    void writePageValues() override;

    //! The spinner of \a margin moved to \a tenths of a centimetre.
    void UpDown1_Change(Margin margin, int tenths);
    //! The box of \a margin left.
    void Text1_Validate(Margin margin);
    void ChkShowAll_Click();

    //! Top, bottom, left and right margin, a number followed by "厘米".
    std::array<QLineEdit *, 4> Text1Margin;
    std::array<UpDownButtons *, 4> UpDown1;
    QCheckBox *ckBorderModel;
    QCheckBox *Ckds;
    QCheckBox *ChkShowAll;
    //! Pages across and down in the preview.
    QLineEdit *Text1_10;
    QLineEdit *Text1_11;
    UpDownButtons *UpDown5;
    UpDownButtons *UpDown6;
    //! Title band height, page overlap and lead distance, centimetres.
    QLineEdit *Text7;
    QLineEdit *Text8;
    QLineEdit *txtOffsetTime;

private:
    void build();
    void buildMargins();
    void buildPages();
    //! The unprintable edge a margin may not go below, centimetres.
    float floorOf(Margin margin) const;
    int tenthsOf(Margin margin) const;
    //! The first margin, band or overlap the paper cannot hold, as the user is told; empty when none.
    QString paperRefusal() const;
    QString pageCountRefusal() const;
    void applyMargins();
    void applyPages();

    PrintSet &m_print;
    const PrinterChoice &m_choice;
    LoadedTexts m_loaded;
    bool m_printerFilled = false;
    bool m_borderLoaded = false;
    bool m_everyPageLoaded = false;
    bool m_showAllLoaded = false;
};

} // namespace varo
