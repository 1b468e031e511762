/*
 * Imports a Microsoft Project XML file into the plan and shows how far it has got.
 * Command1_Click() checks the path and calls ImportProjectFile(), which receives this dialog as
 * its progress listener; the overrides at the end turn its reports into label captions and bar
 * positions. bnTranslating separates a running import from rest, and resetToIdle() restores the
 * resting look after success and after a VbError. The three phase labels are stacked, so a change
 * in the height of one means moving the next.
 */
#include "frmproject.h"

#include "base/filechooser.h"
#include "base/prompt.h"
#include "base/vberror.h"
#include "device/qtmapping.h"
#include "interchange/projectimport.h"
#include "ui/eventguard.h"
#include "ui/twips.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace varo {

using dialogs::twipsRect;

namespace {

constexpr int32_t kBlue = 0xFF0000;
const QString kLineBreak = QStringLiteral("\r\n");

void setLabelColor(QLabel &label, int32_t colour)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, gfx::qt::color(gfx::Color(colour)));
    label.setPalette(palette);
}

//! The caption on \a label, which grows or shrinks to its lines.
void setCaption(QLabel &label, const QString &caption)
{
    label.setText(caption);
    // The width is kept; the height follows the new text, so a label below has to be placed again
    // afterwards.
    label.resize(label.width(), label.sizeHint().height());
}

//! \a label directly below \a above.
void placeBelow(QLabel &label, const QLabel &above)
{
    label.move(label.x(), above.y() + above.height());
}

} // namespace

frmProject::frmProject(PlanDocument &state, FileChooser &fileDialog, bool ShowXH, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , labTitle(new QLabel(QStringLiteral("读取PROJECT数据"), this))
    , txtChoiceFile(new QLineEdit(this))
    , cmdChoiceFile(new QPushButton(QStringLiteral("..."), this))
    , Command1(new QPushButton(QStringLiteral("开始"), this))
    , LabProject(new QLabel(QStringLiteral("工程信息"), this))
    , LabTask(new QLabel(QStringLiteral("工作信息"), this))
    , LabResource(new QLabel(QStringLiteral("搭接关系"), this))
    , ProgressBar1(new QProgressBar(this))
    , m_state(state)
    , m_fileDialog(fileDialog)
    , m_showXH(ShowXH)
{
    setWindowTitle(QStringLiteral("读取ProJect文件"));
    setFixedSize(twipsRect(0, 0, 5460, 3645).size());
    labTitle->setObjectName(QStringLiteral("labTitle"));
    labTitle->setGeometry(twipsRect(240, 120, 4980, 420));
    labTitle->setAlignment(Qt::AlignCenter);
    QFont bold = labTitle->font();
    bold.setPointSizeF(13.5);
    bold.setBold(true);
    labTitle->setFont(bold);
    setLabelColor(*labTitle, kBlue);
    txtChoiceFile->setObjectName(QStringLiteral("txtChoiceFile"));
    txtChoiceFile->setGeometry(twipsRect(240, 720, 4560, 315));
    cmdChoiceFile->setObjectName(QStringLiteral("cmdChoiceFile"));
    cmdChoiceFile->setGeometry(twipsRect(4860, 720, 360, 315));
    const struct
    {
        QLabel *label;
        const char16_t *name;
        int top;
    } labels[] = {{LabProject, u"LabProject", 1200}, {LabTask, u"LabTask", 1500}, {LabResource, u"LabResource", 1800}};
    for (const auto &l : labels) {
        l.label->setObjectName(QString::fromUtf16(l.name));
        l.label->setGeometry(twipsRect(240, l.top, 4980, 255));
        l.label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(twipsRect(240, 2520, 4980, 255));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(2040, 2940, 1380, 420));
    connect(cmdChoiceFile, &QPushButton::clicked, this, [this] { RunGuarded([this] { cmdChoiceFile_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { RunGuarded([this] { Command1_Click(); }); });

    IdleLabelColor = 0;
    for (QLabel *label : {LabResource, LabTask, LabProject})
        setLabelColor(*label, IdleLabelColor);
    bnTranslating = false;
}

void frmProject::cmdChoiceFile_Click()
{
    m_fileDialog.FileName.clear();
    m_fileDialog.Filter = QStringLiteral("Project项目文件|*.xml");
    m_fileDialog.ShowOpen();
    txtChoiceFile->setText(m_fileDialog.FileName);
}

bool frmProject::ExitTranslate()
{
    // Command1_Click() flips the flag before it asks, so true here means the click was a start and
    // the import may go on.
    if (bnTranslating)
        return false;
    resetToIdle();
    return true;
}

void frmProject::resetToIdle()
{
    for (QLabel *label : {LabResource, LabProject, LabTask})
        setLabelColor(*label, IdleLabelColor);
    setCaption(*LabResource, QStringLiteral("搭接信息"));
    setCaption(*LabProject, QStringLiteral("工程信息"));
    setCaption(*LabTask, QStringLiteral("工作信息"));
    ProgressBar1->hide();
    ProgressBar1->setValue(0);
    bnTranslating = false;
    Command1->setText(QStringLiteral("开始转换"));
}

void frmProject::showPhase(QLabel &label, const QString &caption)
{
    setLabelColor(label, kBlue);
    setCaption(label, caption + kLineBreak);
}

void frmProject::Command1_Click()
{
    const QString path = txtChoiceFile->text().trimmed();
    if (path.isEmpty()) {
        Prompt::current().message(QStringLiteral("请指定正确的project文件！"), Prompt::Critical);
        bnTranslating = false;
        return;
    }
    // From rest the flag turns true, ExitTranslate() answers false and the import goes ahead. Were
    // it already true, the click would turn it false and merely bring the dialog back to rest.
    bnTranslating = !bnTranslating;
    if (ExitTranslate())
        return;
    if (!QFileInfo::exists(path)) {
        Prompt::current().message(QStringLiteral("转换文件不存在：") + path, Prompt::Information);
        // Takes back the flip above; left true, the next click would reset the dialog instead of
        // starting an import.
        bnTranslating = false;
        return;
    }
    Command1->setText(QStringLiteral("终止"));
    // Phases not yet reached show nothing. LabTask is placed again once LabProject has its new
    // height.
    setCaption(*LabResource, QString());
    setCaption(*LabTask, QString());
    showPhase(*LabProject, QStringLiteral("正在生成工程基本信息"));
    placeBelow(*LabTask, *LabProject);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    QString warning;
    try {
        warning = ImportProjectFile(m_state, path, m_showXH, *this);
    } catch (const VbError &error) {
        // Back to rest before the message, so the dialog behind it no longer looks busy. Returning
        // here leaves qOK alone and the dialog open for another file.
        resetToIdle();
        Prompt::current().message(QStringLiteral("没有导入project文件：") + error.description(), Prompt::Critical);
        return;
    }
    resetToIdle();
    // A warning does not undo the import: the success message follows and the dialog still closes
    // with OK.
    if (!warning.isEmpty())
        Prompt::current().message(warning, Prompt::Warning);
    Prompt::current().message(QStringLiteral("成功导入了project文件！"), Prompt::Information);
    qOK = true;
    accept();
}

void frmProject::calendarStarted(int32_t days)
{
    ProgressBar1->setMaximum(days);
}

void frmProject::worksStarted(int32_t steps)
{
    // Completes the calendar stretch whatever it reached, then starts the bar again from 0 for the
    // works.
    ProgressBar1->setValue(ProgressBar1->maximum());
    placeBelow(*LabTask, *LabProject);
    ProgressBar1->setMaximum(steps);
    ProgressBar1->setValue(0);
    setLabelColor(*LabProject, IdleLabelColor);
    setCaption(*LabProject, QStringLiteral("工程信息生成完毕"));
    showPhase(*LabTask, QStringLiteral("正在生成工作"));
}

void frmProject::workStarted(const QString &name)
{
    // QProgressBar ignores values above its maximum, so the count is capped: with 3 steps the bar
    // goes 1, 2, 3 and stays at 3 for a fourth work.
    ProgressBar1->setValue(std::min(ProgressBar1->value() + 1, ProgressBar1->maximum()));
    const QString caption = QStringLiteral("正在生成工作信息") + kLineBreak;
    setCaption(*LabTask, caption + QStringLiteral("生成工作[-") + name + QStringLiteral("-]信息") + kLineBreak);
    // LabTask's height may change with its caption, so LabResource is set below it again.
    placeBelow(*LabResource, *LabTask);
}

void frmProject::relationsStarted()
{
    setCaption(*LabResource, QStringLiteral("正在读取搭接关系"));
}

void frmProject::finished()
{
    // Fills the bar even when fewer works were reported than worksStarted() announced.
    ProgressBar1->setValue(ProgressBar1->maximum());
}

} // namespace varo
