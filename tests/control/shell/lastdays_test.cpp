// A plan whose work ends on the last day of the calendar, or on the day
// before, shown in the control: the rulers of the bar chart and of the
// network have the cell of that day, over the end of the bar and under the
// end node, and the calendar, work, page set-up and preview dialogs open on
// the plan without a message.
#include "controlfixture.h"
#include "scriptedprompt.h"

#include "base/dayserial.h"
#include "base/vbnumbers.h"
#include "model/cnodes.h"
#include "model/ctasks.h"
#include "netwindow/frmdwlt.h"
#include "state/controlstate.h"
#include "ui/picturebox.h"
#include "views/cdwlt.h"
#include "views/chdt.h"

#include <QApplication>
#include <QMenu>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace varo {
namespace {

//! The last day of the plan's work: 31 or 30 December 9999.
class PlanAtTheEndOfTheDates : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        // A two-day work from the day before the last day.
        const QDate start(9999, 12, GetParam() - 1);
        const QString document = u"<root name=\"p\" startdate=\"%1\"><tasks><task><id>10</id><wbs>001</wbs>"
                                 "<name>末</name><plantime>2</plantime></task></tasks></root>"_qs.arg(
                                     start.toString(Qt::ISODate));
        ASSERT_TRUE(control->ShowWorkInfoFromXml(document, QString(), QString()))
            << prompt.texts().join(u'|').toStdString();
        QApplication::processEvents();
        ASSERT_EQ(control->state().Tasks->Count(), 1);
        work = control->state().Tasks->Item(1);
    }

    /*!
     * The caption of the modal window \a open shows, which is then closed;
     * empty when none shows.
     */
    static QString windowOpenedBy(const std::function<void()> &open)
    {
        QString shown;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&shown, &poll] {
            if (QWidget *window = QApplication::activeModalWidget()) {
                shown = window->windowTitle();
                poll.stop();
                window->close();
            }
        });
        poll.start(20);
        open();
        return shown;
    }

    //! The command \a caption of the ruler strip's popup menu.
    void rulerCommand(const QString &caption) const
    {
        auto *menu = control->findChild<QMenu *>(u"popRuler"_qs);
        ASSERT_NE(menu, nullptr);
        for (QAction *action : menu->actions())
            if (action->text() == caption)
                return action->trigger();
        ADD_FAILURE() << "no ruler command " << caption.toStdString();
    }

    ScriptedPrompt prompt;
    std::unique_ptr<UserControl1> control = placedControl();
    CTaskPtr work;
};

//! Pixels of \a picture's lowest row of the ruler, the day row, inked between \a from and \a to.
int dayRowInk(const QImage &picture, int32_t from, int32_t to)
{
    int ink = 0;
    for (int y = picture.height() * 2 / 3; y < picture.height() - 2; ++y)
        for (int x = std::max(from, 0); x < std::min(to, int32_t(picture.width())); ++x)
            ink += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
    return ink;
}

TEST_P(PlanAtTheEndOfTheDates, TheRulersLastCellIsTheLastDayOverTheBarsEnd)
{
    const CHDT &view = *control->gHDT();
    const double lastDay = vb::toSerial(QDate(9999, 12, GetParam()));
    const int32_t from = vb::CLng(view.GetDateX(lastDay));
    const int32_t to = vb::CLng(view.GetDateX(lastDay + 1));
    const QImage &ruler = control->rulerStrip().picture();
    ASSERT_TRUE(from > 0 && to < ruler.width()) << "the chart shows the last day and the axis past it";
    EXPECT_GT(dayRowInk(ruler, from + 2, to - 1), 0) << "the last day's cell shows its number";
    const RECT bar = view.GetTaskRect(*work);
    EXPECT_GT(bar.Right, from);
    EXPECT_LE(bar.Right, to) << "the bar ends within the ruler's last cell";
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'|').toStdString();
}

TEST_P(PlanAtTheEndOfTheDates, TheNetworksEndNodeStandsAtTheEndOfTheRulersLastCell)
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto *window = qobject_cast<frmDWLT *>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr) << "no network window shown";
        shown = true;
        const auto close = qScopeGuard([window] { window->close(); });
        QApplication::processEvents();
        const CDWLT &network = *control->state().printSet->mDWLT;
        float last = -1;
        for (const auto &node : *network.dNodes)
            last = std::max(last, node->Nx);
        const double start = control->state().Project->StartDate;
        const double lastDay = vb::toSerial(QDate(9999, 12, GetParam()));
        EXPECT_EQ(start + last, lastDay + 1) << "the end node stands where the last day ends";
        const int32_t from = vb::CLng(network.GetDateX(lastDay));
        const int32_t to = vb::CLng(network.GetDateX(lastDay + 1));
        const QImage &ruler = window->rulerStrip()->picture();
        ASSERT_TRUE(from > 0 && to < ruler.width()) << "the window shows the last day and the axis past it";
        EXPECT_GT(dayRowInk(ruler, from + 2, to - 1), 0) << "the last day's cell shows its number";
    });
    control->ShowDWLT();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'|').toStdString();
}

TEST_P(PlanAtTheEndOfTheDates, EveryDialogOpens)
{
    control->state().CurrentTask = work;
    const struct
    {
        const char *caption;
        std::function<void()> open;
    } dialogs[] = {
        {"日历编辑", [this] { rulerCommand(u"设置日历"_qs); }},
        {"工作任务", [this] { control->SetShowWorkInfo(); }},
        {"页面设置", [this] { control->mnuPrintSet_Click(); }},
        {"TEVO进度计划-打印预览", [this] { control->DoPreview(); }},
    };
    for (const auto &dialog : dialogs) {
        const qsizetype before = prompt.texts().size();
        EXPECT_TRUE(windowOpenedBy(dialog.open).startsWith(QString::fromUtf8(dialog.caption))) << dialog.caption;
        EXPECT_EQ(prompt.texts().mid(before), QStringList()) << dialog.caption;
    }
}

INSTANTIATE_TEST_SUITE_P(, PlanAtTheEndOfTheDates, testing::Values(31, 30),
                         [](const testing::TestParamInfo<int> &info) { return "December" + std::to_string(info.param); });

} // namespace
} // namespace varo
