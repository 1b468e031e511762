/*
 * Exports the plan to a Project XML file and lets the user stop the export midway. Command1 both
 * starts and stops: Command1_Click() runs ProjectExport in the same call, with this dialog
 * receiving its phases and progress. The work blocks the event loop, so ExitTranslate() lets
 * window events through from time to time; a click or a close handled there clears bnTranslating,
 * and the check then tells the export to end. m_running marks that run() is still on the call
 * stack.
 */
#include "frmsavetoprojectfile.h"

#include "interchange/projectexport.h"
#include "ui/eventguard.h"
#include "ui/twips.h"

#include "base/filechooser.h"
#include "base/prompt.h"
#include "device/qtmapping.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace varo {

using dialogs::twipsRect;

namespace {

constexpr int32_t phaseColor = 0xFF0000; // blue, as 0x00BBGGRR
// How often a running export lets window events run: often enough for the stop button, seldom enough to cost nothing.
constexpr int eventsEveryMs = 30;

void setTextColor(QLabel *label, int32_t colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, gfx::qt::color(gfx::Color(colour)));
    label->setPalette(palette);
}

} // namespace

frmSaveToProjectFile::frmSaveToProjectFile(const CProject &project, const CCalendar &calendar, const CTasks &tasks,
                                           FileChooser &cd1, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , labTitle(new QLabel(QStringLiteral("当前计划转为PROJECT格式"), this))
    , Text1(new QLineEdit(this))
    , Command2(new QPushButton(QStringLiteral("…"), this))
    , Command1(new QPushButton(QStringLiteral("开始转换"), this))
    , LabProject(new QLabel(QStringLiteral("工程信息"), this))
    , LabTask(new QLabel(QStringLiteral("工作信息"), this))
    , ProgressBar1(new QProgressBar(this))
    , m_project(project)
    , m_calendar(calendar)
    , m_tasks(tasks)
    , m_cd1(cd1)
{
    setWindowTitle(QStringLiteral("保存为ProJect格式"));
    setFixedSize(twipsRect(0, 0, 5175, 2760).size());
    QFont title = labTitle->font();
    title.setBold(true);
    title.setPointSizeF(13.5);
    labTitle->setFont(title);
    setTextColor(labTitle, phaseColor);
    const struct
    {
        QWidget *widget;
        const char16_t *name;
        QRect place;
    } controls[] = {{labTitle, u"labTitle", twipsRect(240, 120, 4695, 375)},
                    {Text1, u"Text1", twipsRect(240, 660, 4215, 315)},
                    {Command2, u"Command2", twipsRect(4500, 660, 435, 315)},
                    {LabProject, u"LabProject", twipsRect(240, 1140, 4695, 240)},
                    {LabTask, u"LabTask", twipsRect(240, 1380, 4695, 240)},
                    {ProgressBar1, u"ProgressBar1", twipsRect(240, 1860, 4695, 255)},
                    {Command1, u"Command1", twipsRect(1920, 2220, 1335, 396)}};
    for (const auto &c : controls) {
        c.widget->setObjectName(QString::fromUtf16(c.name));
        c.widget->setGeometry(c.place);
    }
    labTitle->setAlignment(Qt::AlignCenter);
    for (QLabel *label : {LabProject, LabTask}) {
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setAttribute(Qt::WA_TranslucentBackground);
    }
    // Form_Load
    IdleLabelColor = 0;
    showIdle();
    connect(Command2, &QPushButton::clicked, this, [this] { RunGuarded([this] { Command2_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { RunGuarded([this] { Command1_Click(); }); });
}

void frmSaveToProjectFile::Command2_Click()
{
    m_cd1.Filter = QStringLiteral("*.xml|*.xml");
    m_cd1.FileName = Text1->text();
    m_cd1.ShowSave();
    // A cancelled dialog leaves the name typed.
    if (!m_cd1.FileName.isEmpty())
        Text1->setText(m_cd1.FileName);
}

void frmSaveToProjectFile::Command1_Click()
{
    // True when this click came in through the events that ExitTranslate() lets run, with run()
    // still active below. Starting here would nest a second export in the first.
    if (m_running) {
        // A click inside the running export stops it: that export ends at its next check.
        bnTranslating = false;
        Command1->setText(QStringLiteral("开始转换"));
        ExitTranslate();
        return;
    }
    if (Text1->text().trimmed().isEmpty()) {
        Prompt::current().message(QStringLiteral("请输入生成的Project文件的名称！"), Prompt::Information);
        Text1->setFocus();
        return;
    }
    bnTranslating = !bnTranslating;
    Command1->setText(bnTranslating ? QStringLiteral("终止") : QStringLiteral("开始转换"));
    // An invalid timer makes the next check handle events at once, so the new button caption can
    // be painted before the work starts. A second click handled there finds m_running false and
    // flips bnTranslating back; the check then returns true and no export begins.
    m_sinceEvents.invalidate();
    if (ExitTranslate())
        return;
    m_running = true;
    const auto outcome = ProjectExport(m_project, m_calendar, m_tasks, *this).run(Text1->text());
    m_running = false;
    // A failure may leave bnTranslating true, and the next click would then flip it to false and
    // start nothing. A stop by the button has already reset all this.
    if (outcome == ProjectExport::Outcome::Failed) {
        bnTranslating = false;
        Command1->setText(QStringLiteral("开始转换"));
        showIdle();
    }
}

bool frmSaveToProjectFile::ExitTranslate()
{
    // At 10 ms after the last round nothing runs, at 35 ms it does. The timer restarts after the
    // events, so time spent in them does not count.
    if (!m_sinceEvents.isValid() || m_sinceEvents.elapsed() >= eventsEveryMs) {
        RunOutsideGuards([] { QCoreApplication::processEvents(); });
        m_sinceEvents.start();
    }
    // Read after the events, so a stop that arrived in this very round takes effect now.
    if (bnTranslating)
        return false;
    showIdle();
    return true;
}

void frmSaveToProjectFile::showIdle()
{
    showPhase(LabProject, QStringLiteral("工程信息"), false);
    showPhase(LabTask, QStringLiteral("工作信息"), false);
    ProgressBar1->hide();
}

void frmSaveToProjectFile::showPhase(QLabel *label, const QString &caption, bool active)
{
    // The captions end lines as the file texts do ("\r\n"); a label breaks at "\n" alone.
    label->setText(QString(caption).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    setTextColor(label, active ? phaseColor : IdleLabelColor);
    // Measured after the text is set; LabTask then moves, as LabProject may have grown or shrunk.
    label->resize(label->width(), label->sizeHint().height());
    placeLabTask();
}

void frmSaveToProjectFile::placeLabTask()
{
    LabTask->move(LabTask->x(), LabProject->y() + LabProject->height());
}

void frmSaveToProjectFile::showProjectPhase(const QString &caption, bool active)
{
    showPhase(LabProject, caption, active);
}

void frmSaveToProjectFile::showTaskPhase(const QString &caption, bool active)
{
    showPhase(LabTask, caption, active);
}

void frmSaveToProjectFile::showProgress(int value, int maximum)
{
    // A range of 0 to 0 would show Qt's busy animation, hence at least 1. The value is capped
    // since QProgressBar ignores anything above the maximum: 7 of 5 shows as 5.
    ProgressBar1->setRange(0, std::max(maximum, 1));
    ProgressBar1->setValue(std::min(value, ProgressBar1->maximum()));
    ProgressBar1->show();
}

void frmSaveToProjectFile::showSaved(bool whole)
{
    QFont font = LabTask->font();
    // The larger font goes on first, because showPhase() sizes the label by it.
    font.setPointSize(18);
    LabTask->setFont(font);
    showTaskPhase((whole ? QStringLiteral("生成完毕！") : QStringLiteral("生成完毕，但文件不完整！"))
                      + QStringLiteral("\r\n"),
                  true);
    ProgressBar1->hide();
    Command1->hide();
}

void frmSaveToProjectFile::reject()
{
    // The dialog may be closed while an export runs; the cleared flag ends it at its next check.
    bnTranslating = false;
    QDialog::reject();
}

} // namespace varo
