#include "hostwindow.h"

#include "shell/eventguard.h"
#include "shell/hdtoptions.h"
#include "shell/propertybag.h"
#include "shell/taskgridwidget.h"
#include "shell/usercontrol1.h"

#include "device/printset.h"
#include "document/controlstate.h"
#include "model/cproject.h"
#include "model/ctask.h"
#include "store/notecollections.h"
#include "views/cdwlt.h"
#include "views/chdt.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <vector>

namespace {

constexpr auto PropertyGroup = "UserControl1";

QString workName(const varo::CTaskPtr &task)
{
    return task ? QStringLiteral("%1 %2").arg(task->Id).arg(task->Name) : QString();
}

//! A chart's notes, kept with the plan under the chart's tag.
struct ChartNotes
{
    varo::CTxtS &texts;
    varo::CPics &pictures;
    QString tag;
};

std::vector<ChartNotes> chartNotes(const varo::UserControl1 &control)
{
    return {{*control.gHDT()->DTXTS, *control.gHDT()->DPICS, QStringLiteral("HDT")},
            {*control.gDWLT()->DTXTS, *control.gDWLT()->DPICS, QStringLiteral("DWLT")}};
}

} // namespace

HostWindow::HostWindow() : m_control(new varo::UserControl1(this))
{
    setCentralWidget(m_control);
    // The options menu starts checked as the restored properties left the control.
    restoreProperties();
    buildFileMenu();
    buildViewMenu();
    buildOptionsMenu();
    showEvents();
    showPlanName();
    loadNotes();
    resize(1280, 800);
}

HostWindow::~HostWindow() = default;

void HostWindow::command(const std::function<void()> &action)
{
    varo::RunGuarded(action);
    showPlanName();
}

QAction *HostWindow::toggle(QMenu *menu, const QString &text, bool on, const std::function<void(bool)> &set)
{
    QAction *action = menu->addAction(text);
    action->setCheckable(true);
    action->setChecked(on);
    connect(action, &QAction::toggled, this, [this, set](bool checked) { command([&] { set(checked); }); });
    return action;
}

void HostWindow::buildFileMenu()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    file->addAction(QStringLiteral("读入计划(&R)..."), this, [this] {
        command([this] {
            if (m_control->ReadNPL())
                loadNotes();
        });
    });
    file->addAction(QStringLiteral("打开计划(&O)..."), this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("打开计划"), QString(),
                                                          QStringLiteral("计划文件 (*.npl)"));
        if (!path.isEmpty())
            command([&] { openPlan(path); });
    });
    file->addAction(QStringLiteral("保存计划(&S)..."), this, [this] {
        command([this] {
            saveNotes();
            m_control->SaveToNPL();
        });
    });
    file->addSeparator();
    file->addAction(QStringLiteral("退出(&X)"), this, &QWidget::close);
}

void HostWindow::buildViewMenu()
{
    QMenu *view = menuBar()->addMenu(QStringLiteral("视图(&V)"));
    view->addAction(QStringLiteral("横道图(&H)"), this, [this] { command([this] { m_control->ShowHDT(); }); });
    view->addAction(QStringLiteral("双代号网络图(&D)"), this, [this] { command([this] { m_control->ShowDWLT(1); }); });
    view->addAction(QStringLiteral("单代号网络图(&S)"), this, [this] { command([this] { m_control->ShowSwlt(1); }); });
    view->addAction(QStringLiteral("WBS结构图(&W)"), this, [this] { command([this] { m_control->ShowWBS(1); }); });
    view->addSeparator();
    view->addAction(QStringLiteral("重新计算(&C)"), this, [this] { command([this] { m_control->RecalcAndRefresh(); }); });
    view->addAction(QStringLiteral("调整名称列宽(&A)"), this,
                    [this] { command([this] { m_control->AutoSizeColWidth(2, 2); }); });
}

void HostWindow::buildOptionsMenu()
{
    QMenu *options = menuBar()->addMenu(QStringLiteral("选项(&O)"));
    varo::HdtDisplayOptions &display = m_control->displayOptions();
    const auto setOption = [this, &display](auto change) {
        return [this, &display, change](bool on) {
            change(display, on);
            m_control->hdtRedraw();
        };
    };
    toggle(options, QStringLiteral("显示工作名称"), display.bnShowName(), setOption([](auto &d, bool on) {
               d.Set_hdt(d.bnShowFrontLine(), on, d.bnShowRelationLine(), true, d.bnShowFree());
           }));
    toggle(options, QStringLiteral("显示逻辑关系线"), display.bnShowRelationLine(), setOption([](auto &d, bool on) {
               d.Set_hdt(d.bnShowFrontLine(), d.bnShowName(), on, true, d.bnShowFree());
           }));
    options->addSeparator();
    toggle(options, QStringLiteral("显示表格"), m_control->GridVisible(),
           [this](bool on) { m_control->setGridVisible(on); });
    toggle(options, QStringLiteral("允许编辑"), m_control->AllowEdit(), [this](bool on) { m_control->setAllowEdit(on); });
    toggle(options, QStringLiteral("允许拖动"), m_control->AllowDrag(), [this](bool on) { m_control->setAllowDrag(on); });
    toggle(options, QStringLiteral("允许弹出菜单"), m_control->AllowPopMenu(),
           [this](bool on) { m_control->setAllowPopMenu(on); });
    toggle(options, QStringLiteral("双击显示工作信息"), m_control->AllowShowWorkInfo(),
           [this](bool on) { m_control->setAllowShowWorkInfo(on); });
}

void HostWindow::showEvents()
{
    QStatusBar *bar = statusBar();
    using varo::UserControl1;
    connect(m_control, &UserControl1::TaskClick, bar,
            [bar](const varo::CTaskPtr &task) { bar->showMessage(QStringLiteral("TaskClick: ") + workName(task)); });
    connect(m_control, &UserControl1::TaskDblClick, bar, [bar](const varo::CTaskPtr &task) {
        bar->showMessage(QStringLiteral("TaskDblClick: ") + workName(task));
    });
    connect(m_control, &UserControl1::GridClick, bar,
            [bar](const varo::CTaskPtr &task, int32_t col, int32_t row, const QString &text) {
                bar->showMessage(QStringLiteral("GridClick: %1 (%2, %3) %4").arg(workName(task)).arg(row).arg(col).arg(text));
            });
    connect(m_control, &UserControl1::GridDblClick, bar,
            [bar](const varo::CTaskPtr &task, int32_t col, int32_t row, const QString &text) {
                bar->showMessage(
                    QStringLiteral("GridDblClick: %1 (%2, %3) %4").arg(workName(task)).arg(row).arg(col).arg(text));
            });
    connect(m_control, &UserControl1::MenuClick, bar,
            [bar](int16_t index) { bar->showMessage(QStringLiteral("MenuClick: %1").arg(index)); });
    connect(m_control, &UserControl1::MouseUp, bar, [bar](int16_t button, int16_t shift, float x, float y) {
        bar->showMessage(QStringLiteral("MouseUp: %1 %2 (%3, %4)").arg(button).arg(shift).arg(x).arg(y));
    });
    connect(m_control, &UserControl1::RulerDblClick, bar,
            [bar](varo::PrintSet *) { bar->showMessage(QStringLiteral("RulerDblClick")); });
}

void HostWindow::restoreProperties()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(PropertyGroup));
    QVariantMap values;
    for (const QString &key : settings.childKeys())
        values.insert(key, settings.value(key));
    m_control->ReadProperties(varo::PropertyBag(values));
}

void HostWindow::saveProperties()
{
    varo::PropertyBag bag;
    m_control->WriteProperties(bag);
    QSettings settings;
    settings.remove(QLatin1String(PropertyGroup));
    settings.beginGroup(QLatin1String(PropertyGroup));
    for (auto it = bag.values().cbegin(); it != bag.values().cend(); ++it)
        settings.setValue(it.key(), it.value());
}

void HostWindow::closeEvent(QCloseEvent *event)
{
    varo::RunGuarded([this] { saveProperties(); });
    event->accept();
}

bool HostWindow::openPlan(const QString &path)
{
    QString file = path;
    const bool opened = m_control->OpenFile(file);
    if (opened) {
        loadNotes();
        m_control->AutoSizeColWidth(2, 2);
    }
    showPlanName();
    return opened;
}

void HostWindow::showPlanName()
{
    const varo::CProjectPtr project = m_control->gProject();
    setWindowTitle(project ? QStringLiteral("Varo - ") + project->Name : QStringLiteral("Varo"));
}

// The control leaves the charts' notes to its host. Those of the plan read
// take the place of the notes shown before, and the chart is drawn with them.
void HostWindow::loadNotes()
{
    varo::Database &db = m_control->state().liveDatabase();
    for (const ChartNotes &chart : chartNotes(*m_control)) {
        while (chart.texts.Count() > 0)
            chart.texts.Remove(int32_t(1));
        while (chart.pictures.Count() > 0)
            chart.pictures.Remove(int32_t(1));
        varo::GetTxt(chart.texts, chart.tag, db);
        varo::GetPic(chart.pictures, chart.tag, db);
    }
    m_control->ResetChartSelection();
    m_control->hdtRedraw();
}

void HostWindow::saveNotes()
{
    varo::Database &db = m_control->state().liveDatabase();
    for (const ChartNotes &chart : chartNotes(*m_control)) {
        varo::Save(chart.texts, db);
        varo::Save(chart.pictures, db);
    }
}
