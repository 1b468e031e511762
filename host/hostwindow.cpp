/*
 * Joins the control to menus, a status bar, stored settings and a plan file. Menu entries run
 * through command, which guards them and refreshes the title. Change reports from the control set
 * the window's modified mark, and planFileIs clears it whenever a plan has been read or saved. The
 * charts' notes travel separately: loadNotes fetches them from the control's database after a plan
 * file is read, and saveNotes puts them there before one is written. Closing the window and the
 * entries that open or read a plan or open an XML document first go through mayLeavePlan.
 */
#include "hostwindow.h"

#include "chartoptionsmenu.h"

#include "base/filechooser.h"
#include "base/prompt.h"
#include "state/controlstate.h"
#include "ui/eventguard.h"
#include "shell/propertybag.h"
#include "shell/taskgridwidget.h"
#include "shell/usercontrol1.h"

#include "device/printset.h"
#include "model/ctask.h"
#include "store/notecollections.h"
#include "views/cdwlt.h"
#include "views/chdt.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <vector>

namespace {

// Settings group shared by restoreProperties and saveProperties; both must use the same name for
// values to survive a restart.
constexpr auto PropertyGroup = "UserControl1";

// A null task gives an empty text, so an event without a work can still be shown. Work 7 named 挖土
// reads "7 挖土".
QString workName(const varo::CTaskPtr &task)
{
    return task ? QStringLiteral("%1 %2").arg(task->Id).arg(task->Name) : QString();
}

//! A chart's notes, kept with the plan under the chart's tag.
struct ChartNotes
{
    // References into the charts' own collections: clearing or filling them changes what the chart
    // holds. The list is therefore built anew for each load or save and not kept.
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

// The control is a child of the window, which deletes it. Properties are restored before the menus
// are built because the toggles take their first state from the control, and before followChanges
// so that restoring does not count as a change to the plan.
HostWindow::HostWindow(std::shared_ptr<varo::FileChooser> fileChooser)
    : m_control(new varo::UserControl1(this, std::move(fileChooser)))
{
    setCentralWidget(m_control);
    // The options menu starts checked as the restored properties left the control.
    restoreProperties();
    buildFileMenu();
    buildViewMenu();
    buildOptionsMenu();
    showEvents();
    followChanges();
    showPlanName();
    loadNotes();
    resize(1280, 800);
}

HostWindow::~HostWindow() = default;

// The title is refreshed after the guarded call, so this happens even when the action fails
// partway.
void HostWindow::command(const std::function<void()> &action)
{
    varo::RunGuarded(action);
    showPlanName();
}

QAction *HostWindow::toggle(QMenu *menu, const QString &text, bool on, const std::function<void(bool)> &set)
{
    QAction *action = menu->addAction(text);
    action->setCheckable(true);
    // Set before the signal is connected, so that showing the present state does not call the
    // setter.
    action->setChecked(on);
    // The slot keeps its own copy of set, which must outlive this call. The inner lambda may hold
    // references, since command runs it before returning.
    connect(action, &QAction::toggled, this, [this, set](bool checked) { command([&] { set(checked); }); });
    return action;
}

void HostWindow::buildFileMenu()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    file->addAction(QStringLiteral("读入计划(&R)..."), this, [this] { command([this] { readPlanChosen(); }); });
    file->addAction(QStringLiteral("打开计划(&O)..."), this, [this] { command([this] { openPlanChosen(); }); });
    file->addAction(QStringLiteral("保存计划(&S)"), QKeySequence::Save, this, [this] { command([this] { savePlan(); }); });
    file->addAction(QStringLiteral("另存为(&A)..."), this, [this] { command([this] { savePlanAs(); }); });
    file->addSeparator();
    file->addAction(QStringLiteral("打开XML(&L)..."), this, [this] { command([this] { openXmlChosen(); }); });
    file->addAction(QStringLiteral("导出XML(&E)..."), this, [this] { command([this] { exportXmlChosen(); }); });
    file->addAction(QStringLiteral("从XML导入工作(&I)..."), this, [this] { command([this] { importXmlChosen(); }); });
    file->addAction(QStringLiteral("导入P3数据(&3)..."), this, [this] { command([this] { m_control->readP3(); }); });
    file->addAction(QStringLiteral("保存为Project格式(&P)..."), this, [this] { command([this] { m_control->SaveToProject(); }); });
    file->addAction(QStringLiteral("读取Project文件(&J)..."), this, [this] { command([this] { m_control->readProject(); }); });
    file->addSeparator();
    // Goes through closeEvent, so leaving by the menu asks about unsaved changes just as closing
    // the window does.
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
    // The menu given to the constructor owns the object, so the pointer need not be kept.
    auto *chart = new ChartOptionsMenu(*m_control, *options);
    // The mark is set here because followChanges listens only to the plan document and to imports.
    // The toggles below merely call their setters and set no mark themselves.
    connect(chart, &ChartOptionsMenu::changed, this, [this] { setWindowModified(true); });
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

// The status bar is the context of each connection, so the slots that hold its pointer are
// disconnected when it is destroyed.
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
                // The signal gives column before row, but the text shows row first: column 2, row
                // 3 of work 7 reads "GridClick: 7 挖土 (3, 2)", then the cell's text.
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

// QSettings finds its place from the organisation and application names, so main sets these before
// it creates the window. On a first run the group is empty and the control gets an empty bag.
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
    // Clears the whole group first, so that a property the control no longer writes does not come
    // back at the next start. It must precede beginGroup, after which the name would be taken
    // relative to the group.
    settings.remove(QLatin1String(PropertyGroup));
    settings.beginGroup(QLatin1String(PropertyGroup));
    for (auto it = bag.values().cbegin(); it != bag.values().cend(); ++it)
        settings.setValue(it.key(), it.value());
}

// Every change the control makes to the plan reaches its views as a report.
void HostWindow::followChanges()
{
    varo::PlanDocument &document = m_control->state();
    const auto changed = [this] { setWindowModified(true); };
    connect(&document, &varo::PlanDocument::worksChanged, this, changed);
    connect(&document, &varo::PlanDocument::structureChanged, this, changed);
    connect(&document, &varo::PlanDocument::timesChanged, this, changed);
    // An imported plan is no plan file's: saving it must not overwrite the file opened before.
    connect(m_control, &varo::UserControl1::PlanImported, this, [this] {
        // planFileIs clears the modified mark, so the mark has to be set after it. With the path
        // empty, the next save asks for a name.
        planFileIs(QString());
        setWindowModified(true);
    });
}

void HostWindow::closeEvent(QCloseEvent *event)
{
    // Starts as false, so an error while asking or saving keeps the window open with the plan in
    // it.
    bool leave = false;
    varo::RunGuarded([this, &leave] { leave = mayLeavePlan(); });
    if (!leave) {
        event->ignore();
        return;
    }
    // Guarded separately: once the user may leave, a failure to store the settings is reported but
    // does not stop the close.
    varo::RunGuarded([this] { saveProperties(); });
    event->accept();
}

// Answering yes is not enough by itself: when the save fails or its file choice is cancelled, the
// result is false and the plan stays. Any answer but yes or no also counts as staying.
bool HostWindow::mayLeavePlan()
{
    if (!isWindowModified())
        return true;
    switch (varo::Prompt::current().ask(QStringLiteral("进度计划已经修改,是否保存?"), varo::Prompt::Question,
                                        varo::Prompt::YesNoCancel, QStringLiteral("提示"))) {
    case varo::Prompt::AnswerYes:
        return savePlan();
    case varo::Prompt::AnswerNo:
        return true;
    default:
        return false;
    }
}

// Does not ask about unsaved changes; openPlanChosen does that first. A refused file leaves the
// notes, the file name and the modified mark as this window had them.
bool HostWindow::openPlan(const QString &path)
{
    QString file = path;
    const bool opened = m_control->OpenFile(file);
    if (opened) {
        loadNotes();
        m_control->AutoSizeColWidth(2, 2);
        // Comes last, so that changes reported while the plan and its notes are loaded do not
        // leave it marked as modified.
        planFileIs(path);
    }
    return opened;
}

void HostWindow::openPlanChosen()
{
    if (!mayLeavePlan())
        return;
    varo::FileChooser &dialog = m_control->state().fileChooser();
    // The chooser is shared with the control and keeps its last name. Without clearing it, a
    // cancelled dialog would look like a choice of the earlier file.
    dialog.FileName.clear();
    dialog.CancelError = false;
    dialog.DialogTitle = QStringLiteral("打开计划");
    dialog.Filter = QStringLiteral("计划文件|*.npl");
    dialog.ShowOpen();
    if (!dialog.FileName.isEmpty())
        openPlan(dialog.FileName);
}

void HostWindow::readPlanChosen()
{
    // When the user stays with the present plan, ReadNPL is not called. ReadNPL uses the shared
    // chooser, from which the name is taken afterwards.
    if (mayLeavePlan() && m_control->ReadNPL()) {
        loadNotes();
        planFileIs(m_control->state().fileChooser().FileName);
    }
}

bool HostWindow::savePlan()
{
    if (m_planFile.isEmpty())
        return savePlanAs();
    // The notes must be in the database before the control writes the file, or the file would hold
    // those of the last save or load. savePlanAs does this itself, hence the earlier return.
    saveNotes();
    if (!m_control->SavePlanFile(m_planFile))
        return false;
    // The path stays the same, and assigning a QString to itself is harmless; the call is made to
    // clear the mark and refresh the title.
    planFileIs(m_planFile);
    return true;
}

bool HostWindow::savePlanAs()
{
    saveNotes();
    // The user may still cancel here, after the notes have gone to the database. The file name and
    // the modified mark then stay as they were.
    if (!m_control->SaveToNPL())
        return false;
    planFileIs(m_control->state().fileChooser().FileName);
    return true;
}

// A plan taken from an XML document belongs to no plan file until it is saved as one (PlanImported).
void HostWindow::openXmlChosen()
{
    if (!mayLeavePlan())
        return;
    varo::FileChooser &dialog = m_control->state().fileChooser();
    dialog.FileName.clear();
    dialog.CancelError = false;
    dialog.DialogTitle = QStringLiteral("打开XML");
    dialog.Filter = QStringLiteral("XML文件|*.xml");
    dialog.ShowOpen();
    if (!dialog.FileName.isEmpty() && m_control->ShowWorkInfoFromXmlFile(dialog.FileName, QString(), QString()))
        m_control->AutoSizeColWidth(2, 2);
}

// An export is not a save: the plan keeps its file name and its modified mark, so closing still
// asks about unsaved changes.
void HostWindow::exportXmlChosen()
{
    varo::FileChooser &dialog = m_control->state().fileChooser();
    dialog.FileName.clear();
    dialog.CancelError = false;
    dialog.DialogTitle = QStringLiteral("导出XML");
    dialog.Filter = QStringLiteral("XML文件|*.xml");
    dialog.ShowSave();
    if (!dialog.FileName.isEmpty())
        m_control->SaveWorkInfoToXml(dialog.FileName);
}

// The works are added to the plan at hand, which is not given up, so mayLeavePlan is not asked.
void HostWindow::importXmlChosen()
{
    varo::FileChooser &dialog = m_control->state().fileChooser();
    dialog.FileName.clear();
    dialog.CancelError = false;
    dialog.DialogTitle = QStringLiteral("从XML导入工作");
    dialog.Filter = QStringLiteral("XML文件|*.xml");
    dialog.ShowOpen();
    if (!dialog.FileName.isEmpty())
        m_control->ImportXMLFile(dialog.FileName);
}

// For use once a read or save has succeeded, since it drops the modified mark. A caller that wants
// the plan marked must set the mark afterwards.
void HostWindow::planFileIs(const QString &path)
{
    m_planFile = path;
    setWindowModified(false);
    showPlanName();
}

// Qt shows the [*] placeholder as an asterisk while the window is modified and as nothing
// otherwise. For /plans/bridge.npl the title is "bridge.npl[*] - Varo"; with no file it is
// "Varo[*]".
void HostWindow::showPlanName()
{
    const QString name = m_planFile.isEmpty() ? QStringLiteral("Varo") : QFileInfo(m_planFile).fileName();
    setWindowTitle(name + (m_planFile.isEmpty() ? QStringLiteral("[*]") : QStringLiteral("[*] - Varo")));
}

// The control leaves the charts' notes to its host. Those of the plan read
// take the place of the notes shown before, and the chart is drawn with them.
void HostWindow::loadNotes()
{
    varo::Database &db = m_control->state().liveDatabase();
    for (const ChartNotes &chart : chartNotes(*m_control)) {
        // The collections count from 1 and close up after a removal, so taking the first until
        // none is left empties them: three notes need three passes.
        while (chart.texts.Count() > 0)
            chart.texts.Remove(int32_t(1));
        while (chart.pictures.Count() > 0)
            chart.pictures.Remove(int32_t(1));
        varo::GetTxt(chart.texts, chart.tag, db);
        varo::GetPic(chart.pictures, chart.tag, db);
    }
    // Done before the redraw, since the notes a selection could refer to have just been replaced.
    m_control->ResetChartSelection();
    m_control->hdtRedraw();
}

// Writes to the control's live database only. The notes reach the plan file when savePlan or
// savePlanAs goes on to have the control save it.
void HostWindow::saveNotes()
{
    varo::Database &db = m_control->state().liveDatabase();
    for (const ChartNotes &chart : chartNotes(*m_control)) {
        varo::Save(chart.texts, db);
        varo::Save(chart.pictures, db);
    }
}
