#pragma once

#include "varo_chart_export.h"
#include "wbsdraw/wbslayout.h"

#include <QDialog>

class QScrollBar;

namespace varo {

class ControlState;
class PictureBox;
class PrintSet;

/*!
 * The modal window "WBS结构": the plan's works as a tree of boxes in WBS
 * order under the project box, on one picture with two scroll bars. It
 * lays the tree out afresh at every activation, from the works table's WBS
 * order, into the works' boxes at zoom 1; zoom and scrolling only change
 * how the drawing scales and shifts them. The window edits nothing.
 * While it is open the page model shows the WBS tree (chart kind 5), whose
 * zoom and offsets the page model keeps apart from the other kinds.
 */
class VARO_CHART_EXPORT frmWBS : public QDialog
{
    Q_OBJECT

public:
    explicit frmWBS(ControlState &state, QWidget *owner = nullptr);
    ~frmWBS() override;

    //! Lays the tree out with the work font at zoom 1.
    void CreatWBS();
    //! Zoom in by half, to at most 10; scroll bars, drawing and page grid anew.
    void MnudwltExtend1_Click();
    //! Zoom out by a third, to no less than 0.2; scroll bars, drawing and page grid anew.
    void MnudwltReduce1_Click();
    //! The page grid of the diagram at the window's zoom.
    void CalPageNum();
    //! The print preview of the tree at the window's zoom, titled after the project; the window as it was after.
    void DoPreview();
    //! Draws the diagram into the picture anew.
    void Pic_Paint();

    const WbsLayout &layout() const { return m_layout; }
    PictureBox *canvas() const { return Pic; }
    QScrollBar *hScroll() const { return HScroll1; }
    QScrollBar *vScroll() const { return VScroll1; }

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Load();
    void Activate();
    void SetupWbsScrollBars();
    //! Shows or hides \a bar for a diagram \a zoomed pixels long over \a shown pixels.
    void setRange(QScrollBar *bar, double zoomed, int32_t shown);
    void placeBars();
    //! The offsets where the bars stand at the current zoom.
    void followBars();
    void setZoom(float zoom);
    float zoom() const;
    PrintSet &print() const;

    ControlState &m_state;
    WbsLayout m_layout;
    bool m_loaded = false;

    PictureBox *Pic = nullptr;
    QScrollBar *HScroll1 = nullptr;
    QScrollBar *VScroll1 = nullptr;
};

} // namespace varo
