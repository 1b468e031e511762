/*
 * Lists the P3 projects of a folder and imports the selected one into the plan. ListP3Projects()
 * fills m_projects and the rows of lv in the same order, and import() uses the selected row as an
 * index into m_projects, so both must change together. The constructor lists the folder given; the
 * three buttons then share Command1_Click(), which picks the action by index. An import leaves the
 * dialog open, and imported keeps the fact that one succeeded.
 */
#include "frmopenp3.h"

#include "interchange/p3import.h"
#include "p3/p3folder.h"
#include "ui/eventguard.h"
#include "ui/twips.h"

#include "base/filechooser.h"
#include "base/prompt.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

namespace varo {

using dialogs::pixelsX;
using dialogs::twipsRect;

namespace {

constexpr int formWidth = 5715;
constexpr int formHeight = 4245;
constexpr int progressHeight = 255;
//! P3's own default login name; the password is the user's to type.
const QString defaultUser = QStringLiteral("lupa");

/*!
 * The entries' names of the projects \a listed: each one's short name, with
 * its proj_id when another project of its file has that short name too.
 */
QStringList entryNames(const std::vector<P3ProjectFile> &listed)
{
    // The line break keeps path and code apart, and case folding makes "Abc" and "ABC" one name.
    // With the path in the key, equal names in different files don't count as duplicates.
    const auto key = [](const P3ProjectFile &project) -> QString {
        return project.path + u'\n' + project.code.toCaseFolded();
    };
    // Counting needs a pass of its own, since the first of two namesakes must show its proj_id
    // too. Codes A, a and B in one file count 2, 2 and 1: the first two get the id, B stays bare.
    QHash<QString, int> counts;
    for (const P3ProjectFile &project : listed)
        ++counts[key(project)];
    QStringList names;
    for (const P3ProjectFile &project : listed)
        names << (project.id.isEmpty() || counts.value(key(project)) < 2
                      ? project.code
                      : QStringLiteral("%1（proj_id %2）").arg(project.code, project.id));
    return names;
}

//! Restores the pointer however the import ends.
struct WaitCursor
{
    // Qt stacks override cursors, so this call needs exactly one restore in the destructor; a copy
    // of the object would restore twice.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

frmOpenP3::frmOpenP3(PlanDocument &state, InteractionState &interaction, FileChooser &folders, bool ShowXH,
                     const QString &folder, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
    , Label1(new QLabel(QStringLiteral("当前路径："), this))
    , laPath(new QLabel(folder, this))
    , lv(new QTreeWidget(this))
    , Label2(new QLabel(QStringLiteral("登录名"), this))
    , txtUser(new QLineEdit(defaultUser, this))
    , Label3(new QLabel(QStringLiteral("密码"), this))
    , txtPass(new QLineEdit(this))
    , Command1 {new QPushButton(QStringLiteral("..."), this), new QPushButton(QStringLiteral("导入"), this),
                new QPushButton(QStringLiteral("退出"), this)}
    , pb1(new QProgressBar(this))
    , m_state(state)
    , m_interaction(interaction)
    , m_folders(folders)
    , m_showXH(ShowXH)
{
    setWindowTitle(QStringLiteral("导入P3数据："));
    setFixedSize(twipsRect(0, 0, formWidth, formHeight).size());
    Label1->setGeometry(twipsRect(120, 180, 960, 255));
    laPath->setGeometry(twipsRect(1080, 120, 4020, 315));
    laPath->setFrameStyle(QFrame::Box | QFrame::Plain);
    lv->setGeometry(twipsRect(120, 570, 5460, 2070));
    lv->setHeaderLabels({QStringLiteral("项目名称"), QStringLiteral("创建日期")});
    lv->setColumnWidth(0, pixelsX(1500));
    lv->setColumnWidth(1, pixelsX(3000));
    lv->setRootIsDecorated(false);
    Label2->setGeometry(twipsRect(120, 2820, 720, 255));
    txtUser->setGeometry(twipsRect(840, 2760, 1560, 315));
    Label3->setGeometry(twipsRect(2640, 2820, 480, 255));
    txtPass->setGeometry(twipsRect(3120, 2760, 1560, 315));
    txtPass->setEchoMode(QLineEdit::Password);
    const std::array<QRect, 3> places {twipsRect(5160, 120, 420, 315), twipsRect(2880, 3240, 1260, 375),
                                       twipsRect(4320, 3240, 1260, 375)};
    for (int i = 0; i < int(Command1.size()); ++i) {
        Command1[size_t(i)]->setGeometry(places[size_t(i)]);
        Command1[size_t(i)]->setAutoDefault(false);
        connect(Command1[size_t(i)], &QPushButton::clicked, this,
                [this, i] { RunGuarded([this, i] { Command1_Click(i); }); });
    }
    // The bar's top is 4245 - 255 = 3990 twips, which sets it along the bottom edge of the form.
    pb1->setGeometry(twipsRect(0, formHeight - progressHeight, formWidth, progressHeight));
    pb1->setTextVisible(false);
    pb1->hide();
    // A copy, because ListP3Projects() may append a slash to its argument and folder is const.
    QString listed = folder;
    ListP3Projects(listed);
}

void frmOpenP3::ListP3Projects(QString &path)
{
    // Done in place so the caller can show the completed path: "D:/p3" becomes "D:/p3/".
    if (!path.endsWith(u'/'))
        path += u'/';
    lv->clear();
    QStringList unread;
    m_projects = ListP3ProjectFiles(path, unread);
    const QStringList names = entryNames(m_projects);
    for (size_t i = 0; i < m_projects.size(); ++i)
        new QTreeWidgetItem(lv, {names[qsizetype(i)], m_projects[i].date.toString(QStringLiteral("yyyy-MM-dd"))});
    if (lv->topLevelItemCount() > 0)
        lv->setCurrentItem(lv->topLevelItem(0));
    // A file left out of the list for what the user can mend is named, not passed over in silence.
    if (!unread.isEmpty())
        Prompt::current().message(QStringLiteral("以下P3文件不能读入：\n") + unread.join(u'\n'), Prompt::Warning);
}

void frmOpenP3::Command1_Click(int Index)
{
    switch (Index) {
    case 0: {
        m_folders.DialogTitle = QStringLiteral("请选择P3项目文件夹:");
        m_folders.FileName = laPath->text();
        m_folders.CancelError = false;
        m_folders.ShowFolder();
        QString path = m_folders.FileName;
        // A result of fewer than two characters counts as no folder: list and label stay as they
        // are.
        if (path.size() < 2)
            return;
        ListP3Projects(path);
        laPath->setText(path);
        return;
    }
    case 1: import(); return;
    case 2: reject(); return;
    }
}

void frmOpenP3::import()
{
    // Past this check the row is a real one; without a current item the index below would be -1.
    if (lv->topLevelItemCount() == 0 || !lv->currentItem()) {
        Prompt::current().message(QStringLiteral("当前目录下没有找到P3工程！"), Prompt::Critical);
        return;
    }
    WaitCursor wait;
    pb1->setValue(0);
    pb1->show();
    // The project of the entry picked: two exports of one project may lie in the folder, two projects of one
    // short name in one file.
    const P3ProjectFile &picked = m_projects[size_t(lv->indexOfTopLevelItem(lv->currentItem()))];
    // picked refers into m_projects, so the list must not be refilled until this call returns.
    if (ImportP3Project(m_state, m_interaction, picked, m_showXH,
                        [this](int value, int maximum) {
                            // The maximum goes first because QProgressBar ignores a value above
                            // its range: 150 of 200 would be lost while the maximum is still 100.
                            pb1->setMaximum(maximum);
                            pb1->setValue(value);
                        }))
        imported = true;
    pb1->hide();
}

} // namespace varo
