#include "controlfixture.h"
#include "filesizelimit.h"
#include "scriptedfilechooser.h"
#include "qstringprinter.h"
#include "scriptedprompt.h"

#include "db/database.h"
#include "db/recordset.h"
#include "hdtedit/taskmenu.h"
#include "model/ctask.h"
#include "model/ctasks.h"
#include "shell/controlcommands.h"
#include "state/controlstate.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace varo {
namespace {

//! The plan files and XML plan documents a member is given.
struct Files
{
    QString plan;
    QString xml;
    //! A file nobody had: what a member writes goes there.
    QString written;
    //! The folder of a P3 project's XER file, which the P3 import dialog lists first.
    QString p3;
};

// A public member a host calls, or an entry of the control's popup menu.
struct MemberCase
{
    const char *name;
    std::function<void(UserControl1 &, ScriptedFileChooser &, const Files &)> call;
    //! Reads a plan file or an XML plan document: it is given the file a read refuses too.
    bool reads;
};

QString textOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

/*!
 * Runs \a open, which opens a modal dialog, and has \a drive work the
 * dialog once it shows; the dialog is closed afterwards.
 */
void withDialog(const std::function<void()> &open, const std::function<void(QDialog &)> &drive)
{
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            watch.stop();
            drive(*dialog);
            dialog->reject();
        }
    });
    watch.start(5);
    open();
}

//! Clicks the button of \a dialog captioned \a caption.
void click(QDialog &dialog, const QString &caption)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->text() == caption) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
}

//! The P3 import of the first project its dialog lists, from the user's home folder \a home.
void importP3(UserControl1 &control, const QString &home)
{
    const QByteArray before = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home));
    withDialog([&] { control.readP3(); }, [](QDialog &dialog) { click(dialog, QStringLiteral("导入")); });
    qputenv("HOME", before);
}

//! Chooses the entry \a entry of the control's popup menu, as a click on it does.
void choosePopupEntry(UserControl1 &control, TaskMenu::Entry entry)
{
    const auto *menu = control.findChild<QMenu *>(QStringLiteral("popmenu"));
    ASSERT_TRUE(menu);
    for (QAction *action : menu->actions()) {
        if (action->text() == TaskMenu::caption(entry)) {
            action->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no popup entry " << TaskMenu::caption(entry).toStdString();
}

const MemberCase memberCases[] = {
    {"OpenFile", [](UserControl1 &c, ScriptedFileChooser &, const Files &f) { QString p = f.plan; c.OpenFile(p); },
     true},
    {"ReadNPL",
     [](UserControl1 &c, ScriptedFileChooser &d, const Files &f) {
         d.answerNext(f.plan);
         c.ReadNPL();
     },
     true},
    {"popup 读入", [](UserControl1 &c, ScriptedFileChooser &d, const Files &f) {
         d.answerNext(f.plan);
         choosePopupEntry(c, TaskMenu::mnuReadnpl);
     },
     true},
    {"popup 导入子项目",
     [](UserControl1 &c, ScriptedFileChooser &d, const Files &f) {
         c.state().CurrentTask = c.gTasks()->Item(1);
         d.answerNext(f.plan);
         choosePopupEntry(c, TaskMenu::mnuImportNet);
     },
     true},
    {"ImportXML", [](UserControl1 &c, ScriptedFileChooser &, const Files &f) { c.ImportXML(textOf(f.xml)); }, true},
    {"ImportXMLFile", [](UserControl1 &c, ScriptedFileChooser &, const Files &f) { c.ImportXMLFile(f.xml); }, true},
    {"ShowWorkInfoFromXml",
     [](UserControl1 &c, ScriptedFileChooser &, const Files &f) { c.ShowWorkInfoFromXml(textOf(f.xml), {}, {}); },
     true},
    {"ShowWorkInfoFromXmlFile",
     [](UserControl1 &c, ScriptedFileChooser &, const Files &f) { c.ShowWorkInfoFromXmlFile(f.xml, {}, {}); }, true},
    {"readP3", [](UserControl1 &c, ScriptedFileChooser &, const Files &f) { importP3(c, f.p3); }, false},
    {"SaveToNPL",
     [](UserControl1 &c, ScriptedFileChooser &d, const Files &f) {
         d.answerNext(f.written);
         c.SaveToNPL();
     },
     false},
    {"SavePlanFile", [](UserControl1 &c, ScriptedFileChooser &, const Files &f) { c.SavePlanFile(f.written); },
     false},
    {"SaveWorkInfoToXml",
     [](UserControl1 &c, ScriptedFileChooser &, const Files &f) { c.SaveWorkInfoToXml(f.written); }, false},
    {"SaveMetaFile_hdt", [](UserControl1 &c, ScriptedFileChooser &, const Files &f) { c.SaveMetaFile_hdt(f.written); },
     false},
    {"SaveProjectInfo", [](UserControl1 &c, ScriptedFileChooser &, const Files &) { c.SaveProjectInfo(); }, false},
    {"key", [](UserControl1 &c, ScriptedFileChooser &, const Files &) { c.key(); }, false},
};

/*
 * A control holding the sample plan, with the files its members are given:
 * the sample plan and its XML plan document, and each with a work of
 * 2,900,000 days that runs past the last date, which a read refuses.
 */
class PublicMembers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString p3 = dir.filePath(QStringLiteral("p3"));
        sound = {dir.filePath(QStringLiteral("sound.npl")), dir.filePath(QStringLiteral("sound.xml")), {}, p3};
        refused = {dir.filePath(QStringLiteral("refused.npl")), dir.filePath(QStringLiteral("refused.xml")), {}, p3};
        ASSERT_TRUE(QDir().mkpath(p3));
        QFile xer(p3 + QStringLiteral("/p.xer"));
        ASSERT_TRUE(xer.open(QIODevice::WriteOnly));
        xer.write(QStringLiteral("ERMHDR|8.0\n%T|PROJECT\n%F|proj_id|proj_short_name\n%R|1|P1\n%T|TASK\n"
                                 "%F|task_id|proj_id|task_code|task_name|target_drtn_hr_cnt|phys_complete_pct\n"
                                 "%R|1|1|A|甲|8|0\n%R|2|1|B|乙|8|0\n%E\n")
                      .replace(u'|', u'\t')
                      .toUtf8());
        xer.close();
        ASSERT_TRUE(QFile::copy(QStringLiteral(VARO_SAMPLE_PLAN), sound.plan));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VARO_SAMPLE_PLAN), refused.plan));
        QFile::setPermissions(sound.plan, QFile::ReadOwner | QFile::WriteOwner);
        QFile::setPermissions(refused.plan, QFile::ReadOwner | QFile::WriteOwner);
        QString opened = sound.plan;
        ASSERT_TRUE(control->OpenFile(opened));
        control->SaveWorkInfoToXml(sound.xml);
        int32_t leaf = 0;
        for (const CTaskPtr &work : *control->gTasks()) {
            if (work->childTasks->Count() == 0) {
                leaf = work->Id;
                break;
            }
        }
        Database::open(refused.plan).execute(QStringLiteral("UPDATE 工作表 SET PlanTime = 2900000 WHERE ID = ?"), {leaf});
        QString xml = textOf(sound.xml);
        const QString before = QStringLiteral("<id>%1</id>").arg(leaf);
        ASSERT_TRUE(xml.contains(before));
        QFile out(refused.xml);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The first duration after the work's id is its own.
        const qsizetype at = xml.indexOf(QStringLiteral("<plantime>"), xml.indexOf(before));
        ASSERT_GT(at, 0);
        xml.replace(at, xml.indexOf(u'<', at + 10) - at, QStringLiteral("<plantime>2900000"));
        out.write(xml.toUtf8());
        out.close();
        // What the sample plan's opening said is no concern here.
        prompt.texts();
    }

    //! The works as the plan and its works table hold them: id, code, name, duration and times.
    QStringList plan() const
    {
        QStringList out;
        for (const CTaskPtr &work : *control->gTasks())
            out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(work->Id)
                       .arg(work->WBS, work->Name)
                       .arg(work->PlanTime)
                       .arg(work->TES)
                       .arg(work->TEF);
        Recordset rows = control->state().liveDatabase().openRecordset(
            QStringLiteral("SELECT ID, WBS, Name, PlanTime, TES, TEF FROM 工作表 ORDER BY rowid"));
        while (rows.next())
            out << QStringLiteral("row %1 %2 %3 %4 %5 %6")
                       .arg(rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString(),
                            rows.value(3).toString(), rows.value(4).toString(), rows.value(5).toString());
        return out;
    }

    //! Runs \a c with \a files, the temporary folder full or not: nothing leaves the member,
    //! which fails with one message, saying \a says if given, changing nothing.
    void expectToldAndKept(const MemberCase &c, const Files &files, bool full, const QString &says = {})
    {
        SCOPED_TRACE(c.name);
        const QStringList before = plan();
        const qsizetype seen = prompt.shown().size();
        Files given = files;
        given.written = dir.filePath(QStringLiteral("written %1").arg(++m_written));
        try {
            if (full) {
                const FileSizeLimit limit(0);
                c.call(*control, *chooser, given);
            } else {
                c.call(*control, *chooser, given);
            }
        } catch (const std::exception &error) {
            ADD_FAILURE() << "raised to the host: " << error.what();
        }
        QCoreApplication::processEvents();
        const QStringList shown = prompt.texts().mid(seen);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_NE(shown[0], QStringLiteral("保存完毕！"));
        EXPECT_TRUE(shown[0].contains(says)) << shown[0].toStdString();
        EXPECT_EQ(plan(), before);
    }

    QTemporaryDir dir;
    Files sound;
    Files refused;
    std::shared_ptr<ScriptedFileChooser> chooser = std::make_shared<ScriptedFileChooser>();
    ScriptedPrompt prompt;
    std::unique_ptr<UserControl1> control = placedControl(1000, 600, chooser);

private:
    int m_written = 0;
};

// With the temporary folder full, every member that writes the working
// database or a file fails with one message and leaves the plan as it was;
// none lets the failure out to the host, nor a handler of its popup menu
// or its dialogs into the event loop. No message names the working
// database, which the user does not know.
TEST_F(PublicMembers, AFullTemporaryFolderIsToldAndChangesNothing)
{
    for (const MemberCase &c : memberCases) {
        expectToldAndKept(c, sound, true);
        EXPECT_FALSE(prompt.texts().join(u'\n').contains(QFileInfo(control->state().WorkingDatabasePath()).fileName()))
            << c.name;
    }
}

// A file a read refuses (a work that runs past the last date) is refused
// by every member that reads one with the plan file read's message, the plan
// as it was.
TEST_F(PublicMembers, AFileTheReadRefusesIsToldAndChangesNothing)
{
    for (const MemberCase &c : memberCases) {
        if (c.reads)
            expectToldAndKept(c, refused, false, QStringLiteral("进度计划不能计算：工作的时间超出了日期范围（溢出）。"));
    }
}

// An entry of the popup menu is an event handler: what its command raises
// (the import onto a current work the plan does not hold) is told, and goes
// no further.
TEST_F(PublicMembers, APopupEntryTellsWhatItsCommandRaises)
{
    control->state().CurrentTask = CTask::create();
    chooser->answerNext(sound.plan);
    const QStringList before = plan();
    const qsizetype seen = prompt.shown().size();

    EXPECT_NO_THROW(choosePopupEntry(*control, TaskMenu::mnuImportNet));

    EXPECT_EQ(prompt.texts().mid(seen).size(), 1);
    EXPECT_EQ(plan(), before);
}

// A slot of the host is the host's code, even while the control tells it of
// an import (PlanImported) or of its own popup entry chosen (MenuClick): a
// member it calls then tells its own failure and returns, and the slot and
// what the control was doing go on.
TEST_F(PublicMembers, AMemberTheHostsSlotCallsTellsItsOwnFailure)
{
    int wentOn = 0;
    const auto slot = [&] {
        control->SetWeeklyRest(15, true);
        ++wentOn;
    };
    QObject::connect(control.get(), &UserControl1::PlanImported, slot);
    QObject::connect(control.get(), &UserControl1::MenuClick, slot);
    const qsizetype seen = prompt.shown().size();

    EXPECT_TRUE(control->ShowWorkInfoFromXmlFile(sound.xml, {}, {}));
    control->setAllowPopMenu(true);
    control->SetExtMnu(1);
    control->commands().popupOnGrid(QPoint());
    auto *menu = control->findChild<QMenu *>(QStringLiteral("popmenu"));
    ASSERT_TRUE(menu);
    for (QAction *action : menu->actions())
        if (action->text() == QStringLiteral("菜单0"))
            action->trigger();
    menu->close();

    EXPECT_EQ(wentOn, 2);
    EXPECT_EQ(prompt.texts().mid(seen), QStringList(2, QStringLiteral("运行时错误 9：下标越界")));
}

} // namespace
} // namespace varo
