#pragma once

#include "varo_chart_export.h"

#include <QDialog>

class QScrollBar;

namespace varo {

/*!
 * What the modal chart windows (the network windows) share around their
 * canvas: the caption and modality, the scroll bars of the canvas, and the
 * order in which a window takes up the plan. Every resize runs resized(),
 * the one Qt sends just before the first show included; the first show
 * then activates the window, once. Each runs guarded: an error is shown,
 * not thrown into Qt's event loop.
 */
class VARO_CHART_EXPORT ChartWindow : public QDialog
{
    Q_OBJECT

public:
    //! The width of a canvas scroll bar, pixels.
    static constexpr int ScrollBarWidth = 16;

    ChartWindow(const QString &caption, QWidget *owner);
    ~ChartWindow() override;

    //! Takes up the plan as it is now and draws every pane.
    virtual void Activate() = 0;

protected:
    //! Whether the window was shown and activated once.
    bool loaded() const { return m_loaded; }
    //! The window took a new size: its panes are laid out (and drawn) again.
    virtual void resized() = 0;
    //! A scroll bar on \a canvas that takes no keyboard focus, with no range yet and a page of two steps.
    static QScrollBar *addScrollBar(Qt::Orientation orientation, QWidget *canvas);

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_loaded = false;
};

} // namespace varo
