/*
 * Sets up the embedded control, tears it down, and turns the host's calls into work on the plan,
 * the grid and the chart. The constructor builds and connects the child widgets first, then joins
 * the shared plan model and opens this control's working database; the destructor undoes this in
 * an order that keeps late signals away from released state. In between, the members are thin:
 * they read or set the control state, the grid or the command object. Many of them run their body
 * through member(), which shows a failure to the user instead of letting it reach the host.
 */
#include "shell/usercontrol1.h"

#include "hdtdraw/hdtoptions.h"
#include "shell/controlcommands.h"
#include "shell/rulerstripbinding.h"
#include "shell/taskgridbinding.h"
#include "ui/eventguard.h"
#include "ui/picturebox.h"
#include "shell/propertybag.h"
#include "shell/taskgridwidget.h"

#include "base/prompt.h"
#include "base/vberror.h"
#include "state/sharedmodel.h"
#include "state/controlstate.h"
#include "planops/hostcalculation.h"
#include "store/storedvalue.h"
#include "store/workingdatabase.h"
#include "ui/filedialogchooser.h"
#include "ui/messageboxprompt.h"
#include "ui/systemprinterinfo.h"

#include <QFile>
#include <QPalette>
#include <QScrollBar>

namespace varo {

namespace {

constexpr uint32_t DefaultBackColor = 0x80000003;
constexpr int16_t DefaultBackStyle = 1;
//! One default for reading and writing the Allow keys, so a stored False comes back False.
constexpr bool DefaultAllow = true;
constexpr int32_t ShownGridWidth = 3105;

//! Shows what failed in a start-up or teardown in one message; the report itself fails silently.
void showFailures(QStringList failures)
{
    // Steps that succeeded leave empty entries in the list; dropping them means no box appears
    // when nothing failed, and no blank lines stand between real messages.
    failures.removeAll(QString());
    if (!failures.isEmpty())
        RunCollecting([&failures] { Prompt::current().message(failures.join(u'\n'), Prompt::NoIcon); });
}

/*!
 * The platform's message boxes and printers, unless a host or a test put its
 * own in place first: a control never replaces what the process chose.
 */
void installPlatformSeams()
{
    // Static because install() keeps the pointer, so the objects must outlive the control that
    // first put them in place. install() hands back what was there before, and that is put back at
    // once: a host's own prompt wins, and a second control merely reinstalls the same box.
    static MessageBoxPrompt boxes;
    static SystemPrinterInfo printers;
    if (Prompt *before = Prompt::install(&boxes))
        Prompt::install(before);
    if (const PrinterInfo *before = PrinterInfo::install(&printers))
        PrinterInfo::install(before);
}

} // namespace

// startUp comes last because it already uses the children: ApplyGridFormat and ShowHDT work on
// them, and setAllowEdit writes through m_commands. m_model and m_options are filled there too, so
// the three steps before it cannot rely on them.
UserControl1::UserControl1(QWidget *parent, std::shared_ptr<FileChooser> fileChooser)
    : QWidget(parent), m_state(std::make_unique<ControlState>()), m_windows(ViewWindows::installed())
{
    buildChildren();
    connectChildren();
    followDocument();
    startUp(std::move(fileChooser));
}

void UserControl1::startUp(std::shared_ptr<FileChooser> fileChooser)
{
    installPlatformSeams();
    m_state->setFileChooser(fileChooser ? std::move(fileChooser) : std::make_shared<FileDialogChooser>());
    m_model = SharedModel::acquire();
    // Has to precede the next line: the display options are built on the print set the state holds
    // at that moment.
    m_model->attach(*m_state);
    m_options = std::make_unique<HdtDisplayOptions>(*m_state->printSet, m_state->TimeRuler_Vert);
    // Each step goes on past a failure; what failed is told once the
    // control is set up, as at teardown.
    QStringList failures;
    failures << RunCollecting([this] {
        m_state->DaysBeforeStart = 1;
        m_state->printSet->mHDT->HdFree = QStringLiteral("LOG,NAM,HOL,");
    });
    failures << RunCollecting([this] { CreateWorkingDatabase(*m_state); });
    failures << RunCollecting([this] { ApplyGridFormat(QString()); });
    failures << RunCollecting([this] { ShowHDT(); });
    // Editing is on from the start, while the popup, drag and work-info flags begin False in the
    // class and turn on only through their setters or ReadProperties, whose default is True.
    setAllowEdit(true);
    showFailures(failures);
}

UserControl1::~UserControl1()
{
    // Stops resizeEvent from laying out children while they are being taken down.
    m_viewReady = false;
    // The editing goes first: nothing the grid and the strip signal while they go may reach it.
    delete m_gridEditing;
    delete m_rulerEditing;
    // The children outlive this body; nothing they signal while they go may reach the released state.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
    // Reads the grid's parent, so it must run while the grid still exists.
    if (m_bnDelphi)
        SetDelphi();
    releaseSession();
}

// The order matters: the live database is closed before its file is deleted, since an open file
// may refuse deletion, and the path is copied out before the state that holds it goes. Afterwards
// m_state and m_model are null, so no member may be called.
void UserControl1::releaseSession()
{
    // Every step runs whatever failed before it, so the files this control
    // made always go; the model goes only with the last control holding it.
    QStringList failures;
    failures << RunCollecting([this] { m_model.reset(); });
    failures << RunCollecting([this] { m_state->closeLiveDatabase(); });
    const QString path = m_state->WorkingDatabasePath();
    failures << RunCollecting([&path] {
        // No path or a file already gone counts as done; only a file that is there and will not go
        // is reported.
        if (!path.isEmpty() && QFile::exists(path) && !QFile::remove(path))
            throw std::runtime_error("The working database could not be deleted.");
    });
    failures << RunCollecting([this] { m_state.reset(); });
    showFailures(failures);
}

// The inner catch rewords the error before RunMember shows it. FullTemporaryFolder returns a
// folder only when a full temporary folder is the cause; otherwise the original error goes on
// unchanged. The reworded one keeps its number, so code that tests the number still works.
bool UserControl1::member(const std::function<void()> &body)
{
    return RunMember([this, &body] {
        try {
            body();
        } catch (const VbError &error) {
            const QString full = FullTemporaryFolder(*m_state, error);
            if (full.isEmpty())
                throw;
            throw VbError(error.number(), full + QStringLiteral("，写入失败。"));
        }
    });
}

void UserControl1::ReadProperties(const PropertyBag &bag)
{
    // One guard covers the whole reading: a failure halfway leaves the properties already read in
    // force and the later ones as they were.
    member([this, &bag] { readProperties(bag); });
}

void UserControl1::readProperties(const PropertyBag &bag)
{
    setBackColor(bag.ReadProperty(u"BackColor"_qs, DefaultBackColor).toUInt());
    // Must follow the colour: setBackColor turns background filling on, and only then can a stored
    // style of 0 turn it off again.
    setBackStyle(int16_t(bag.ReadProperty(u"BackStyle"_qs, DefaultBackStyle).toInt()));
    m_bnDelphi = bag.ReadProperty(u"bnDelphi"_qs, false).toBool();
    setAllowEdit(bag.ReadProperty(u"AllowEdit"_qs, DefaultAllow).toBool());
    m_allowShowWorkInfo = bag.ReadProperty(u"AllowShowWorkInfo"_qs, DefaultAllow).toBool();
    m_allowPopMenu = bag.ReadProperty(u"AllowPopMenu"_qs, DefaultAllow).toBool();
    m_allowDrag = bag.ReadProperty(u"AllowDrag"_qs, DefaultAllow).toBool();
    setGridVisible(bag.ReadProperty(u"GridVisible"_qs, true).toBool());
}

void UserControl1::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(u"BackColor"_qs, m_backColor, DefaultBackColor);
    bag.WriteProperty(u"BackStyle"_qs, m_backStyle, DefaultBackStyle);
    bag.WriteProperty(u"bnDelphi"_qs, m_bnDelphi, false);
    bag.WriteProperty(u"AllowPopMenu"_qs, m_allowPopMenu, DefaultAllow);
    bag.WriteProperty(u"AllowEdit"_qs, AllowEdit(), DefaultAllow);
    bag.WriteProperty(u"AllowDrag"_qs, m_allowDrag, DefaultAllow);
    bag.WriteProperty(u"AllowShowWorkInfo"_qs, m_allowShowWorkInfo, DefaultAllow);
    // Only shown or hidden is kept, not the width: a grid 5000 twips wide comes back at 3105, and
    // one of 30 twips is written as False and comes back at 0.
    bag.WriteProperty(u"GridVisible"_qs, GridVisible(), true);
}

void UserControl1::setBackColor(uint32_t color)
{
    // The OLE number is kept as given, so a system colour is written back to the bag as such and
    // not as the RGB value it had on this screen.
    m_backColor = color;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, OleColorToQColor(color));
    setPalette(colours);
    setAutoFillBackground(true);
    m_splitter->setBackColor(OleColorToQColor(color));
    // The splitter keeps a picture of its own, which would go on showing the old colour if it were
    // not filled again.
    m_splitter->picture().fill(m_splitter->backColor());
    m_splitter->update();
}

void UserControl1::setBackStyle(int16_t style)
{
    m_backStyle = style;
    setAutoFillBackground(style != 0);
}

void UserControl1::SetDelphi()
{
    m_delphiContainer = m_grid->parentWidget();
}

bool UserControl1::BnModify() const
{
    return m_state->Project->RsChange;
}

double UserControl1::dateCheck() const
{
    return m_state->printSet->mCurQFXDate;
}

void UserControl1::setDateCheck(double day)
{
    member([this, day] {
        // The front line's day is a date: one beyond 31 December 9999 raises overflow and changes nothing.
        m_state->printSet->mCurQFXDate = day > 0 ? storedvalue::toDate(day) : m_state->Project->StartDate;
    });
}

bool UserControl1::bnShowStartEndLine() const
{
    return m_state->printSet->mHDT->bnShowStartEndLine;
}

void UserControl1::setBnShowStartEndLine(bool show)
{
    // Stores the flag only; unlike SetFrontLine it does not redraw the chart.
    m_state->printSet->mHDT->bnShowStartEndLine = show;
}

QString UserControl1::FormatString() const
{
    return m_state->FormatString;
}

// The default header is put in front on every call, so pass only the host's own columns: handing
// back what FormatString() returned would put the default in twice. The grid itself is not touched
// here.
void UserControl1::setFormatString(const QString &text)
{
    m_state->FormatString = QString::fromUtf16(DefaultFormatString) + text;
}

CProjectPtr UserControl1::gProject() const
{
    return m_state->Project;
}

CTasksPtr UserControl1::gTasks() const
{
    return m_state->Tasks;
}

PrintSetPtr UserControl1::gPrintSet() const
{
    return m_state->printSet;
}

CCalendarPtr UserControl1::gCalendar() const
{
    return m_state->Calendar;
}

CHDTPtr UserControl1::gHDT() const
{
    return m_state->printSet->mHDT;
}

CDWLTPtr UserControl1::gDWLT() const
{
    return m_state->printSet->mDWLT;
}

CSWLTPtr UserControl1::gSWLT() const
{
    return m_state->printSet->mSWLT;
}

CTasksPtr UserControl1::shownTasks() const
{
    return m_model->ShownTasks;
}

int32_t UserControl1::Cols() const
{
    return m_grid->Cols();
}

void UserControl1::setCols(int32_t cols)
{
    member([this, cols] { m_grid->setCols(cols); });
}

int32_t UserControl1::Rows() const
{
    return m_grid->Rows();
}

void UserControl1::setRows(int32_t rows)
{
    member([this, rows] { m_grid->setRows(rows); });
}

int32_t UserControl1::ColWidth(int32_t index) const
{
    return m_grid->ColWidth(index);
}

void UserControl1::setColWidth(int32_t index, int32_t twips)
{
    m_grid->setColWidth(index, twips);
}

// Tells whether the column is on screen, not whether it was hidden: a column scrolled out of view
// gives False although it has a width.
bool UserControl1::ColVisible(int32_t index) const
{
    return m_grid->ColIsVisible(index);
}

void UserControl1::setColVisible(int32_t index, bool visible)
{
    // Visibility is nothing but a width here, so the earlier one is lost: a column of 1500 twips
    // hidden and shown again is 100 wide.
    m_grid->setColWidth(index, visible ? 100 : 0);
}

int32_t UserControl1::RowHeight(int32_t index) const
{
    return m_grid->RowHeight(index);
}

void UserControl1::setRowHeight(int32_t index, int32_t twips)
{
    member([this, index, twips] { m_grid->setRowHeight(index, twips); });
}

QString UserControl1::TextMatrix(int32_t row, int32_t col) const
{
    return m_grid->TextMatrix(row, col);
}

void UserControl1::setTextMatrix(int32_t row, int32_t col, const QString &text)
{
    m_grid->setTextMatrix(row, col, text);
}

QString UserControl1::GridText() const
{
    return m_grid->Text();
}

void UserControl1::setGridText(const QString &text)
{
    m_grid->setText(text);
}

QString UserControl1::MenuText(int16_t index) const
{
    return m_commands->menu().MenuText(index);
}

void UserControl1::setMenuText(int16_t index, const QString &text)
{
    m_commands->menu().setMenuText(index, text);
}

void UserControl1::SetExtMnu(int16_t n)
{
    m_commands->menu().SetExtMnu(n);
}

bool UserControl1::WTAdd(bool bnChild, bool bnInsert)
{
    // The False passed in is what the caller gets when the body throws, as it is overwritten only
    // once WTAdd has returned.
    return member([&] { return m_commands->works().WTAdd(bnChild, bnInsert); }, false);
}

void UserControl1::key()
{
    member([this] { RecalculateAndSaveEveryWork(*m_state); });
}

void UserControl1::CalRestDay()
{
    member([this] { UpdateDrawingTimes(*m_state); });
}

// Changes the calendar alone, so a host adding several days can call CalRestDay or key() once
// after the last one.
void UserControl1::AddRestDay(double D)
{
    member([this, D] { m_state->Calendar->AddRestDay(D); });
}

void UserControl1::RemoveRestDay(double D)
{
    member([this, D] { m_state->Calendar->RemoveRestDay(D); });
}

void UserControl1::SetWeeklyRest(int16_t i, bool b)
{
    member([this, i, b] { m_state->Calendar->SetWeeklyRest(i, b); });
}

QString UserControl1::SetShowWorkInfo()
{
    member([this] {
        m_commands->works().ShowWorkInfoDialog();
        // The dialog marked the work it changed: the grid and chart follow the report.
        m_state->reportChanges();
    });
    return {};
}

void UserControl1::SetPlanTrack(int16_t intTStyle)
{
    member([this, intTStyle] {
        // Comes before the redraw so that a refused style skips it: 300 raises overflow, the guard
        // shows it, and style and picture stay as they were.
        m_options->setHdtStyle(intTStyle);
        hdtRedraw();
    });
}

void UserControl1::SetFrontLine(int16_t bnShow)
{
    member([this, bnShow] {
        m_options->setFrontLine(bnShow != 0);
        hdtRedraw();
    });
}

QString UserControl1::GetCurrentWorkID() const
{
    return m_state->CurrentTask ? QString::number(m_state->CurrentTask->Id) : QString();
}

bool UserControl1::GridVisible() const
{
    return m_gridWidth != 0 && m_gridWidth != 30;
}

void UserControl1::setGridVisible(bool visible)
{
    member([this, visible] {
        // Overwrites whatever width the grid had, so showing it again gives 3105 and not the width
        // before hiding.
        m_gridWidth = visible ? ShownGridWidth : 0;
        ArrangeLayout();
    });
}

void UserControl1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Qt may send a resize before the view is set up or while the destructor runs; the flag keeps
    // the layout out of both.
    if (m_viewReady)
        RunGuarded([this] { ArrangeLayout(); }, [this] { restCanvas(); });
}

bool UserControl1::AllowEdit() const
{
    return m_commands->globals().AllowEdit;
}

// Needs m_commands to exist; startUp calls it once, and ReadProperties later replaces the value
// with the stored one.
void UserControl1::setAllowEdit(bool on)
{
    m_commands->globals().AllowEdit = on;
}

bool UserControl1::bnChanged() const
{
    return m_commands->globals().bnChanged;
}

void UserControl1::markChanged()
{
    m_commands->globals().bnChanged = true;
}

} // namespace varo
