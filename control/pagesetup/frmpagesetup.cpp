/*
 * Runs the page set-up as a sequence over tabs sharing one interface: load, refusal, trial of the
 * page values, then apply. stepOrder() decides which tabs take part and in what order, and
 * writes() which of them may change the page model. While the dialog is open the preview scale is
 * held at 1; unload() restores the caller's scales, whether the dialog is closed or just
 * destroyed.
 */
#include "pagesetup/frmpagesetup.h"

#include "base/prompt.h"
#include "base/vberror.h"
#include "device/printerinfo.h"
#include "device/printset.h"
#include "document/viewsettings.h"
#include "pagedraw/printpages.h"
#include "pagesetup/chartkindtab.h"
#include "pagesetup/fonttab.h"
#include "pagesetup/marginstab.h"
#include "pagesetup/pagegridtrial.h"
#include "pagesetup/printertab.h"
#include "pagesetup/styletab.h"
#include "pagesetup/timerulertab.h"
#include "ui/eventguard.h"
#include "ui/twips.h"

#include <QPushButton>
#include <QTabWidget>

namespace varo {

namespace {

//! Tab 4's caption by chart kind; none where the tab is hidden.
std::optional<QString> chartKindCaption(DrawType kind)
{
    switch (kind) {
    case 横道图: return u"横道图 "_qs;
    case 单代号: return u"单代号 "_qs;
    case 双代号: return u"双代号"_qs;
    case 资源图: return u"资源图"_qs;
    case 画WBS树: return u"WBS结构"_qs;
    default: return std::nullopt;
    }
}

// Decides whether the time rulers' tab is enabled, and with that whether stepOrder() includes it.
bool timeScaled(DrawType kind)
{
    return kind == 横道图 || kind == 双代号 || kind == 资源图;
}

} // namespace

Frm页面设置::Frm页面设置(const PageSetupSources &sources, QWidget *parent)
    : QDialog(parent), m_print(sources.print), m_project(sources.project), m_settings(sources.settings),
      m_choice(sources.print)
{
    setWindowTitle(u"页面设置"_qs);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(dialogs::pixelsX(6270), dialogs::pixelsY(4860));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(u"SSTab1"_qs);
    SSTab1->setGeometry(dialogs::twipsRect(45, 60, 6105, 4005));
    // All six captions in one row across the tab's width, as the dialog shows them.
    SSTab1->setUsesScrollButtons(false);
    SSTab1->setStyleSheet(u"QTabBar::tab { padding: 4px 5px; }"_qs);

    addTabs(sources);

    buildButtons();
    // Loading needs the tabs in m_tabs and the tab widget, so it follows addTabs().
    RunGuarded([this] { Form_Load(); });
}

// Covers a dialog destroyed without being closed; after done() this call finds nothing left to
// restore.
Frm页面设置::~Frm页面设置()
{
    unload();
}

// Adds the page to the tab widget and to m_tabs in step, so one position serves both. The casts
// compile only for a class derived from both bases, and each gives the pointer to its own base
// part.
template<typename TabPage>
void Frm页面设置::addPage(TabPage *page, const QString &caption)
{
    SSTab1->addTab(static_cast<QWidget *>(page), caption);
    m_tabs.append(static_cast<PageSetupTab *>(page));
}

void Frm页面设置::addTabs(const PageSetupSources &sources)
{
    // The pages must be added in the order of the Tab enum, because its values index both SSTab1
    // and m_tabs. The printer and margins tabs share m_choice, so margins are checked against the
    // paper held there.
    PrintSet &print = sources.print;
    m_printerTab = new PrinterTab(print, m_choice, this);
    m_marginsTab = new MarginsTab(print, m_choice, this);
    addPage(m_printerTab, u"打印设置"_qs);
    addPage(m_marginsTab, u"页边距与页数"_qs);
    addPage(new StyleTab(print, sources.colours, this), u"图形样式"_qs);
    addPage(new TimeRulerTab(print, sources.project, sources.calendar, sources.settings.TimeRuler_Vert,
                             sources.pickedRuler, this),
            u"时间刻度"_qs);
    addPage(new ChartKindTab(print, sources.settings, this), u"横道图"_qs);
    addPage(new FontTab(print, sources.fonts, this), u"文字样式"_qs);
}

void Frm页面设置::buildButtons()
{
    Cmd确定 = new QPushButton(u"确定"_qs, this);
    Cmd确定->setObjectName(u"Cmd确定"_qs);
    Cmd确定->setDefault(true);
    Cmd确定->setGeometry(dialogs::twipsRect(975, 4260, 1380, 435));
    Command3 = new QPushButton(u"取消"_qs, this);
    Command3->setObjectName(u"Command3"_qs);
    Command3->setGeometry(dialogs::twipsRect(3165, 4260, 1380, 435));
    connect(Cmd确定, &QPushButton::clicked, this, [this] { Cmd确定_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void Frm页面设置::Form_Load()
{
    // The caller's state is saved before the lines below change the zoom; saved later, the
    // dialog's own zoom would be restored on closing.
    m_callerTarget.emplace(m_print);
    m_previewScale = m_print.PreviewPFDSX;
    m_print.PreviewPFDSX = 1;
    m_print.setPFDSX(m_print.drawPFDSX());
    const bool printers = PrinterInfo::current().printerCount() > 0;
    SSTab1->setTabEnabled(Printer, printers);
    SSTab1->setTabEnabled(Margins, printers);
    // Must be set before the loop, since stepOrder() reads this tab's enabled state. The printer
    // and margins tabs are loaded even when disabled.
    SSTab1->setTabEnabled(TimeRuler, timeScaled(m_print.Flag));
    for (PageSetupTab *step : stepOrder())
        step->load();
    setUpChartKind();
}

void Frm页面设置::setUpChartKind()
{
    const std::optional<QString> caption = chartKindCaption(m_print.Flag);
    if (caption)
        SSTab1->setTabText(ChartKind, *caption);
    SSTab1->setTabVisible(ChartKind, caption.has_value());
    // Opens on the chart kind's own tab, or on the first tab when that one is hidden.
    SSTab1->setCurrentIndex(caption ? ChartKind : Printer);
    setWindowTitle(u"页面设置----"_qs + SSTab1->tabText(ChartKind));
}

// Every tab but the time rulers' may write; that one needs both a time-scaled chart and a ruler in
// the page model.
bool Frm页面设置::writes(const PageSetupTab *step) const
{
    const bool rulers = timeScaled(m_print.Flag) && m_print.RulerSet();
    return step != m_tabs.value(TimeRuler) || rulers;
}

QString Frm页面设置::pageGridRefusal() const
{
    const auto layOut = [this](bool newValues) {
        // The trial is made before the tabs write, so it can take their values back when it ends
        // with the lambda. Its verdict is asked for while the values are still in place.
        PageGridTrial trial(m_print);
        if (newValues) {
            for (PageSetupTab *step : stepOrder())
                if (writes(step))
                    step->writePageValues();
        }
        return trial.refusal(m_project, int16_t(m_settings.DaysBeforeStart));
    };
    // Settings that left no room when the dialog opened are none of its making.
    if (!layOut(false).isEmpty())
        return {};
    // Reached only if the stored settings had room, so a refusal here comes from the tabs' values.
    return layOut(true);
}

QList<PageSetupTab *> Frm页面设置::stepOrder() const
{
    QList<PageSetupTab *> steps;
    // Not the order of the tabs on screen: Fonts is fifth here but stands last there. A disabled
    // time-ruler tab is neither loaded, asked nor written.
    for (Tab tab : {Printer, Margins, Style, Fonts, TimeRuler, ChartKind}) {
        const bool skipped = tab == TimeRuler && !SSTab1->isTabEnabled(TimeRuler);
        if (!skipped)
            steps.append(m_tabs.value(tab));
    }
    return steps;
}

void Frm页面设置::Cmd确定_Click()
{
    RunGuarded([this] {
        // Every tab is asked before any is applied, so a refusal by the last one still finds the
        // page model unchanged. The page grid is tried after that, with values the tabs have
        // accepted.
        const QList<PageSetupTab *> steps = stepOrder();
        for (const PageSetupTab *step : steps) {
            if (const QString refusal = step->refusal(); !refusal.isEmpty()) {
                Prompt::current().message(refusal, Prompt::Critical);
                return;
            }
        }
        if (const QString refusal = pageGridRefusal(); !refusal.isEmpty()) {
            Prompt::current().message(refusal, Prompt::Critical);
            return;
        }
        for (PageSetupTab *step : steps) {
            if (writes(step))
                step->apply();
        }
        // Every accepted set-up starts the bar chart's flow arrangement over.
        m_print.mHDT->FlowStyle = 0;
        // Opened from the print preview, its page grid follows the new settings, counted from
        // the first printed day; a chart window's own view stays as it is.
        if (m_print.Device != 窗体) {
            SetPageLeftDay(m_print, m_project);
            try {
                CalcPrintPages(m_print, m_project, int16_t(m_settings.DaysBeforeStart));
            } catch (const VbError &) {
                // Only settings that left no room before the dialog get here; the preview
                // tells so when it lays its pages out again.
            }
        }
        // Set before accept(), which goes through done() and so puts the scales back. The pages
        // above are thus counted while the preview scale is still 1.
        blnQOK = true;
        accept();
    });
}

void Frm页面设置::Command3_Click()
{
    blnQOK = false;
    reject();
}

// QDialog sends both accept() and reject() through here, so one place restores the scales for
// either outcome.
void Frm页面设置::done(int result)
{
    unload();
    QDialog::done(result);
}

void Frm页面设置::unload()
{
    // An empty scope means the state was restored already or never saved, which makes a second
    // call harmless.
    if (!m_callerTarget)
        return;
    // The scope goes first because it puts back the caller's device and zooms. The device test
    // below needs that device, and the zoom computed there from the current settings must not be
    // overwritten by the old one.
    m_callerTarget.reset();
    m_print.PreviewPFDSX = m_previewScale;
    if (m_print.Device != 窗体)
        m_print.setPFDSX(m_print.drawPFDSX() * m_print.PreviewPFDSX);
}

} // namespace varo
