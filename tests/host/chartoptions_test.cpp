// The bar chart's display options in the host's menus, against the control.
#include "hostwindow.h"

#include "hdtdraw/hdtoptions.h"
#include "shell/usercontrol1.h"
#include "views/chdt.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QAction *entry(const HostWindow &window, const QString &text)
{
    for (QAction *action : window.findChildren<QAction *>())
        if (action->text() == text)
            return action;
    return nullptr;
}

//! The menu holding the display options, opened as the user opens it.
void openOptionsMenu(const HostWindow &window)
{
    for (QMenu *menu : window.findChildren<QMenu *>())
        if (menu->title() == QStringLiteral("选项(&O)"))
            Q_EMIT menu->aboutToShow();
}

class ChartOptions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.show();
        ASSERT_TRUE(window.openPlan(QStringLiteral(VARO_SAMPLE_PLAN)));
    }

    varo::HdtDisplayOptions &options() const { return window.control().displayOptions(); }

    //! Pixels the bar chart gives \a days days.
    float widthOf(double days) const
    {
        const varo::CHDT &view = *window.control().gHDT();
        return view.GetDateX(view.StartDate() + days) - view.GetDateX(view.StartDate());
    }

    void trigger(const QString &text)
    {
        QAction *action = entry(window, text);
        ASSERT_NE(action, nullptr) << text.toStdString();
        action->trigger();
    }

    HostWindow window;
};

} // namespace

// The time style picks the dates the bars show; free float and the front
// line go with any style but the plan times, as the page set-up has it.
TEST_F(ChartOptions, TheTimeStyleSetsWhatTheBarsShow)
{
    trigger(QStringLiteral("进度前锋线"));
    EXPECT_TRUE(options().bnShowFrontLine());
    EXPECT_TRUE(window.isWindowModified());
    const struct
    {
        const char16_t *text;
        int16_t style;
        bool frontLine;
    } cases[] = {{u"动态比较", 0, false}, {u"最早时间", 1, false}, {u"最迟时间", 2, false}, {u"计划时间", 5, false}};
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        trigger(text);
        EXPECT_EQ(options().HdtStyle(), c.style);
        EXPECT_EQ(options().bnShowFrontLine(), c.frontLine);
        EXPECT_EQ(entry(window, QStringLiteral("进度前锋线"))->isEnabled(), c.style == 5);
        EXPECT_TRUE(entry(window, text)->isChecked());
        EXPECT_EQ(window.control().gHDT()->TStyle, c.style);
    }
    trigger(QStringLiteral("进度前锋线"));
    EXPECT_TRUE(options().bnShowFrontLine());
    EXPECT_TRUE(options().bnShowName()) << "the other options stay";
}

TEST_F(ChartOptions, TheTimeScaleSetsTheRulersAndTheDayWidth)
{
    const float month = widthOf(30);
    trigger(QStringLiteral("按月"));
    EXPECT_TRUE(options().RulerStyle().startsWith(QStringLiteral("年;2001年;1;月;1月;1;")));
    EXPECT_LT(widthOf(30), month / 4);
    EXPECT_TRUE(window.isWindowModified());
    trigger(QStringLiteral("按周"));
    EXPECT_TRUE(options().RulerStyle().startsWith(QStringLiteral("月;2001年1月;1;周;")));
    EXPECT_TRUE(entry(window, QStringLiteral("按周"))->isChecked());
    trigger(QStringLiteral("按天"));
    EXPECT_FLOAT_EQ(widthOf(30), month);
}

// A plan read brings its own options: the ticks say what the control does when the menu opens.
TEST_F(ChartOptions, TheTicksFollowTheControl)
{
    options().setHdtStyle(1);
    options().Set_hdt(false, false, true, true, false);
    openOptionsMenu(window);
    EXPECT_TRUE(entry(window, QStringLiteral("最早时间"))->isChecked());
    EXPECT_FALSE(entry(window, QStringLiteral("计划时间"))->isChecked());
    EXPECT_FALSE(entry(window, QStringLiteral("显示工作名称"))->isChecked());
    EXPECT_TRUE(entry(window, QStringLiteral("显示逻辑关系线"))->isChecked());
    EXPECT_FALSE(entry(window, QStringLiteral("进度前锋线"))->isEnabled());
    EXPECT_FALSE(window.isWindowModified()) << "ticking the entries changes nothing";
}
