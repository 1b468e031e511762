#pragma once

#include "device/drawtargetscope.h"
#include "pagesetup/pagesetupsources.h"
#include "pagesetup/printerchoice.h"
#include "varo_chart_export.h"

#include <QDialog>
#include <QList>
#include <optional>

class QPushButton;
class QTabWidget;

namespace varo {

class MarginsTab;
class PageSetupTab;
class PrintSet;
class PrinterTab;

/*!
 * The page set-up dialog ("页面设置") of the chart kind the page model
 * shows (PrintSet::Flag): printer and paper, margins and pages, colours,
 * time rulers, the chart kind's options and fonts, one tab each. It fills
 * every tab when it is made; OK asks every tab for a refusal, then the page
 * grid with the tabs' values tried and taken back, shows the first refusal
 * and writes nothing, else lets every tab write and sets blnQOK.
 * Cancel and the close box write nothing. However it closes, the page
 * model gets back its preview scale and the caller's zoom. The opener runs
 * exec() and reads blnQOK.
 */
class VARO_CHART_EXPORT Frm页面设置 : public QDialog
{
public:
    //! The tabs, by position.
    enum Tab { Printer, Margins, Style, TimeRuler, ChartKind, Fonts, TabCount };

    explicit Frm页面设置(const PageSetupSources &sources, QWidget *parent = nullptr);
    ~Frm页面设置() override;

    //! True once OK wrote the settings.
    bool blnQOK = false;

    QTabWidget *SSTab1;
    QPushButton *Cmd确定;
    QPushButton *Command3;
    PrinterTab *printerTab() const { return m_printerTab; }
    MarginsTab *marginsTab() const { return m_marginsTab; }

    void Cmd确定_Click();
    void Command3_Click();
    //! Puts the scales back before the dialog closes, whichever way.
    void done(int result) override;

private:
    void addTabs(const PageSetupSources &sources);
    //! Every page is a widget and a tab at once, so no page can be one without the other.
    template<typename TabPage>
    void addPage(TabPage *page, const QString &caption);
    void buildButtons();
    void Form_Load();
    //! Tab 4's caption and visibility and the time rulers' tab, by chart kind.
    void setUpChartKind();
    //! False for the time rulers' tab of a chart without rulers, which OK leaves alone.
    bool writes(const PageSetupTab *step) const;
    //! The page grid's refusal of the values the tabs would write, tried and
    //! taken back; empty when it has room, or had none before the dialog.
    QString pageGridRefusal() const;
    //! The tabs in the order they are filled and written.
    QList<PageSetupTab *> stepOrder() const;
    void unload();

    PrintSet &m_print;
    //! The plan's start and the lead days, for the page grid laid out again on OK.
    const CProject &m_project;
    const ViewSettings &m_settings;
    PrinterChoice m_choice;
    PrinterTab *m_printerTab;
    MarginsTab *m_marginsTab;
    QList<PageSetupTab *> m_tabs;
    //! The chart kind, device and zooms of the caller, until the dialog closes.
    std::optional<DrawTargetScope> m_callerTarget;
    float m_previewScale = 1;
};

} // namespace varo
