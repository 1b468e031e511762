#include "ui/chartwindow.h"

#include <QApplication>
#include <QScrollBar>
#include <QStringList>
#include <gtest/gtest.h>

namespace varo {
namespace {

//! Records when it lays out and takes up the plan.
class RecordingWindow : public ChartWindow
{
public:
    RecordingWindow() : ChartWindow(QStringLiteral("单代号网络图"), nullptr)
    {
        bar = addScrollBar(Qt::Vertical, this);
        resize(300, 200);
    }

    void Activate() override { steps << QStringLiteral("activate"); }

    QStringList steps;
    QScrollBar *bar = nullptr;

protected:
    void resized() override { steps << (loaded() ? QStringLiteral("resized") : QStringLiteral("resized before")); }
};

} // namespace

// The panes are laid out at every resize, the one before the first show
// included; the plan is taken up at the first show only, once laid out.
TEST(ChartWindow, LaysOutAtEveryResizeAndActivatesAtTheFirstShowOnly)
{
    RecordingWindow window;
    EXPECT_TRUE(window.steps.isEmpty());
    window.show();
    QApplication::processEvents();
    window.hide();
    window.show();
    window.resize(400, 300);
    QApplication::processEvents();
    EXPECT_EQ(window.steps, (QStringList {QStringLiteral("resized before"), QStringLiteral("activate"),
                                          QStringLiteral("resized")}));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("单代号网络图"));
    EXPECT_TRUE(window.isModal());
    EXPECT_EQ(window.bar->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(window.bar->maximum(), 0);
    EXPECT_EQ(window.bar->pageStep(), 2);
}

} // namespace varo
