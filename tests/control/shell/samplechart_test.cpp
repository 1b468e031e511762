// The sample plan read into a control: the grid in WBS order without the
// children of collapsed summaries, and the chart with a bar in each row.
#include "controlfixture.h"
#include "scriptedfilechooser.h"
#include "scriptedprompt.h"

#include "device/printset.h"
#include "model/cproject.h"
#include "model/ctasks.h"
#include "ui/picturebox.h"
#include "shell/taskgridwidget.h"
#include "state/controlstate.h"
#include "db/database.h"
#include "planops/outlinemoves.h"
#include "views/chdt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QFile>
#include <QTemporaryDir>

#include <QFontMetrics>
#include <QHeaderView>
#include <gtest/gtest.h>

namespace varo {

namespace {

class SampleChart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialog->answerNext(QStringLiteral(VARO_SAMPLE_PLAN));
        ASSERT_TRUE(control->ReadNPL());
    }

    CTaskPtr work(const QString &name) const
    {
        for (const CTaskPtr &task : *control->gTasks())
            if (task->Name == name)
                return task;
        return nullptr;
    }

    std::shared_ptr<ScriptedFileChooser> dialog = std::make_shared<ScriptedFileChooser>();
    std::unique_ptr<UserControl1> control = placedControl(1400, 700, dialog);
};

} // namespace

// The read's report comes after the plan was shown whole: it draws nothing
// again, at the first opening as at the next one.
TEST(PlanOpening, FillsTheGridOnceAndDrawsTheChartOnce)
{
    const auto dialog = std::make_shared<ScriptedFileChooser>();
    const auto control = placedControl(1400, 700, dialog);
    QCoreApplication::processEvents();
    int fills = 0;
    int draws = 0;
    QObject::connect(control->grid().model(), &QAbstractItemModel::modelReset, [&fills] { ++fills; });
    QObject::connect(&control->canvas(), &PictureBox::redrawn, [&draws] { ++draws; });
    for (int opening = 1; opening <= 2; ++opening) {
        fills = 0;
        draws = 0;
        dialog->answerNext(QStringLiteral(VARO_SAMPLE_PLAN));
        ASSERT_TRUE(control->ReadNPL());
        QCoreApplication::processEvents();
        EXPECT_EQ(fills, 1) << opening;
        EXPECT_EQ(draws, 1) << opening;
        EXPECT_EQ(control->Rows(), control->shownTasks()->Count() + 2);
    }
}

TEST_F(SampleChart, TheGridShowsTheOutlineInWbsOrderWithoutCollapsedChildren)
{
    const CTasks &shown = *control->shownTasks();
    ASSERT_GT(shown.Count(), 150);
    EXPECT_EQ(control->Rows(), shown.Count() + 2);
    QString previous;
    for (int32_t row = 1; row <= shown.Count(); ++row) {
        const CTaskPtr task = shown.Item(row);
        EXPECT_EQ(control->TextMatrix(row, 1), QString::number(task->Id));
        EXPECT_EQ(task->HdtRow, row);
        EXPECT_LT(previous, task->WBS);
        previous = task->WBS;
        // Every shown work's summaries are shown and expanded.
        for (CTaskPtr up = task->Parent(); up; up = up->Parent())
            EXPECT_GT(up->HdtRow, 0) << task->Name.toStdString();
    }
    EXPECT_EQ(control->gHDT()->Rows, shown.Count());
    EXPECT_GT(work(QStringLiteral("7层装修"))->HdtRow, 0);
    EXPECT_EQ(work(QStringLiteral("7层墙面抹灰"))->HdtRow, -1);
    EXPECT_EQ(work(QStringLiteral("12层涂料与收口"))->HdtRow, -1);
    EXPECT_GT(work(QStringLiteral("6层涂料与收口"))->HdtRow, 0);
    EXPECT_EQ(control->gTasks()->Count() - shown.Count(), 6 * 4);
    EXPECT_TRUE(control->TextMatrix(1, 2).contains(QStringLiteral("施工准备")));
}

// A refill keeps the rows the user scrolled to, set right after the plan
// was read, and the current row; with no current row it makes none.
TEST_F(SampleChart, ARefillKeepsTheUsersPlace)
{
    TaskGridWidget &grid = control->grid();
    ASSERT_EQ(grid.Row(), 0);
    grid.setTopRow(100);
    EXPECT_EQ(grid.TopRow(), 100);
    control->RefreshGridAndChart();
    EXPECT_EQ(grid.TopRow(), 100);
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_FALSE(control->state().CurrentTask);
    grid.setRow(110);
    control->RefreshGridAndChart();
    EXPECT_EQ(grid.TopRow(), 100);
    EXPECT_EQ(grid.Row(), 110);
}

// A plan read opens with every shown column as wide as its header and its
// widest cell; the width a user gives a column afterwards stays through
// refills, and the hidden id column stays hidden.
TEST_F(SampleChart, ThePlanOpensWithItsColumnsFittingTheirTexts)
{
    TaskGridWidget &grid = control->grid();
    const QFontMetrics metrics(grid.font());
    for (int32_t column = 2; column < grid.Cols(); ++column) {
        int widest = 0;
        for (int32_t row = 0; row < grid.Rows(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(grid.TextMatrix(row, column)) * 15);
        EXPECT_GE(grid.ColWidth(column), widest) << column;
        EXPECT_LE(grid.ColWidth(column), widest + 100) << column;
    }
    EXPECT_EQ(grid.ColWidth(1), 0);
    grid.horizontalHeader()->resizeSection(2, 300);
    control->RefreshGridAndChart();
    EXPECT_EQ(grid.ColWidth(2), 300 * 15);
    EXPECT_EQ(grid.columnWidth(2), 300);
    EXPECT_EQ(grid.ColWidth(1), 0);
}

TEST_F(SampleChart, EachWorkOnTheFirstScreenHasItsBarInItsRow)
{
    const QImage &picture = control->canvas().picture();
    const CHDT &view = *control->gHDT();
    int checked = 0;
    for (const QString &name : {QStringLiteral("场地平整"), QStringLiteral("临时设施搭建"), QStringLiteral("测量控制网")}) {
        const CTaskPtr task = work(name);
        ASSERT_TRUE(task);
        const RECT bar = view.GetTaskRect(*task);
        ASSERT_LT(bar.Right, picture.width());
        ASSERT_LT(bar.Bottom, picture.height());
        // Grid row and chart row line up.
        const int gridTop = control->grid().rowViewportPosition(task->HdtRow - 1)
                            + control->grid().horizontalHeader()->height();
        EXPECT_LE(gridTop, bar.Top);
        EXPECT_GE(gridTop + control->grid().rowHeight(task->HdtRow - 1), bar.Bottom);
        const int y = (bar.Top + bar.Bottom) / 2;
        const QRgb fill = picture.pixel((bar.Left + bar.Right) / 2, y);
        EXPECT_NE(QColor(fill), QColor(Qt::white)) << name.toStdString();
        int same = 0;
        for (int x = bar.Left + 2; x < bar.Right - 2; ++x)
            same += picture.pixel(x, y) == fill;
        EXPECT_GT(same, (bar.Right - bar.Left - 4) * 3 / 4) << name.toStdString();
        ++checked;
    }
    EXPECT_EQ(checked, 3);
}

// The summaries show their works' progress, and the critical path runs
// from the start through the foundations and the structure, drawn as such.
TEST_F(SampleChart, SummariesFollowTheirWorksAndTheStructureIsCritical)
{
    EXPECT_EQ(work(QStringLiteral("施工准备"))->percent1, 32.76f);
    for (const QString &name : {QStringLiteral("钻孔灌注桩"), QStringLiteral("1层测量放线"),
                                QStringLiteral("12层混凝土浇筑"), QStringLiteral("主体结构封顶")})
        EXPECT_EQ(work(name)->FT, 0) << name.toStdString();
    const QImage &picture = control->canvas().picture();
    const auto fill = [&](const QString &name) {
        const RECT bar = control->gHDT()->GetTaskRect(*work(name));
        return picture.pixel((bar.Left + bar.Right) / 2, (bar.Top + bar.Bottom) / 2);
    };
    EXPECT_NE(fill(QStringLiteral("钻孔灌注桩")), fill(QStringLiteral("临时设施搭建")));
}

// A file may hold a summary's progress out of step with its works'.
TEST_F(SampleChart, ASummaryReadOutOfStepWithItsWorksShowsTheirProgress)
{
    QTemporaryDir dir;
    const QString stale = dir.filePath(QStringLiteral("stale.npl"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VARO_SAMPLE_PLAN), stale));
    Database::open(stale).execute(QStringLiteral("UPDATE 工作表 SET Percent1 = 0 WHERE Name = ?"),
                                  {QStringLiteral("施工准备")});
    dialog->answerNext(stale);
    ASSERT_TRUE(control->ReadNPL());
    EXPECT_EQ(work(QStringLiteral("施工准备"))->percent1, 32.76f);
}

// Drawing settings no chart can be drawn with (a scale, a font, a ruler
// band, a margin or a line thousands of times the largest the windows set)
// are told in the read's one warning and left as they were: the plan opens
// and its chart and networks are drawn, where the open failed with an
// overflow after taking the plan, the ruler's picture took gigabytes, and
// the networks' windows failed with overflows.
TEST_F(SampleChart, DrawingSettingsNoChartCanBeDrawnWithAreToldAndLeftAsTheyWere)
{
    QTemporaryDir dir;
    const QString odd = dir.filePath(QStringLiteral("odd.npl"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VARO_SAMPLE_PLAN), odd));
    Database changed = Database::open(odd);
    for (const auto &[key, value] :
         {std::pair(u"HDT_PFDSX"_qs, 2147483647.0), std::pair(u"WorkFontSize"_qs, 2147483647.0),
          std::pair(u"HDT_TimeRulerHeight"_qs, 1e6), std::pair(u"UpCm"_qs, -2147483648.0),
          std::pair(u"dwltLineWidth"_qs, 2147483647.0)})
        changed.execute(QStringLiteral("UPDATE 环境参数 SET 值 = ? WHERE 参数 = ?"), {value, key});
    const CHDT &chart = *control->gHDT();
    const PrintSet &page = *control->state().printSet;
    const auto settings = [&] {
        return std::tuple(chart.PFDSX(), page.WorkFont().FontSize, chart.TimeRulerHeight, page.bUPcm,
                          control->state().dwltLineWidth);
    };
    const auto kept = settings();
    ScriptedPrompt prompt;
    QString path = odd;
    ASSERT_TRUE(control->OpenFile(path)) << prompt.texts().join(u'|').toStdString();
    EXPECT_EQ(prompt.texts().join(u'|').toStdString(),
              QString(odd + QStringLiteral(" 中有设置的值超出范围，保留了原来的值：\n"
                                           "环境参数 dwltLineWidth = 2147483647：溢出\n"
                                           "环境参数 HDT_TimeRulerHeight = 1000000：溢出\n"
                                           "环境参数 HDT_PFDSX = 2147483647：溢出\n"
                                           "环境参数 UpCm = -2147483648：溢出\n"
                                           "环境参数 WorkFontSize = 2147483647：溢出"))
                  .toStdString());
    EXPECT_EQ(settings(), kept);
    EXPECT_EQ(control->gTasks()->Count(), 301);
    for (void (UserControl1::*show)(int16_t) : {&UserControl1::ShowDWLT, &UserControl1::ShowSwlt}) {
        QTimer::singleShot(0, [] {
            if (QWidget *window = QApplication::activeModalWidget())
                window->close();
        });
        (control.get()->*show)(0);
    }
    EXPECT_EQ(prompt.texts().size(), 1) << prompt.texts().join(u'|').toStdString();
}

// A host edits relations through the works it reaches and redraws: the line
// from a work on the screen to one far below it is drawn.
TEST_F(SampleChart, ARelationAHostAddsIsDrawnAtItsRedraw)
{
    const CTaskPtr from = work(QStringLiteral("测量控制网"));
    const CTaskPtr to = work(QStringLiteral("交付使用"));
    ASSERT_GT(to->HdtRow, 100);
    to->join += QString::number(from->Id) + u';';
    from->join1 += QString::number(to->Id) + u';';
    control->hdtRedraw();
    const LinkLineRegistry &links = control->gHDT()->mDJXRectCol;
    bool drawn = false;
    for (int32_t i = 1; i <= links.GetDJXCount(); ++i)
        drawn = drawn || (links.GetDJXSTaskID(i) == to->Id && links.GetDJXETaskID(i) == from->Id);
    EXPECT_TRUE(drawn);
}

// The mouse on the canvas, as a user drags: a bar moved two days later
// gets a start constraint at its new start, the host hears of the press and
// the release, and the chart shows the work at its new place.
TEST_F(SampleChart, ABarDraggedTwoDaysWithTheMouseGetsAStartConstraint)
{
    control->setAllowEdit(true);
    control->setAllowDrag(true);
    CHDT &view = *control->gHDT();
    view.TStyle = 1;
    control->hdtRedraw();
    const CTaskPtr task = work(QStringLiteral("测量控制网"));
    ASSERT_TRUE(task);
    ASSERT_EQ(task->kind, 0);
    const double start = control->gProject()->StartDate + task->drwES;
    const RECT bar = view.GetTaskRect(*task);
    const int y = (bar.Top + bar.Bottom) / 2;
    const int x = (bar.Left + bar.Right) / 2;
    const int twoDays = int(2 * view.RulerSet->Ruler(0)->UnitX() * view.PFDSX());
    QList<CTaskPtr> clicked;
    int releases = 0;
    QObject::connect(control.get(), &UserControl1::TaskClick, [&](const CTaskPtr &t) { clicked << t; });
    QObject::connect(control.get(), &UserControl1::MouseUp, [&] { ++releases; });
    PictureBox &canvas = control->canvas();
    sendMouse(canvas, QEvent::MouseMove, x, y);
    sendMouse(canvas, QEvent::MouseButtonPress, x, y);
    const QMouseEvent drag(QEvent::MouseMove, QPointF(x + twoDays, y), canvas.mapToGlobal(QPointF(x + twoDays, y)),
                           Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&canvas, const_cast<QMouseEvent *>(&drag));
    sendMouse(canvas, QEvent::MouseButtonRelease, x + twoDays, y);
    EXPECT_EQ(clicked, QList<CTaskPtr>{task});
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(task->forceType, 1);
    EXPECT_EQ(task->forceTime, start + 2);
    EXPECT_EQ(control->gProject()->StartDate + task->drwES, start + 2);
    const RECT moved = view.GetTaskRect(*task);
    EXPECT_EQ(moved.Left, bar.Left + twoDays);
    EXPECT_NE(QColor(canvas.picture().pixel(moved.Right - 2, y)), QColor(Qt::white));
}

// A host or a command that changes the plan through the document is shown
// once control is back in the event loop, not in the middle of the change.
TEST_F(SampleChart, TheGridAndChartFollowTheDocumentsReports)
{
    ControlState &state = control->state();
    const CHDT &view = *control->gHDT();
    const CTaskPtr task = work(QStringLiteral("测量控制网"));
    ASSERT_TRUE(task);
    const int32_t row = task->HdtRow;
    const QString duration = control->TextMatrix(row, 3);
    const RECT bar = view.GetTaskRect(*task);

    task->PlanTime += 5;
    ASSERT_TRUE(state.CalcKeyPath(true));
    EXPECT_EQ(control->TextMatrix(row, 3), duration);
    QCoreApplication::processEvents();
    EXPECT_EQ(control->TextMatrix(row, 3).toFloat(), duration.toFloat() + 5);
    const RECT longer = view.GetTaskRect(*task);
    EXPECT_GT(longer.Right, bar.Right);
    EXPECT_NE(QColor(control->canvas().picture().pixel(longer.Right - 2, (bar.Top + bar.Bottom) / 2)),
              QColor(Qt::white));

    // A raise moves the work out of its summary: the grid's rows follow the outline.
    CTasks &selection = *state.printSet->mHDT->SelTasks;
    selection.Clear();
    selection.Add(task);
    state.CurrentTask = task;
    ASSERT_TRUE(UpgradeSelTask(state, state, state.printSet));
    EXPECT_EQ(control->TextMatrix(row, 1), QString::number(task->Id));
    QCoreApplication::processEvents();
    EXPECT_FALSE(task->WBS.contains(u'.'));
    EXPECT_EQ(control->TextMatrix(task->HdtRow, 1), QString::number(task->Id));
    EXPECT_EQ(control->Rows(), control->shownTasks()->Count() + 2);
    EXPECT_NE(task->HdtRow, row);
}

} // namespace varo
