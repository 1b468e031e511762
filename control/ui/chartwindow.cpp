/*
 * Sets up a modal dialog and passes Qt's show and resize events to the subclass's Activate() and
 * resized().
 */
#include "ui/chartwindow.h"

#include "ui/eventguard.h"

#include <QScrollBar>

namespace varo {

ChartWindow::ChartWindow(const QString &caption, QWidget *owner) : QDialog(owner)
{
    setWindowTitle(caption);
    setModal(true);
}

ChartWindow::~ChartWindow() = default;

QScrollBar *ChartWindow::addScrollBar(Qt::Orientation orientation, QWidget *canvas)
{
    auto *bar = new QScrollBar(orientation, canvas);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setPageStep(2);
    bar->setRange(0, 0);
    return bar;
}

void ChartWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_loaded)
        return;
    // Set before Activate() runs, so an activation that fails is not repeated at the next show and
    // loaded() is already true within it.
    m_loaded = true;
    RunGuarded([this] { Activate(); });
}

void ChartWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    RunGuarded([this] { resized(); });
}

} // namespace varo
