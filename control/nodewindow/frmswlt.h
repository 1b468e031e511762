#pragma once

#include "model/ctasks.h"
#include "nodeedit/swltmousestate.h"
#include "nodeedit/swltnoteeditor.h"
#include "nodewindow/swltoverviewstrip.h"
#include "nodewindow/swltundo.h"
#include "ui/chartwindow.h"
#include "varo_chart_export.h"

#include <QSize>
#include <QString>

class QAction;
class QFrame;
class QMenu;
class QMenuBar;
class QScrollBar;

namespace varo {

class CSWLT;
class ControlState;
class PictureBox;
class SwltCanvasBinding;
struct ControlGlobals;

/*!
 * The modal window "单代号网络图": the plan as an activity-on-node network
 * on one canvas with its two scroll bars. Every opening lays the works out
 * afresh; zoom, scrolling, find, snap, the display kinds and the automatic
 * layout on request act on the works' box corners (Cx2, Cy2) and on the
 * control's single-code view (zoom, offsets, display kind), which outlive
 * the window. The canvas keeps its picture: pic1_Paint draws it, painting
 * only shows it. Notes are stored at zoom 1 and scaled by the drawing only.
 */
class VARO_CHART_EXPORT frmSWLT : public ChartWindow
{
    Q_OBJECT

public:
    //! \a globals: the control's values the relation dialog reads.
    frmSWLT(ControlState &state, ControlGlobals &globals, QWidget *owner = nullptr);
    ~frmSWLT() override;

    //! The mouse mode, the works and notes under the pointer and the gesture's places; the drawing and the keys read it.
    SwltMouseState mouse;
    //! The successor chosen when a relation is drawn between two boxes.
    CTaskPtr eTask;
    //! The drawing's extent, pixels at zoom 1 (CalPageNum).
    int32_t maxx = 0;
    int32_t maxy = 0;
    //! Caption, page model and title for this window, then page count and canvas.
    void Activate() override;
    //! Draws the network with its notes, the selection and the mouse mode's overlay into the canvas.
    void pic1_Paint();
    //! The canvas after a gesture, with \a overview the overview strip too when it is shown.
    void repaintCanvas(bool overview);
    //! Puts the note editing's feedback on the canvas after a mouse event: the drag rectangle
    //! XORed, the grips of a note just found framed.
    void showNoteFeedback();
    //! The drawing's extent, the page grid at the current zoom and the scroll ranges.
    void CalPageNum();

    //! A new undo list holding the places of every shown work.
    void ResumeAutoChange();
    //! An undo record of the selected works' places.
    void ResumeMove();
    //! Puts the works of the last undo record back.
    void DwltResume();
    const CresumeS &resumes() const { return m_undo.records(); }

    void MnuSwltExtend1_Click();
    void MnuSwltReduce1_Click();
    void MnuSwltShowNormal_Click();
    //! Scrolls the current work's box into view and marks it.
    void MnuSwltFind_Click();
    //! Lines up boxes that nearly line up.
    void MnuSwltSnap_Click();
    //! The question of the automatic layout, then only the undo snapshot, page count and canvas.
    void MnuSwltAutoDraw_Click();
    //! Lays the network out afresh after asking (menu "自动布图").
    void mnu_auto_Click();
    void MnuSwltDelPic_Click();
    void MnuShowtime_click();
    void MnuSwltLocalShow_Click();
    //! The page set-up of the network, then the canvas again.
    void cmd设置_Click();
    //! The print preview of the network at the window's zoom, owned by the window; the canvas again after.
    void DoPreview();

    //! "显示区域图": shows or hides the overview strip above the canvas.
    void mnu_zone_Click();
    //! Draws the whole network in outline on the strip at its own scale and places the frame; only while shown.
    void Picture1_Paint();
    //! The strip's mouse: a press in the frame holds it, a move drags it, the release scrolls the canvas there.
    void Picture1_MouseDown(QPoint at);
    void Picture1_MouseMove(QPoint at);
    void Picture1_MouseUp();

    //! The display kinds: which times the boxes show.
    void MnuSwltTimeFirst_Click();
    void MnuSwltTimeFL_Click();
    void MnuSwltTimeLater_Click();
    void MnuSwltTimePlan_Click();
    void MnuSwltTimegood_Click();
    void MnuSwltTimePP_Click();
    void MnuSwltTimePra_Click();

    //! SwltBoxW, SwltBoxH: a box at zoom 1, pixels, taken at opening.
    QSize boxSize() const { return m_box; }
    PictureBox *canvas() const { return pic1; }
    QScrollBar *hScroll() const { return HScroll1; }
    QScrollBar *vScroll() const { return VScroll1; }
    QMenu *viewMenu() const { return mnuView; }
    PictureBox *overview() const { return Picture1; }
    //! The frame on the strip marking what the canvas shows.
    QFrame *overviewFrame() const { return Shape2; }
    QAction *overviewEntry() const { return mnu_zone; }
    SwltNoteEditor &notes() { return m_notes; }
    //! The scale the strip was last drawn at.
    float overlookScale() const { return OverlookScale; }

protected:
    bool event(QEvent *event) override;
    void resized() override;
    void keyPressEvent(QKeyEvent *event) override;
    //! The window's own surface is the band under the strip: dragging it sets the strip's height.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void buildMenu();
    void Load();
    void placeParts();
    //! Where the window's inner area starts, under the menu bar.
    int innerTop() const;
    void placeScrollBars();
    void SetSwltScrollRanges(int32_t extentX, int32_t extentY);
    //! Shows or hides \a bar for a drawing \a extent long over \a shown pixels; a hidden bar scrolls nothing away.
    void setRange(QScrollBar *bar, int32_t extent, int32_t shown, int32_t &offset);
    void onScroll(QScrollBar *bar, int32_t &offset, int value);
    void setZoom(float zoom);
    void setDisplayKind(const QString &style);
    bool askAutoLayout() const;
    void deleteNote(bool picture);
    void drawMark();
    void buildOverview();
    void placeOverviewFrame();

    CSWLT &view() const;
    const CTasks &selection() const;

    ControlState &m_state;
    SwltUndo m_undo;
    QSize m_box;

    PictureBox *pic1 = nullptr;
    SwltCanvasBinding *m_canvasBinding = nullptr;
    QScrollBar *HScroll1 = nullptr;
    QScrollBar *VScroll1 = nullptr;
    QMenuBar *MenuBar = nullptr;
    QMenu *mnuView = nullptr;
    QAction *mnu_zone = nullptr;
    QAction *mnuView_PrintView = nullptr;

    PictureBox *Picture1 = nullptr;
    //! The bar that follows the strip's lower edge while it is dragged.
    QWidget *Picsplit = nullptr;
    QFrame *Shape2 = nullptr;
    SwltOverviewStrip m_strip {mouse.strMode};
    float OverlookScale = 0;
    int m_stripHeight = 0;
    SwltNoteEditor m_notes;
};

} // namespace varo
