#pragma once

#include "pagesetup/hdtoptionflags.h"
#include "pagesetup/pagesetuptab.h"
#include "varo_chart_export.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace varo {

class PrintSet;
class UpDownButtons;
struct ViewSettings;

/*!
 * The chart-kind tab of the page set-up dialog: title text, legend and
 * start-and-end lines for every chart, and the options frame of the kind
 * in PrintSet::Flag (bar chart, single-code network, double-code network,
 * resource chart; none for the WBS tree). The dialog sets the tab's caption
 * and visibility.
 *
 * Every edit stays in the tab's fields until apply(), the separator-line
 * interval included, and apply() writes only the fields whose shown value
 * changed since load(): an untouched OK rewrites nothing, so a row height
 * the box can only show rounded, an unknown stored style and the bar-chart
 * flags the tab cannot edit are kept. apply() recolours the network's nodes
 * from the page model's colours, so the dialog applies the style tab first.
 *
 * \a settings holds the control-wide values of the double-code network
 * (line-width factor, node radius, flow arrangement); both it and the page
 * model outlive the tab.
 */
class VARO_CHART_EXPORT ChartKindTab : public QWidget, public PageSetupTab
{
    Q_OBJECT

public:
    ChartKindTab(PrintSet &printSet, ViewSettings &settings, QWidget *parent = nullptr);

    void load() override;
    QString refusal() const override;
    void apply() override;
    void writePageValues() override;

    // Handlers, as the widgets run them.
    void Check1Click();
    void Option1Click();
    void chkHLineClick();
    void ckNodeNumClick();
    void TxtHtLeft();
    void txtBarHLeft();
    void txtHorIntervalLeft();
    void UpDown7Stepped(int delta);
    void txtDecimalNumChange();

    // Common items.
    QLineEdit *TxtBT;
    QCheckBox *ShowTL;
    QCheckBox *ckEndLine;

    // Bar chart.
    QGroupBox *fraHDT;
    std::array<QRadioButton *, 6> Option1;
    std::array<QCheckBox *, 3> Check1;
    QCheckBox *ChkHdtName;
    QCheckBox *chkForce;
    QCheckBox *Check2;
    QLineEdit *TxtHt;
    QLineEdit *txtBarH;
    QCheckBox *chkHLine;
    QLineEdit *txtHorInterval;
    QComboBox *comHorLineType;

    // Single-code network.
    QGroupBox *fraSwlt;
    std::array<QRadioButton *, 7> optSwlt;

    // Double-code network.
    QGroupBox *FraDwlt;
    QRadioButton *opLS1;
    QRadioButton *opLS2;
    QCheckBox *CheckQFX3;
    QComboBox *comTxtAli;
    QCheckBox *ckNodeNum;
    QLabel *la4;
    QLineEdit *Text4;
    UpDownButtons *upR;
    QCheckBox *ckBH;
    QLineEdit *txtLineWidth;
    QLineEdit *txtRow;
    UpDownButtons *UpDown7;

    // Resource chart.
    QGroupBox *fraResource;
    QLineEdit *txtDecimalNum;
    UpDownButtons *UpDown3;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    //! What the tab shows, as OK would read it.
    struct Fields
    {
        QString title;
        bool legend = false;
        bool endLine = false;
        QString comBarHeight;
        QString barHeight;
        int timeStyle = -1;
        HdtOptionFlags flags;
        bool forceTime = false;
        bool colouredLinks = false;
        QString interval;
        int lineType = -1;
        int swltStyle = -1;
        bool frontLine = false;
        int txtAli = -1;
        bool nodeNumbers = false;
        QString nodeRadius;
        bool hideNumbers = false;
        QString lineFactor;
        QString rowHeight;
        bool byFloor = false;
        QString decimals;
    };

    void buildCommon();
    void buildBarChart();
    void buildSingleCode();
    void buildDoubleCode();
    void buildResource();
    void showFrame(QGroupBox *frame, int left, int top);
    void loadBarChart();
    void loadSingleCode();
    void loadDoubleCode();
    Fields shown() const;
    //! The bar-chart flags OK writes: free float and front line are the
    //! stored ones while only the plan style lets the user edit them.
    HdtOptionFlags flagsToWrite(const Fields &now) const;
    void applyCommon(const Fields &now);
    void applyBarChart(const Fields &now);
    void applySingleCode(const Fields &now);
    void applyDoubleCode(const Fields &now);
    void recolourNodes();
    void resetLabelOffsets();

    PrintSet &m_printSet;
    ViewSettings &m_settings;
    Fields m_loaded;
    HdtOptionFlags m_storedFlags;
    bool m_loading = false;
    bool m_txtAliChanged = false;
};

} // namespace varo
