#pragma once

#include "netwindow/dwlteditmodes.h"
#include "netwindow/dwltnetworkops.h"
#include "netwindow/dwltscrollranges.h"
#include "netwindow/dwltthumbnail.h"
#include "ui/chartwindow.h"
#include "varo_chart_export.h"

#include <functional>
#include <memory>

class QFrame;
class QMenu;
class QScrollBar;
class QWheelEvent;

namespace varo {

namespace gfx {
class PainterSurface;
}

// moc reads this header: it includes nothing that names things in Chinese.
class CDWLT;
class CTask;
class ControlState;
struct ControlGlobals;
class DrawObject;
class DwltCanvasBinding;
class DwltSelectionMarks;
class PictureBox;

/*!
 * The modal window that shows the plan's time-scaled double-code network:
 * a ruler strip over the canvas, an optional thumbnail of the whole network
 * above them with a splitter, and the canvas's scroll bars. Every pane keeps
 * its picture: DwltRedraw draws the pictures, painting only shows them.
 *
 * The window holds no plan data: the view model (the control's shared
 * CDWLT), the page model and the plan belong to \a state and outlive it;
 * what it changes in them (origin, scale, node style, selection) stays.
 * The network's layout and drawing come from \a network. The dialogs it
 * opens share \a globals, the control's one set of values (AllowEdit, the
 * work-dialog flag), which outlives the window.
 */
class VARO_CHART_EXPORT frmDWLT : public ChartWindow
{
    Q_OBJECT

public:
    frmDWLT(ControlState &state, ControlGlobals &globals, DwltNetworkOps network, QWidget *owner = nullptr);
    ~frmDWLT() override;

    //! The view the window shows.
    std::shared_ptr<CDWLT> mDwlt;

    /*!
     * Takes up the plan as it is now: the layout brought up to date as for
     * every output (a new layout when none exists, one was asked for, or the
     * plan's relations changed; else the nodes placed again after the plan's
     * times changed), then the scroll ranges and every pane.
     */
    void Activate() override;
    //! Lays the panes out and draws ruler strip, network, selection marks and thumbnail.
    void DwltRedraw();
    //! Only the time ruler again, on the strip and under the canvas: a ruler stretch shows the network on release.
    void drawRuler();
    //! Places the network's nodes again from the works' calculated times.
    void UpdateDwltLayout();
    //! The page count and scroll ranges again, after the row height changed.
    void FreshDwlt();
    //! The page grid of the printed network for \a maxRow rows; -1 finds the last used row.
    void CalPageNum(int32_t maxRow);
    //! The ranges (and visibility) of both scroll bars.
    void ChangeScroll();
    //! The caught object's rectangle after the view scrolled.
    void CatchObjectChange();
    //! Sets \a myo's cursor for the object at canvas point (\a x, \a y); the pointer code it chose.
    int16_t ObjectAt(float x, float y, QWidget *myo, bool BlnChange);

    void DwltDefault();
    void DwltMoveTaskName(bool blnFlag);
    void DwltAddWork(bool BlnADD, bool bnVir);

    //! Zoom in and out by one step.
    void MnudwltExtend1_Click();
    void MnudwltReduce1_Click();
    //! Spreads the plan over the printable width.
    void MnuDWltShowNormal_Click();
    //! Nodes drawn as numbered circles.
    void MnuDwltShowN_Click();
    void SetShowN(bool show);
    //! Scrolls to the control's current work and marks its arrow.
    void MnuDwltFind_Click();
    //! Lays the network out afresh.
    void mnu_autoDwlt_Click();
    //! Shows or hides the thumbnail.
    void mnu_zone_Click();
    //! Deletes the selected text notes; the one selected picture.
    void mnuTxtDel_Click();
    void MnuDwltDelPic_Click();
    //! Deletes the time-ruler region of the last press on the ruler strip, after asking.
    void DelRuler();
    //! The page set-up of the network ("图形参数"), shown without owner, then the window drawn again.
    void cmd设置_Click();
    //! The menu's "图形参数".
    void MnuDwltSet_Click();
    //! The same set-up, reached from outside the window's menus.
    void MnuDWltRulerSet_Click();
    //! The print preview of the network ("打印预览"), shown without owner; the window takes up the plan again after.
    void DoPreview();
    //! The set-up from the control's options command: the page count first, the canvas focused after.
    void Options();
    //! "输出WMF": the network into a metafile the user picks.
    void mnu_wmf_Click();
    //! Writes the network into \a mfilename, named as given, as one placeable metafile; a failure is shown.
    //! True when the file was written.
    bool SaveMetaFile(const QString &mfilename);
    //! The canvas menu "预览" and the ruler-strip menu "标尺" at screen point \a at.
    void popupViewMenu(const QPoint &at);
    void popupRulerMenu(const QPoint &at);
    /*!
     * Scrolls by \a dx and \a dy steps while a drag runs past the canvas's
     * edge, kept within the bars' ranges; the ranges stay as they are.
     */
    void autoScrollBy(int dx, int dy);

    PictureBox *canvas() const { return pic1; }
    PictureBox *rulerStrip() const { return PIC2; }
    PictureBox *thumbnailPane() const { return pic3; }
    QScrollBar *hScroll() const { return HScroll1; }
    QScrollBar *vScroll() const { return VScroll1; }
    QFrame *viewportFrame() const { return Shape2; }
    const DwltThumbnail &thumbnail() const { return m_thumb; }
    DwltSelectionMarks &marks() { return *m_marks; }
    //! The editing of canvas and ruler strip.
    DwltCanvasBinding &editing() { return *m_editing; }

protected:
    //! The panes laid out again, and after the first show the plan taken up again; only while the
    //! page model is the network's.
    void resized() override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    //! Takes a new day width and keeps the left day, the ruler steps and the scroll bars with it.
    void applyDayWidth(float unitX);
    void buildPanes();
    void buildMenu();
    void Load();
    void InitDwltView();
    void colourNodes();
    void layoutPanes();
    //! Draws the ruler strip, the network, the marks and the thumbnail into the panes' pictures.
    void drawPanes();
    void paintThumbnail();
    //! Draws the time ruler into the ruler strip's picture, then \a drawCanvas (when set) onto the canvas's.
    void drawRulerThen(const std::function<void(gfx::PainterSurface &, DrawObject &)> &drawCanvas);
    void drawNetwork(PictureBox &pane, DwltNetworkOps::Mode mode, const RECT &clip);
    void onHScroll(int value);
    void onVScroll(int value);
    void onWheel(QWheelEvent *event);
    void placeScrollBars();
    void onKey(int key, Qt::KeyboardModifiers modifiers);
    void nudgeName(int dx, int dy);
    void stepScroll(QScrollBar *bar, int d);
    void highlight(const CTask &work);
    void onThumbPress(QMouseEvent *event);
    void onThumbMove(QMouseEvent *event);
    void onThumbRelease(QMouseEvent *event);
    void onSplitterDrag(QMouseEvent *event, bool release);
    void withCanvas(const std::function<void(DrawObject &)> &draw);
    //! Lays the network out afresh, saying so when the layout library failed.
    void regenerate();
    //! The layout brought up to date as for every output (BringDwltLayoutUpToDate), through the window's routines.
    void bringLayoutUpToDate();
    //! Keeps whether the last layout run failed, saying so when it did.
    void tellLayout(DwltLayoutFailure failure);

    int rulerHeightPx() const;
    float visibleRows() const;

    ControlState &m_state;
    DwltNetworkOps m_network;
    std::unique_ptr<DwltSelectionMarks> m_marks;
    DwltEditModes m_modes;
    DwltThumbnail m_thumb;

    PictureBox *pic1 = nullptr;
    PictureBox *PIC2 = nullptr;
    PictureBox *pic3 = nullptr;
    QFrame *Frame1 = nullptr;
    QFrame *Shape2 = nullptr;
    QScrollBar *HScroll1 = nullptr;
    QScrollBar *VScroll1 = nullptr;
    QMenu *mnuView = nullptr;
    QMenu *popRuler = nullptr;
    QAction *mnu_zone = nullptr;
    DwltCanvasBinding *m_editing = nullptr;

    int32_t twipsPerPixelX = 15;
    int32_t twipsPerPixelY = 15;
    //! True while a canvas drag scrolls the view; the scroll handler then keeps the ranges.
    //! Days per step of the horizontal bar.
    int32_t m_hStep = 1;
    bool autoScroll = false;
    bool splitterDrag = false;
    bool m_layoutFailed = false;
    bool m_inChangeScroll = false;
    int m_thumbHeight = 73;
};

} // namespace varo
