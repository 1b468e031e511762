#pragma once

#include "previewwindow/previewchart.h"
#include "previewwindow/previewnavigation.h"
#include "previewwindow/previewscreen.h"
#include "previewwindow/previewsources.h"
#include "varo_chart_export.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QToolButton;
class QScrollBar;
class QToolBar;

namespace varo {

// moc reads this header: it includes nothing that names things in Chinese.
class PictureBox;
class PrintOutput;
class PreviewSession;
struct PagePass;
struct PageTarget;

/*!
 * The modal print preview: the chart the page model is set to, as a grid
 * of page thumbnails or as one page at a chosen zoom, with the page set-up
 * and other settings at hand. It takes the page model over when it is
 * made and gives it back when it closes (PreviewSession); the navigation
 * (PreviewNavigation) decides what is shown, the window draws it. The
 * printing and chart-size buttons are reached through their accessors.
 */
class VARO_CHART_EXPORT FrmPreview : public QDialog, private PreviewScreen
{
    Q_OBJECT

public:
    FrmPreview(const PreviewSources &sources, const PreviewChart &chart, QWidget *owner = nullptr);
    ~FrmPreview() override;

    //! The page model is given back however the window closes.
    void done(int result) override;

    PagePass &pass() { return *m_pass; }
    PreviewNavigation &navigation() { return m_nav; }
    PreviewSession &session() { return *m_session; }
    //! The thumbnail pass, for the commands that change the page grid.
    void ShowAllPages();
    //! Lays the page grid out afresh in the page area and draws it.
    void LayoutPageGrid();
    //! Shows the navigation's state in the controls.
    void syncControls();

    //! "格式设置" (0) and "其它设置" (1).
    void Command1_Click(int index);
    //! "宽+" (0), "宽-" (1), "高+" (2), "高-" (3); finer steps with \a modifier (Shift, Ctrl or Alt).
    void Command2_MouseUp(int index, bool modifier);
    //! "打印本页": the zoomed page, as one job.
    void Command3_Click();
    //! "全部打印": every page of the grid, a job each.
    void Command4_Click();
    //! "退出".
    void Command5_Click();

    QToolBar *toolbar() const { return Toolbar1; }
    QAction *toolAction(PreviewNavigation::ToolKey key) const { return m_tools[size_t(key)]; }
    QComboBox *zoomList() const { return Combo1; }
    QToolButton *Command1(int index) const { return m_command1[size_t(index)]; }
    //! "宽+", "宽-", "高+", "高-".
    QToolButton *Command2(int index) const { return m_command2[size_t(index)]; }
    QToolButton *Command3() const { return m_command3; }
    QToolButton *Command4() const { return m_command4; }
    QToolButton *Command5() const { return m_command5; }
    PictureBox *pageArea() const { return pic1; }
    PictureBox *zoomedPage() const { return PicA; }
    QScrollBar *hScroll() const { return HScroll1; }
    QScrollBar *vScroll() const { return VScroll1; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSize pageAreaSize() const override;
    void clearPageArea() override;
    void prepareBuffers() override;
    void drawThumbnails(const PageGridLayout &grid) override;
    QSize drawZoomedPage(float zoom) override;
    void showZoomedPage(bool shown) override;
    void placeZoomedPage(QPoint at) override;
    void focusPageArea() override;

    void buildToolbar();
    void buildPageArea();
    QToolButton *addButton(const QString &caption, const QString &tip);
    //! Runs a handler at the event edge, then shows the state it left.
    void handle(const std::function<void()> &handler);
    void Form_Resize();
    //! Runs \a print on the output installed for the process, else on the printers.
    void printOn(const std::function<void(PrintOutput &)> &print);
    //! Composes the page the pass names whole on \a target.
    void drawPage(PageTarget &target);

    PreviewSources m_sources;
    std::unique_ptr<PagePass> m_pass;
    std::unique_ptr<PreviewSession> m_session;
    PreviewNavigation m_nav;
    bool m_unloaded = false;

    QToolBar *Toolbar1 = nullptr;
    std::array<QAction *, 6> m_tools{};
    QComboBox *Combo1 = nullptr;
    std::array<QToolButton *, 2> m_command1{};
    QAction *m_otherSetAction = nullptr;
    std::array<QToolButton *, 4> m_command2{};
    QToolButton *m_command3 = nullptr;
    QToolButton *m_command4 = nullptr;
    QToolButton *m_command5 = nullptr;
    PictureBox *pic1 = nullptr;
    PictureBox *PicA = nullptr;
    QScrollBar *HScroll1 = nullptr;
    QScrollBar *VScroll1 = nullptr;
};

} // namespace varo
