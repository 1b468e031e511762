// The sample plan's bar chart and network written as placeable metafiles
// through their "输出WMF" entries: what our player and libwmf read of the
// files, the page model as it was before, and failed or declined exports
// that leave what was there.
#include "printsetmembers.h"
#include "qstringprinter.h"
#include "readonlyfolder.h"
#include "scriptedfilechooser.h"
#include "scriptedprompt.h"

#include "device/printset.h"
#include "hdtdraw/hdttable.h"
#include "device/recordingsurface.h"
#include "device/wmfplayer.h"
#include "model/cproject.h"
#include "netwindow/frmdwlt.h"
#include "shell/controlcommands.h"
#include "shell/taskgridwidget.h"
#include "shell/usercontrol1.h"
#include "state/controlstate.h"
#include "views/chdt.h"
#include "wmf/placeableheader.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <optional>

namespace varo {

namespace {

QAction *entry(const QList<QMenu *> &menus, const QString &caption)
{
    for (const QMenu *menu : menus)
        for (QAction *action : menu->actions())
            if (action->text() == caption)
                return action;
    return nullptr;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

//! The file replayed by our player onto a log of drawing calls.
gfx::RecordingSurface replayed(const QString &path)
{
    gfx::RecordingSurface replay;
    EXPECT_TRUE(wmf::WmfPlayer::play(bytesOf(path), replay)) << path.toStdString();
    return replay;
}

//! libwmf's wmf2svg turns the file into a picture with at least \a shapes shapes.
void expectReadByLibwmf(const QString &path, int shapes)
{
    const QString tool = QStandardPaths::findExecutable(u"wmf2svg"_qs);
    if (tool.isEmpty())
        GTEST_FAIL() << "wmf2svg (Debian package libwmf-bin) is not installed";
    const QString svgPath = path + u".svg"_qs;
    QProcess run;
    run.start(tool, {u"-o"_qs, svgPath, path});
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const QByteArray svg = bytesOf(svgPath);
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_GE(svg.count("<rect") + svg.count("<polygon") + svg.count("<ellipse") + svg.count("<path"), shapes);
}

class SampleMetafile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        control->resize(1000, 600);
        QString sample = QStringLiteral(VARO_SAMPLE_PLAN);
        ASSERT_TRUE(control->OpenFile(sample));
        control->setAllowPopMenu(true);
    }

    PrintSet &print() const { return *control->state().printSet; }

    //! The task popup's "输出WMF", as the popup shows it.
    QAction *wmfEntry()
    {
        control->commands().popupOnGrid(QPoint(0, 0));
        QMenu *menu = control->findChild<QMenu *>(u"popmenu"_qs);
        if (!menu)
            return nullptr;
        menu->close();
        return entry({menu}, u"输出WMF"_qs);
    }

    //! The page model before an export of the bar chart, which stores the grid's printed columns first.
    PrintSetMembers beforeExport()
    {
        StoreGridColumns(*control->gHDT(), control->grid());
        return printSetMembers(print());
    }

    //! "输出WMF" of the bar chart into \a path; the changes it left in the page model.
    QStringList exportBarChart(const QString &path)
    {
        const PrintSetMembers before = beforeExport();
        QAction *wmf = wmfEntry();
        if (!wmf)
            return {u"no entry"_qs};
        files->answerNext(path);
        wmf->trigger();
        return changedMembers(before, printSetMembers(print()));
    }

    ScriptedPrompt prompt;
    std::shared_ptr<ScriptedFileChooser> files = std::make_shared<ScriptedFileChooser>();
    std::unique_ptr<UserControl1> control = std::make_unique<UserControl1>(nullptr, files);
    QTemporaryDir folder;
};

} // namespace

TEST_F(SampleMetafile, TheBarChartIsAPlaceableMetafileBothReadersRead)
{
    QAction *wmf = wmfEntry();
    ASSERT_NE(wmf, nullptr);
    ASSERT_TRUE(wmf->isEnabled());
    const QString path = folder.filePath(u"bar-chart"_qs);
    const PrintSetMembers before = beforeExport();
    files->answerNext(path);
    wmf->trigger();
    EXPECT_EQ(prompt.texts(), QStringList{u"保存完毕！"_qs});
    EXPECT_EQ(changedMembers(before, printSetMembers(print())), QStringList());
    ASSERT_EQ(files->shown().size(), 1);
    EXPECT_EQ(files->shown()[0].title, u"保存图形"_qs);
    EXPECT_EQ(files->shown()[0].filter, u"*.wmf|*.wmf"_qs);

    const std::optional<wmf::PlaceableHeader> header = wmf::PlaceableHeader::read(bytesOf(path));
    ASSERT_TRUE(header) << "written as typed, without an extension";
    const gfx::RecordingSurface replay = replayed(path);
    QStringList texts;
    for (const auto &call : replay.calls(u"text"_qs))
        texts << call.text;
    EXPECT_TRUE(texts.contains(u"关键工作"_qs));
    EXPECT_TRUE(texts.contains(control->grid().TextMatrix(0, 2))) << "the table's heading";
    int criticalBars = 0;
    for (const auto &call : replay.calls(u"rectangle"_qs)) {
        criticalBars += call.brush.color == gfx::Color(print().WGJC) ? 1 : 0;
        EXPECT_LE(call.args[2], header->right);
        EXPECT_LE(call.args[3], header->bottom);
    }
    EXPECT_GT(criticalBars, 5);
    expectReadByLibwmf(path, 50);
}

TEST_F(SampleMetafile, TheNetworkWindowWritesItsNetworkTheSameWay)
{
    const QString path = folder.filePath(u"network.wmf"_qs);
    QStringList changed{u"not exported"_qs};
    QTimer::singleShot(0, [&] {
        auto *window = qobject_cast<frmDWLT *>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        QAction *wmf = entry(window->findChildren<QMenu *>(), u"输出WMF"_qs);
        if (wmf) {
            const PrintSetMembers before = printSetMembers(print());
            files->answerNext(path);
            wmf->trigger();
            changed = changedMembers(before, printSetMembers(print()));
        }
        window->close();
    });
    control->ShowDWLT();
    EXPECT_EQ(prompt.texts(), QStringList{u"保存完毕！"_qs});
    EXPECT_EQ(changed, QStringList());

    ASSERT_TRUE(wmf::PlaceableHeader::read(bytesOf(path)));
    EXPECT_GT(replayed(path).calls(u"ellipse"_qs).size(), 20) << "the nodes";
    expectReadByLibwmf(path, 50);
}

// Declining to replace a file, a folder that takes no file and a chart scrolled past the plan's end.
TEST_F(SampleMetafile, ADeclinedRefusedOrFailedExportLeavesWhatWasThere)
{
    const QString old = folder.filePath(u"old.wmf"_qs);
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    prompt.answerNext(Prompt::AnswerNo);
    EXPECT_EQ(exportBarChart(old), QStringList());
    EXPECT_EQ(prompt.texts(), QStringList{u"   文件已经存在,覆盖吗?"_qs});
    EXPECT_EQ(bytesOf(old), QByteArray("old"));

    const QString locked = folder.filePath(u"locked"_qs);
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"locked"_qs));
    const CProject &project = *control->state().Project;
    struct Case
    {
        const char *what;
        QString path;
        std::function<void()> before;
        QString says;
    };
    const Case cases[] = {
        {"missing folder", folder.filePath(u"missing/chart.wmf"_qs), {}, u" 写入失败，没有保存。"_qs},
        {"read-only folder", locked + u"/chart.wmf"_qs, {}, u" 写入失败，没有保存。"_qs},
        {"scrolled past the end", folder.filePath(u"late.wmf"_qs),
         [&] { control->gHDT()->SetLeftDay(project.StartDate + project.pjtime + 10); },
         u"项目的结束日期不在图形的显示范围内，不能输出图形。"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before)
            c.before();
        std::optional<ReadOnlyFolder> readOnly;
        if (c.path.startsWith(locked))
            readOnly.emplace(locked);
        if (readOnly && !readOnly->done())
            continue; // this file system cannot make a folder read-only
        const qsizetype seen = prompt.texts().size();
        EXPECT_EQ(exportBarChart(c.path), QStringList());
        const QStringList shown = prompt.texts().mid(seen);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains(c.says)) << shown[0].toStdString();
        if (c.says.startsWith(u' ')) {
            EXPECT_TRUE(shown[0].startsWith(c.path)) << "the message names the file";
        }
        EXPECT_FALSE(QFile::exists(c.path));
    }
    EXPECT_EQ(QDir(locked).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

} // namespace varo
