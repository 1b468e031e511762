#include "dialogs/dialogopeners.h"
#include "dialogs/frmopenp3.h"
#include "dialogtest.h"
#include "scriptedfilechooser.h"
#include "unreadablefile.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace varo {
namespace {

class OpenP3Dialog : public DialogTest
{
protected:
    OpenP3Dialog()
    {
        build({{10, 0}});
        save();
    }

    //! An XER file of the project \a code, of two activities named \a first and \a second, as \a name in \a folder.
    static void writeProject(const QTemporaryDir &folder, const QString &code, const QString &name = QString(),
                             const QString &first = u"甲"_qs, const QString &second = u"乙"_qs)
    {
        QFile file(folder.filePath(name.isEmpty() ? code + u".xer"_qs : name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((u"ERMHDR\t8.0\n%T\tPROJECT\n%F\tproj_id\tproj_short_name\n%R\t1\t"_qs + code +
                    u"\n%T\tTASK\n%F\ttask_id\tproj_id\ttask_code\ttask_name\ttarget_drtn_hr_cnt\tphys_complete_pct\n"
                    u"%R\t1\t1\tA\t"_qs + first + u"\t8\t0\n%R\t2\t1\tB\t"_qs + second + u"\t8\t0\n%E\n"_qs)
                       .toUtf8());
    }

    static QStringList entries(const frmOpenP3 &dialog)
    {
        QStringList out;
        for (int i = 0; i < dialog.lv->topLevelItemCount(); ++i)
            out << dialog.lv->topLevelItem(i)->text(0);
        return out;
    }

    ScriptedFileChooser folders;
};

// The dialog lists its first folder as given; a chosen folder is listed and shown with its trailing "/", a cancelled choice changes nothing.
TEST_F(OpenP3Dialog, ListsTheFolderChosen)
{
    QTemporaryDir first;
    QTemporaryDir second;
    writeProject(first, u"P1"_qs);
    writeProject(second, u"P2"_qs);
    frmOpenP3 dialog(state, state, folders, false, first.path());
    EXPECT_EQ(dialog.windowTitle(), u"导入P3数据："_qs);
    EXPECT_EQ(dialog.laPath->text(), first.path());
    EXPECT_EQ(entries(dialog), QStringList {u"P1"_qs});
    EXPECT_EQ(dialog.lv->currentItem(), dialog.lv->topLevelItem(0));
    EXPECT_EQ(dialog.lv->topLevelItem(0)->text(1), QDate::currentDate().toString(Qt::ISODate));

    dialog.Command1_Click(0);
    ASSERT_EQ(folders.shown().size(), 1);
    EXPECT_EQ(folders.shown()[0].mode, FileChooser::Mode::Folder);
    EXPECT_EQ(folders.shown()[0].title, u"请选择P3项目文件夹:"_qs);
    EXPECT_EQ(dialog.laPath->text(), first.path());
    EXPECT_EQ(entries(dialog), QStringList {u"P1"_qs});

    folders.answerNext(second.path());
    dialog.Command1_Click(0);
    EXPECT_EQ(dialog.laPath->text(), second.path() + u'/');
    EXPECT_EQ(entries(dialog), QStringList {u"P2"_qs});
}

// "导入" appends the selected project and leaves the dialog open for another import; no password is prefilled.
TEST_F(OpenP3Dialog, ImportsTheSelectedProject)
{
    QTemporaryDir folder;
    writeProject(folder, u"P1"_qs);
    withDialog<frmOpenP3>([&] { ShowOpenP3Dialog(state, state, folders, false, folder.path(), nullptr); },
                          [&](frmOpenP3 &d) {
                              EXPECT_EQ(d.txtPass->text(), QString());
                              EXPECT_EQ(d.txtPass->echoMode(), QLineEdit::Password);
                              QTest::mouseClick(d.Command1[1], Qt::LeftButton);
                              EXPECT_TRUE(d.isVisible());
                              EXPECT_FALSE(d.pb1->isVisible());
                              EXPECT_EQ(d.pb1->maximum(), 3);
                              QTest::mouseClick(d.Command1[2], Qt::LeftButton);
                          });
    EXPECT_EQ(outline(), QStringList({u"10 001 1"_qs, u"20 002 1"_qs, u"30 003 1"_qs}));
    EXPECT_EQ(at(20)->Name, u"甲"_qs);
}

// Two exports of one project in a folder are listed alike: the file of the entry picked is the one read.
TEST_F(OpenP3Dialog, ImportsTheFileOfTheEntryPicked)
{
    QTemporaryDir folder;
    writeProject(folder, u"SITE"_qs, u"a.xer"_qs);
    writeProject(folder, u"SITE"_qs, u"b.xer"_qs, u"丙"_qs, u"丁"_qs);
    frmOpenP3 dialog(state, state, folders, false, folder.path());
    ASSERT_EQ(entries(dialog), QStringList({u"SITE"_qs, u"SITE"_qs}));
    dialog.lv->setCurrentItem(dialog.lv->topLevelItem(1));
    dialog.Command1_Click(1);
    EXPECT_EQ(outline(), QStringList({u"10 001 1"_qs, u"20 002 1"_qs, u"30 003 1"_qs}));
    EXPECT_EQ(at(20)->Name, u"丙"_qs);
    EXPECT_EQ(at(30)->Name, u"丁"_qs);
}

// One file holding two projects of one short name: each entry names its project, and the one picked is imported.
TEST_F(OpenP3Dialog, TellsApartTwoProjectsOfOneShortName)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(u"two.xer"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(u"ERMHDR\t8.0\n%T\tPROJECT\n%F\tproj_id\tproj_short_name\n%R\t7\tSITE\n%R\t9\tsite\n"
               u"%T\tTASK\n%F\ttask_id\tproj_id\ttask_code\ttask_name\ttarget_drtn_hr_cnt\tphys_complete_pct\n"
               u"%R\t1\t7\tA\t甲\t8\t0\n%R\t2\t9\tB\t乙\t16\t0\n%E\n"_qs.toUtf8());
    file.close();
    writeProject(folder, u"SOLO"_qs);
    frmOpenP3 dialog(state, state, folders, false, folder.path());
    ASSERT_EQ(entries(dialog), QStringList({u"SOLO"_qs, u"SITE（proj_id 7）"_qs, u"site（proj_id 9）"_qs}));
    for (const auto &[entry, name] : {std::pair {2, u"乙"_qs}, std::pair {1, u"甲"_qs}}) {
        dialog.lv->setCurrentItem(dialog.lv->topLevelItem(entry));
        dialog.Command1_Click(1);
        ASSERT_EQ(state.Tasks->Count(), entry == 2 ? 2 : 3);
        EXPECT_EQ(state.Tasks->Item(state.Tasks->Count())->Name, name);
    }
}

TEST_F(OpenP3Dialog, AnEmptyListImportsNothing)
{
    QTemporaryDir folder;
    frmOpenP3 dialog(state, state, folders, false, folder.path());
    const QStringList before = picture();
    dialog.Command1_Click(1);
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, u"当前目录下没有找到P3工程！"_qs);
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::Critical);
    EXPECT_EQ(picture(), before);
}

// A folder whose only XER file cannot be read names it when listed; importing then finds no project.
TEST_F(OpenP3Dialog, AFileThatCannotBeReadIsNamedWhenListed)
{
    QTemporaryDir folder;
    writeProject(folder, u"P1"_qs);
    const QString path = folder.filePath(u"P1.xer"_qs);
    const UnreadableFile unreadable(path);
    frmOpenP3 dialog(state, state, folders, false, folder.path());
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, u"以下P3文件不能读入：\n没有读写 "_qs + path + u" 的权限"_qs);
    EXPECT_EQ(entries(dialog), QStringList());
}

} // namespace
} // namespace varo
