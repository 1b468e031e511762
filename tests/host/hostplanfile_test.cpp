// The host window's plan file: the save question before a changed plan is
// closed or replaced, saving to the file open or under a new name, and the
// title that names the file and marks a change.
#include "hostwindow.h"
#include "scriptedfilechooser.h"
#include "scriptedprompt.h"

#include "model/ctask.h"
#include "model/ctasks.h"
#include "shell/usercontrol1.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

using varo::Prompt;

namespace {

const QString SavedQuestion = QStringLiteral("进度计划已经修改,是否保存?");
const QString Saved = QStringLiteral("保存完毕！");
const QString ChangedWork = QStringLiteral("场地平整");

//! The work named \a name in \a window's plan.
varo::CTaskPtr workNamed(const HostWindow &window, const QString &name)
{
    for (const varo::CTaskPtr &task : *window.control().gTasks())
        if (task->Name == name)
            return task;
    return nullptr;
}

//! The action titled \a text in \a window's menus.
QAction *action(const HostWindow &window, const QString &text)
{
    for (QAction *a : window.findChildren<QAction *>())
        if (a->text() == text)
            return a;
    return nullptr;
}

//! Points the user's settings into \a folder, before a window reads them.
bool settingsIn(const QTemporaryDir &folder)
{
    return qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
}

class HostPlanFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(VARO_SAMPLE_PLAN), plan));
        QFile::setPermissions(plan, QFile::ReadOwner | QFile::WriteOwner);
        window.show();
        ASSERT_TRUE(window.openPlan(plan));
        ASSERT_FALSE(window.isWindowModified());
    }

    //! Gives a work a new duration and calculates the plan, as an edit does.
    void setDuration(float days)
    {
        const varo::CTaskPtr work = workNamed(window, ChangedWork);
        ASSERT_NE(work, nullptr);
        work->PlanTime = days;
        window.control().RecalcAndRefresh();
    }

    void changePlan() { setDuration(workNamed(window, ChangedWork)->PlanTime + 7); }

    //! The plan belongs to no file: "保存计划" asks for a name (cancelled here), and the plan file keeps its bytes.
    void expectSavingAsksForAName()
    {
        EXPECT_TRUE(window.planFile().isEmpty());
        EXPECT_TRUE(window.isWindowModified());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Varo[*]"));
        QFile file(plan);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const qsizetype asked = dialog->shown().size();
        action(window, QStringLiteral("保存计划(&S)"))->trigger();
        ASSERT_EQ(dialog->shown().size(), asked + 1);
        EXPECT_EQ(dialog->shown().back().mode, varo::FileChooser::Mode::Save);
        file.seek(0);
        EXPECT_EQ(file.readAll(), bytes);
    }

    //! The duration of the changed work in the plan file at \a path, read by a window of its own.
    float savedDuration(const QString &path)
    {
        HostWindow reader;
        EXPECT_TRUE(reader.openPlan(path));
        const varo::CTaskPtr work = workNamed(reader, ChangedWork);
        return work ? work->PlanTime : -1;
    }

    QTemporaryDir folder;
    const bool configured = settingsIn(folder);
    const QString plan = folder.filePath(QStringLiteral("plan.npl"));
    std::shared_ptr<varo::ScriptedFileChooser> dialog = std::make_shared<varo::ScriptedFileChooser>();
    HostWindow window {dialog};
};

} // namespace

TEST_F(HostPlanFile, TheTitleNamesTheFileAndMarksAChange)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("plan.npl[*] - Varo"));
    const float before = workNamed(window, ChangedWork)->PlanTime;
    changePlan();
    EXPECT_TRUE(window.isWindowModified());
    // Calculating a plan that did not change changes nothing.
    window.setWindowModified(false);
    window.control().RecalcAndRefresh();
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_EQ(savedDuration(plan), before);
}

// The save question comes through real close events; only Cancel, or a save
// that did not happen, keeps the window open.
TEST_F(HostPlanFile, ClosingAChangedPlanAsksToSave)
{
    const float before = workNamed(window, ChangedWork)->PlanTime;
    const struct
    {
        const char *name;
        Prompt::Answer answer;
        bool closed;
        float saved;
    } cases[] = {
        {"cancel", Prompt::AnswerCancel, false, before},
        {"no", Prompt::AnswerNo, true, before},
        {"yes", Prompt::AnswerYes, true, before + 7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        window.show();
        setDuration(before + 7);
        varo::ScriptedPrompt prompt;
        prompt.answerNext(c.answer);
        EXPECT_EQ(window.close(), c.closed);
        ASSERT_FALSE(prompt.shown().isEmpty());
        const auto &question = prompt.shown().front();
        EXPECT_EQ(question.text, SavedQuestion);
        EXPECT_EQ(question.title, QStringLiteral("提示"));
        EXPECT_EQ(question.buttons, Prompt::YesNoCancel);
        EXPECT_EQ(question.icon, Prompt::Question);
        EXPECT_EQ(prompt.texts().size(), c.answer == Prompt::AnswerYes ? 2 : 1);
        EXPECT_EQ(window.isVisible(), !c.closed);
        // Saving to the file open asks for no name.
        EXPECT_TRUE(dialog->shown().isEmpty());
        EXPECT_EQ(savedDuration(plan), c.saved);
        setDuration(before);
        window.setWindowModified(false);
    }
}

TEST_F(HostPlanFile, AnUnchangedPlanClosesWithoutAQuestion)
{
    EXPECT_TRUE(window.close());
}

TEST_F(HostPlanFile, SavingWritesTheFileOpenAndClearsTheMark)
{
    changePlan();
    const float changed = workNamed(window, ChangedWork)->PlanTime;
    varo::ScriptedPrompt prompt;
    action(window, QStringLiteral("保存计划(&S)"))->trigger();
    EXPECT_EQ(prompt.texts(), QStringList {Saved});
    EXPECT_TRUE(dialog->shown().isEmpty());
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_EQ(savedDuration(plan), changed);
}

TEST_F(HostPlanFile, SaveAsAsksForANameAndOpensTheNewFile)
{
    changePlan();
    const float changed = workNamed(window, ChangedWork)->PlanTime;
    const QString copy = folder.filePath(QStringLiteral("copy.npl"));
    varo::ScriptedPrompt prompt;
    action(window, QStringLiteral("另存为(&A)..."))->trigger();
    EXPECT_TRUE(window.isWindowModified()) << "a cancelled name saves nothing";
    dialog->answerNext(copy);
    action(window, QStringLiteral("另存为(&A)..."))->trigger();
    EXPECT_EQ(prompt.texts(), QStringList {Saved});
    ASSERT_EQ(dialog->shown().size(), 2);
    EXPECT_EQ(dialog->shown()[1].mode, varo::FileChooser::Mode::Save);
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_EQ(window.planFile(), copy);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("copy.npl[*] - Varo"));
    EXPECT_EQ(savedDuration(copy), changed);
    EXPECT_NE(savedDuration(plan), changed);
}

// The export writes the plan as it stands, and leaves the plan file and its changed mark alone.
TEST_F(HostPlanFile, ExportXmlWritesThePlanToTheFileChosen)
{
    changePlan();
    const QString exported = folder.filePath(QStringLiteral("plan.xml"));
    dialog->answerNext(exported);
    action(window, QStringLiteral("导出XML(&E)..."))->trigger();
    ASSERT_EQ(dialog->shown().size(), 1);
    EXPECT_EQ(dialog->shown()[0].mode, varo::FileChooser::Mode::Save);
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), window.control().SaveWorkInfoToXml(QString()));
    EXPECT_TRUE(window.isWindowModified());
    EXPECT_EQ(window.planFile(), plan);
}

// Opening an XML document replaces the plan by it; the plan then belongs to no file. A document of another kind
// (a Microsoft Project file) is refused naming the file, and changes nothing.
TEST_F(HostPlanFile, OpenXmlReplacesThePlanFromTheFileChosen)
{
    const float before = workNamed(window, ChangedWork)->PlanTime;
    const QString exported = folder.filePath(QStringLiteral("plan.xml"));
    window.control().SaveWorkInfoToXml(exported);
    const QString foreign = folder.filePath(QStringLiteral("project.xml"));
    {
        QFile file(foreign);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<Project xmlns=\"http://schemas.microsoft.com/project\"><Tasks><Task><UID>1</UID></Task></Tasks>"
                   "</Project>");
    }
    changePlan();
    const int32_t works = window.control().gTasks()->Count();
    varo::ScriptedPrompt prompt;
    prompt.answerNext(Prompt::AnswerNo);
    dialog->answerNext(foreign);
    action(window, QStringLiteral("打开XML(&L)..."))->trigger();
    ASSERT_EQ(prompt.texts().size(), 2);
    EXPECT_EQ(prompt.texts()[1], foreign + QStringLiteral("：\nXML 文档不是进度计划文档：根元素是 Project，不是 root。没有读入。"));
    EXPECT_NE(workNamed(window, ChangedWork)->PlanTime, before);
    EXPECT_EQ(window.control().gTasks()->Count(), works);
    EXPECT_EQ(window.planFile(), plan);

    prompt.answerNext(Prompt::AnswerNo);
    dialog->answerNext(exported);
    action(window, QStringLiteral("打开XML(&L)..."))->trigger();
    EXPECT_EQ(workNamed(window, ChangedWork)->PlanTime, before);
    EXPECT_EQ(dialog->shown()[1].mode, varo::FileChooser::Mode::Open);
    expectSavingAsksForAName();
}

// The import adds the document's works as new top-level works; a file that does not read is refused, naming it.
TEST_F(HostPlanFile, ImportXmlAddsTheWorksOfTheFileChosen)
{
    const int32_t before = window.control().gTasks()->Count();
    const QString document = folder.filePath(QStringLiteral("works.xml"));
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?>\n<root><tasks><task><id>1</id><name>外来</name><wbs>001</wbs>"
               "<plantime>3</plantime></task></tasks></root>\n");
    file.close();
    dialog->answerNext(document);
    action(window, QStringLiteral("从XML导入工作(&I)..."))->trigger();
    ASSERT_EQ(dialog->shown().size(), 1);
    EXPECT_EQ(dialog->shown()[0].mode, varo::FileChooser::Mode::Open);
    const varo::CTaskPtr imported = workNamed(window, QStringLiteral("外来"));
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->BLevel, 1);
    EXPECT_EQ(imported->PlanTime, 3);
    EXPECT_EQ(window.control().gTasks()->Count(), before + 1);
    EXPECT_TRUE(window.isWindowModified());

    const QString broken = folder.filePath(QStringLiteral("broken.xml"));
    ASSERT_TRUE(QFile::copy(document, broken));
    ASSERT_TRUE(QFile::resize(broken, 20));
    dialog->answerNext(broken);
    varo::ScriptedPrompt prompt;
    action(window, QStringLiteral("从XML导入工作(&I)..."))->trigger();
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].startsWith(broken + QStringLiteral("：\nXML 文档第 1 行"))) << prompt.texts()[0].toStdString();
    EXPECT_EQ(window.control().gTasks()->Count(), before + 1);
}

// "导入P3数据" opens the P3 dialog; the project of the folder chosen there joins the plan as new top-level works.
TEST_F(HostPlanFile, ImportP3AppendsTheProjectOfTheFolderChosen)
{
    const int32_t before = window.control().gTasks()->Count();
    const int32_t rows = window.control().Rows();
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("p3")));
    QFile file(folder.filePath(QStringLiteral("p3/site.xer")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("ERMHDR\t8.0\n%T\tPROJECT\n%F\tproj_id\tproj_short_name\n%R\t1\tSITE\n%T\tTASK\n"
                              "%F\ttask_id\tproj_id\ttask_code\ttask_name\ttarget_drtn_hr_cnt\tphys_complete_pct\n"
                              "%R\t1\t1\tA\t外来甲\t16\t0\n%R\t2\t1\tB\t外来乙\t8\t0\n"
                              "%T\tTASKPRED\n%F\ttask_id\tpred_task_id\tpred_type\tlag_hr_cnt\n%R\t2\t1\tPR_FS\t0\n%E\n")
                   .toUtf8());
    file.close();
    dialog->answerNext(folder.filePath(QStringLiteral("p3")));
    QTimer::singleShot(0, [] {
        QWidget *shown = QApplication::activeModalWidget();
        ASSERT_NE(shown, nullptr);
        for (const QString &button : {QStringLiteral("..."), QStringLiteral("导入"), QStringLiteral("退出")}) {
            for (QPushButton *b : shown->findChildren<QPushButton *>())
                if (b->text() == button)
                    b->click();
        }
    });
    action(window, QStringLiteral("导入P3数据(&3)..."))->trigger();
    ASSERT_EQ(dialog->shown().size(), 1);
    EXPECT_EQ(dialog->shown()[0].mode, varo::FileChooser::Mode::Folder);
    const varo::CTaskPtr first = workNamed(window, QStringLiteral("外来甲"));
    const varo::CTaskPtr second = workNamed(window, QStringLiteral("外来乙"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->BLevel, 1);
    EXPECT_EQ(first->PlanTime, 2);
    EXPECT_EQ(second->join, QString::number(first->Id) + QStringLiteral("FS0;"));
    EXPECT_EQ(window.control().gTasks()->Count(), before + 2);
    EXPECT_TRUE(window.isWindowModified());
    // The grid shows them once the control is back in the event loop.
    QApplication::processEvents();
    EXPECT_EQ(window.control().Rows(), rows + 2);
    expectSavingAsksForAName();
}

// "读取Project文件" replaces the plan once the control's timer has opened its dialog: the plan file opened before
// is no longer the plan's, so saving asks for a name and leaves that file alone.
TEST_F(HostPlanFile, AProjectFileReadIsSavedUnderANewName)
{
    const QString project = folder.filePath(QStringLiteral("site.xml"));
    QFile file(project);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<Project xmlns=\"http://schemas.microsoft.com/project\"><StartDate>2026-01-05T08:00:00"
                              "</StartDate><Tasks><Task><UID>1</UID><ID>7</ID><Name>外来</Name><WBS>1</WBS>"
                              "<OutlineLevel>1</OutlineLevel><Start>2026-01-05T08:00:00</Start>"
                              "<Duration>PT16H0M0S</Duration></Task></Tasks></Project>")
                   .toUtf8());
    file.close();
    varo::ScriptedPrompt prompt;
    bool started = false;
    std::function<void()> work = [&] {
        QWidget *shown = QApplication::activeModalWidget();
        if (!shown) {
            QTimer::singleShot(10, work);
            return;
        }
        shown->findChild<QLineEdit *>(QStringLiteral("txtChoiceFile"))->setText(project);
        shown->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        started = true;
    };
    QTimer::singleShot(0, work);
    action(window, QStringLiteral("读取Project文件(&J)..."))->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return started && !QApplication::activeModalWidget(); }, 10000));
    EXPECT_EQ(prompt.texts(), QStringList {QStringLiteral("成功导入了project文件！")});
    ASSERT_NE(workNamed(window, QStringLiteral("外来")), nullptr);
    expectSavingAsksForAName();
}

// A plan never saved asks for a name; cancelling that keeps the window open.
TEST_F(HostPlanFile, ANewPlanIsSavedUnderANameTheUserGives)
{
    HostWindow fresh {dialog};
    fresh.show();
    EXPECT_EQ(fresh.windowTitle(), QStringLiteral("Varo[*]"));
    fresh.setWindowModified(true);
    varo::ScriptedPrompt prompt;
    prompt.answerNext(Prompt::AnswerYes);
    EXPECT_FALSE(fresh.close());
    EXPECT_EQ(prompt.texts(), QStringList {SavedQuestion});
    ASSERT_EQ(dialog->shown().size(), 1);
    EXPECT_TRUE(fresh.isVisible());
}

// Opening another plan asks first; Cancel keeps the plan and shows no file dialog.
TEST_F(HostPlanFile, OpeningAnotherPlanAsksToSaveFirst)
{
    changePlan();
    const QString other = folder.filePath(QStringLiteral("other.npl"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VARO_SAMPLE_PLAN), other));
    for (const QString &entry : {QStringLiteral("打开计划(&O)..."), QStringLiteral("读入计划(&R)...")}) {
        SCOPED_TRACE(entry.toStdString());
        varo::ScriptedPrompt prompt;
        prompt.answerNext(Prompt::AnswerCancel);
        action(window, entry)->trigger();
        EXPECT_EQ(prompt.texts(), QStringList {SavedQuestion});
        EXPECT_TRUE(dialog->shown().isEmpty());
        EXPECT_EQ(window.planFile(), plan);
    }
    varo::ScriptedPrompt prompt;
    prompt.answerNext(Prompt::AnswerNo);
    dialog->answerNext(other);
    action(window, QStringLiteral("读入计划(&R)..."))->trigger();
    EXPECT_EQ(prompt.texts(), QStringList {SavedQuestion});
    EXPECT_EQ(window.planFile(), other);
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("other.npl[*] - Varo"));
}
