/*
 * Feeds mouse steps on the time ruler to the strip's controller and offers a menu of ruler
 * commands. The mouse handlers take the position from the event and run the controller inside the
 * guard; if a press asks for the menu, it opens after the guarded part. Redraws the controller
 * requests go to the control's whole chart redraw.
 */
#include "shell/rulerstripbinding.h"

#include "device/drawtargetscope.h"
#include "device/printset.h"
#include "state/controlstate.h"

#include "ui/eventguard.h"
#include "ui/mousearguments.h"
#include "ui/picturebox.h"
#include "shell/taskgridwidget.h"
#include "shell/usercontrol1.h"

#include <QMenu>
#include <QMouseEvent>

namespace varo {

namespace {

// The strip's band is drawn with the chart, whose rest-day bands follow the
// new widths too. The strip is the bar chart's: while it can be pressed, the
// page model shows the bar chart, never the network.
RulerStripController::Host stripHost(UserControl1 &control)
{
    const auto redraw = [&control] { control.hdtRedraw(); };
    return {redraw, redraw, [] {}};
}

} // namespace

// The dialogs are only referred to, so their owner has to keep them alive as long as this binding.
// The menu is a child of the control, which deletes it.
RulerStripBinding::RulerStripBinding(UserControl1 &control, EditDialogs &dialogs)
    : QObject(&control), m_control(control), m_dialogs(dialogs),
      m_controller(control.state(), control.state(), stripHost(control)), m_menu(new QMenu(&control))
{
    m_menu->setObjectName(u"popRuler"_qs);
    connect(m_menu->addAction(u"删除时间区域"_qs), &QAction::triggered, this,
            [this] { RunGuarded([this] { m_controller.deleteRegion(); }); });
    connect(m_menu->addAction(u"图形参数"_qs), &QAction::triggered, this, [this] { chartOptions(); });
    connect(m_menu->addAction(u"设置日历"_qs), &QAction::triggered, this, [this] { editCalendar(); });

    PictureBox &strip = control.rulerStrip();
    connect(&strip, &PictureBox::pressed, this, [this](QMouseEvent *e) { press(e); });
    connect(&strip, &PictureBox::moved, this, [this](QMouseEvent *e) {
        const float x = float(e->position().x());
        RunGuarded([this, x] { m_controller.move(x); });
    });
    connect(&strip, &PictureBox::released, this, [this](QMouseEvent *e) {
        const float x = float(e->position().x());
        RunGuarded([this, x] { m_controller.release(x); });
    });
}

RulerStripBinding::~RulerStripBinding() = default;

void RulerStripBinding::press(QMouseEvent *event)
{
    if (!m_control.viewReady())
        return;
    // Starts as false, so a press that fails inside the guard opens no menu.
    bool openMenu = false;
    const float x = float(event->position().x());
    const int16_t button = ButtonArgument(event->button());
    const int16_t shift = ShiftArgument(event->modifiers());
    RunGuarded([&] { openMenu = m_controller.press(button, shift, x); });
    // popup() returns at once, unlike exec(), so the mouse handler ends while the menu is still
    // open.
    if (openMenu)
        m_menu->popup(event->globalPosition().toPoint());
}

void RulerStripBinding::chartOptions()
{
    RunGuarded([this] {
        // Lives until the lambda ends, so the options run with the bar chart and the window as
        // drawing target.
        const DrawTargetScope target(*m_control.state().printSet, 横道图, 窗体);
        m_control.mnuOptions();
    });
    // Stands outside the guarded part, so the grid gets the focus back even when the options fail.
    m_control.grid().setFocus();
}

void RulerStripBinding::editCalendar()
{
    // The guard ends before the focus moves, as in chartOptions(), so a failed recalculation still
    // returns the user to the grid.
    RunGuarded([this] { m_controller.EditCalendarAndRecalc(m_dialogs); });
    m_control.grid().setFocus();
}

} // namespace varo
