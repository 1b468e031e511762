// The sample plan's bar chart and network written as placeable metafiles
// through their "输出WMF" entries: what our player and libwmf read of the
// files, the page model as it was before, and failed or declined exports
// that leave what was there.
#include "measuredtexts.h"
#include "nonregularfile.h"
#include "printsetmembers.h"
#include "qstringprinter.h"
#include "readonlyfolder.h"
#include "scriptedfilechooser.h"
#include "scriptedprompt.h"
#include "testprogram.h"
#include "toolcommand.h"

#include "device/printset.h"
#include "hdtdraw/hdttable.h"
#include "device/recordingsurface.h"
#include "device/wmfplayer.h"
#include "model/cproject.h"
#include "model/drawingend.h"
#include "netwindow/frmdwlt.h"
#include "shell/controlcommands.h"
#include "shell/taskgridwidget.h"
#include "shell/usercontrol1.h"
#include "state/controlstate.h"
#include "views/cdwlt.h"
#include "views/chdt.h"
#include "wmf/placeableheader.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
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
    TestProgram run(toolCommand(tool, {u"-o"_qs, svgPath, path}));
    EXPECT_TRUE(run.finish()) << run.errors();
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

    //! The network window's "输出WMF" into \a path, the window opened for it, \a inWindow run in it first, and closed.
    void exportNetwork(const QString &path, const std::function<void()> &inWindow = {})
    {
        QTimer::singleShot(0, [&] {
            auto *window = qobject_cast<frmDWLT *>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            const auto close = qScopeGuard([window] { window->close(); });
            if (inWindow)
                inWindow();
            QAction *wmf = entry(window->findChildren<QMenu *>(), u"输出WMF"_qs);
            ASSERT_NE(wmf, nullptr);
            files->answerNext(path);
            wmf->trigger();
        });
        control->ShowDWLT();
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

//! The pixels from day \a first to day \a last on \a view's axis at scale 1, as the screen and paper have them.
float axisPixels(const TimeScaledView &view, double first, double last)
{
    return view.RulerSet->GetDatePos(last) - view.RulerSet->GetDatePos(first);
}

const QStringList HandoverWorks{u"竣工清理"_qs, u"竣工验收"_qs, u"竣工资料移交"_qs, u"交付使用"_qs};

//! Every text of the picture run together.
QString textsOf(const gfx::RecordingSurface &replay)
{
    QString texts;
    for (const auto &call : replay.calls())
        if (call.name == u"text"_qs || call.name == u"drawText"_qs)
            texts += call.text;
    return texts;
}

// The whole plan at the chart's own day width, scrolled or not: the last
// critical bar ends on the plan's drawing end (a sample plan with weekly
// rest days and holidays, where the working days fall short of it), the
// first shown day being the lead days before the window's first day.
TEST_F(SampleMetafile, TheBarChartKeepsItsScaleAndReachesThePlansEnd)
{
    const CProject &project = *control->state().Project;
    const CHDT &view = *control->gHDT();
    ASSERT_GT(DrawingEnd(project), project.StartDate + project.pjtime + 20) << "rest days lengthen the drawing";
    control->gHDT()->SetLeftDay(project.StartDate + 100); // scrolled: the metafile still starts at the plan's start
    const int lead = control->state().DaysBeforeStart;
    const double first = project.StartDate - 2 * lead;
    const float bL = print().bL();
    const QString path = folder.filePath(u"whole.wmf"_qs);
    EXPECT_EQ(exportBarChart(path), QStringList());
    EXPECT_EQ(prompt.texts(), QStringList{u"保存完毕！"_qs});
    const float table = float(view.GridsAllWidth()); // the grid's printed columns, stored by the export
    const std::optional<wmf::PlaceableHeader> header = wmf::PlaceableHeader::read(bytesOf(path));
    ASSERT_TRUE(header);
    const gfx::RecordingSurface replay = replayed(path);
    const float end = bL + table + axisPixels(view, first, DrawingEnd(project));
    int lastBarEnd = 0;
    for (const auto &call : replay.calls(u"rectangle"_qs))
        if (call.brush.color == gfx::Color(print().WGJC) && call.args[2] - call.args[0] < 2000)
            lastBarEnd = std::max(lastBarEnd, call.args[2]);
    EXPECT_NEAR(lastBarEnd, end, 2);
    EXPECT_GE(header->right - header->left, end + axisPixels(view, DrawingEnd(project), DrawingEnd(project) + lead));
    for (const QString &work : HandoverWorks)
        EXPECT_TRUE(textsOf(replay).contains(work)) << work.toStdString();
}

//! The texts and ellipses of the metafile \a path, as its fonts measure them.
std::unique_ptr<MeasuredTexts> measured(const QString &path)
{
    auto boxes = std::make_unique<MeasuredTexts>();
    EXPECT_TRUE(wmf::WmfPlayer::play(bytesOf(path), *boxes));
    return boxes;
}

// The names written after the bars that end the plan lie inside the chart's
// frame, and so inside the file's bounds.
TEST_F(SampleMetafile, TheBarChartHoldsTheNamesAfterItsLastBars)
{
    const QString path = folder.filePath(u"names.wmf"_qs);
    EXPECT_EQ(exportBarChart(path), QStringList());
    EXPECT_EQ(prompt.texts(), QStringList{u"保存完毕！"_qs});
    const std::optional<wmf::PlaceableHeader> header = wmf::PlaceableHeader::read(bytesOf(path));
    ASSERT_TRUE(header);
    const QList<gfx::RecordingSurface::Call> rectangles = replayed(path).calls(u"rectangle"_qs);
    ASSERT_FALSE(rectangles.isEmpty());
    const int frameRight = rectangles.front().args[2];
    EXPECT_LE(frameRight, header->right - header->left);

    const std::unique_ptr<MeasuredTexts> boxes = measured(path);
    const float table = float(control->gHDT()->GridsAllWidth());
    for (const QString &work : {u"竣工资料移交"_qs, u"交付使用"_qs}) {
        SCOPED_TRACE(work.toStdString());
        const auto name = std::find_if(boxes->texts.cbegin(), boxes->texts.cend(), [&](const auto &text) {
            return text.first == work && text.second.left() > print().bL() + table;
        });
        ASSERT_NE(name, boxes->texts.cend()) << "written right of its bar";
        EXPECT_LT(name->second.right(), frameRight);
    }
}

// The network at its own day width: the last node stands on the drawing end.
TEST_F(SampleMetafile, TheNetworkKeepsItsScaleAndReachesThePlansEnd)
{
    const QString path = folder.filePath(u"network-whole.wmf"_qs);
    float end = 0;
    exportNetwork(path, [&] {
        const CProject &project = *control->state().Project;
        const CDWLT &view = *control->gDWLT();
        const double first = project.StartDate - control->state().DaysBeforeStart;
        end = print().bL() + axisPixels(view, first, DrawingEnd(project));
    });
    ASSERT_EQ(prompt.texts(), QStringList{u"保存完毕！"_qs});
    const std::optional<wmf::PlaceableHeader> header = wmf::PlaceableHeader::read(bytesOf(path));
    ASSERT_TRUE(header);
    const gfx::RecordingSurface replay = replayed(path);
    int lastNode = 0;
    for (const auto &call : replay.calls(u"ellipse"_qs))
        lastNode = std::max(lastNode, (call.args[0] + call.args[2]) / 2);
    EXPECT_NEAR(lastNode, end, 2);
    EXPECT_GT(header->right - header->left, end);
    // A milestone's name stands in two lines above its node, the second drawn first.
    const QString texts = textsOf(replay);
    for (const QString &work : HandoverWorks)
        EXPECT_TRUE(texts.contains(work.left(2)) && texts.contains(work.mid(2))) << work.toStdString();
}

// Every node's number lies inside its circle, three digits too, and no
// milestone's flag covers a text: neither its own name nor that of the work
// leaving its node beside it (场地平整 at node 1).
TEST_F(SampleMetafile, TheNetworksNumbersFitTheirCirclesAndItsFlagsCoverNoText)
{
    const QString path = folder.filePath(u"nodes.wmf"_qs);
    exportNetwork(path);
    ASSERT_EQ(prompt.texts(), QStringList{u"保存完毕！"_qs});
    const std::unique_ptr<MeasuredTexts> boxes = measured(path);
    int threeDigits = 0;
    for (const auto &[circle, pen] : boxes->ellipses) {
        static const QRegularExpression digits(u"^\\d+$"_qs);
        const auto number = std::find_if(boxes->texts.cbegin(), boxes->texts.cend(), [&](const auto &text) {
            return circle.contains(text.second.center()) && digits.match(text.first).hasMatch();
        });
        if (number == boxes->texts.cend())
            continue;
        SCOPED_TRACE(number->first.toStdString());
        threeDigits += number->first.size() == 3;
        const QRect inside = circle.adjusted(pen, 0, -pen, 0);
        EXPECT_TRUE(inside.contains(number->second));
    }
    EXPECT_GT(threeDigits, 200);

    EXPECT_GE(boxes->images.size(), 3) << "the milestones' flags";
    for (const QRect &flag : boxes->images)
        for (const auto &[text, extent] : boxes->texts)
            EXPECT_FALSE(flag.intersects(extent)) << text.toStdString();
}

// Declining to replace a file and a folder that takes no file.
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
    struct Case
    {
        const char *what;
        QString path;
    };
    const Case cases[] = {
        {"missing folder", folder.filePath(u"missing/chart.wmf"_qs)},
        {"read-only folder", locked + u"/chart.wmf"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<ReadOnlyFolder> readOnly;
        if (c.path.startsWith(locked))
            readOnly.emplace(locked);
        if (readOnly && !readOnly->done())
            continue; // this file system cannot make a folder read-only
        const qsizetype seen = prompt.texts().size();
        EXPECT_EQ(exportBarChart(c.path), QStringList());
        const QStringList shown = prompt.texts().mid(seen);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains(u" 写入失败，没有保存。"_qs)) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].startsWith(c.path)) << "the message names the file";
        EXPECT_FALSE(QFile::exists(c.path));
    }
    EXPECT_EQ(QDir(locked).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// What is no regular file is refused before anything is written and stays what it was: a FIFO is not replaced
// by a file, a folder takes no file.
TEST_F(SampleMetafile, ATargetThatIsNoRegularFileIsRefusedAndStays)
{
    const QString fifo = folder.filePath(u"fifo.wmf"_qs);
    const QString inFolder = folder.filePath(u"folder.wmf"_qs);
    ASSERT_TRUE(makeFifo(fifo));
    ASSERT_TRUE(QDir().mkdir(inFolder));
    const std::pair<QString, mode_t> targets[] = {{fifo, S_IFIFO}, {inFolder, S_IFDIR}};
    for (const bool network : {false, true}) {
        for (const auto &[target, kind] : targets) {
            SCOPED_TRACE(QString(target + (network ? u" network"_qs : u" bar chart"_qs)).toStdString());
            const qsizetype seen = prompt.texts().size();
            prompt.answerNext(Prompt::AnswerYes);
            if (network)
                exportNetwork(target);
            else
                exportBarChart(target);
            EXPECT_EQ(prompt.texts().mid(seen),
                      QStringList({u"   文件已经存在,覆盖吗?"_qs, target + u" 不是普通文件，没有保存。"_qs}));
            EXPECT_EQ(fileKindAt(target), kind);
        }
    }
    EXPECT_EQ(QDir(inFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

} // namespace varo
