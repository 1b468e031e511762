/*
 * Shows the tree of works while keeping layout apart from view. CreatWBS writes zoom-1 boxes into
 * the works, SetupWbsScrollBars sizes the bars from the resulting extent, and Pic_Paint draws with
 * the zoom and offsets held in the PrintSet, so they run in that order. A moved bar only goes
 * through followBars and a repaint. Because the PrintSet also serves other chart kinds and the
 * preview, the window's own target is selected before zoom or offsets are read or written.
 */
#include "wbswindow/frmwbs.h"

#include "base/screenmetrics.h"
#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/drawtargetscope.h"
#include "device/moxmeta.h"
#include "device/paintersurface.h"
#include "device/printset.h"
#include "model/cproject.h"
#include "previewwindow/previewchart.h"
#include "previewwindow/previewopener.h"
#include "state/controlstate.h"
#include "store/wbstreeworks.h"
#include "ui/eventguard.h"
#include "ui/picturebox.h"
#include "wbsdraw/drawwbs.h"
#include "wbswindow/wbsscrollbars.h"
#include "wbswindow/wbszoom.h"

#include <QEvent>
#include <QScopeGuard>
#include <algorithm>
#include <QScrollBar>

namespace varo {

namespace {

const QString Caption = QStringLiteral("WBS结构");
const QString PrintTitle = QStringLiteral("WBS结构图");
constexpr int ScrollBarWidth = 16;
//! The horizontal bar stands this far above the picture's bottom edge.
constexpr int BarLift = 10;

} // namespace

// The layout keeps a reference to this work list, so the list must outlive the window.
frmWBS::frmWBS(ControlState &state, QWidget *owner) : QDialog(owner), m_state(state), m_layout(*state.Tasks)
{
    setWindowTitle(Caption);
    setModal(true);
    const ScreenMetrics &screen = ScreenMetrics::current();
    // The size is given in twips: at 15 twips per pixel it comes to 461 by 350 pixels.
    resize(vb::CLng(6915 / screen.twipsPerPixelX()), vb::CLng(5250 / screen.twipsPerPixelY()));
    Pic = new PictureBox(this);
    HScroll1 = new QScrollBar(Qt::Horizontal, Pic);
    VScroll1 = new QScrollBar(Qt::Vertical, Pic);
    for (QScrollBar *bar : {HScroll1, VScroll1}) {
        bar->setFocusPolicy(Qt::NoFocus);
        // Done before the handler is connected, so setting the range cannot trigger a paint here.
        bar->setRange(0, 0);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            RunGuarded([this] {
                followBars();
                Pic_Paint();
            });
        });
    }
    RunGuarded([this] { Load(); });
}

frmWBS::~frmWBS() = default;

PrintSet &frmWBS::print() const
{
    return *m_state.printSet;
}

float frmWBS::zoom() const
{
    const DrawTargetScope target(print(), 画WBS树, 窗体);
    return print().PFDSX();
}

// ---- Opening, activation, placing ----

void frmWBS::Load()
{
    PrintSet &ps = print();
    DrawTargetScope::switchTo(ps, 画WBS树, 窗体);
    // Zoom and offsets are reset on opening but not in Activate, so a zoom survives switching away
    // and back.
    ps.setPFDSX(1);
    ps.setOffsetX(0);
    ps.setOffsetY(0);
    CreatWBS();
}

void frmWBS::Activate()
{
    PrintSet &ps = print();
    DrawTargetScope::switchTo(ps, 画WBS树, 窗体);
    CreatWBS();
    SetupWbsScrollBars();
    Pic_Paint();
}

bool frmWBS::event(QEvent *e)
{
    // Activations before the first show are left to showEvent, which sets m_loaded and does the
    // first Activate itself.
    if (e->type() == QEvent::WindowActivate && m_loaded)
        RunGuarded([this] { Activate(); });
    return QDialog::event(e);
}

void frmWBS::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_loaded) {
        m_loaded = true;
        RunGuarded([this] { Activate(); });
    }
}

void frmWBS::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    RunGuarded([this] {
        // The picture takes its new size first, since bar ranges and positions are computed from
        // it. A resize leaves the layout untouched.
        Pic->setGeometry(0, 0, width(), height());
        SetupWbsScrollBars();
        Pic_Paint();
    });
}

// ---- Layout and drawing ----

void frmWBS::CreatWBS()
{
    // Measured with the work font as it is, never as a zoom left it: the layout is at zoom 1.
    QImage sample(1, 1, QImage::Format_RGB32);
    gfx::PainterSurface surface(&sample);
    DrawObject measure(&surface);
    const FontType font = print().WorkFont();
    gfx::FontSpec face = measure.Font();
    if (!font.FontName.isEmpty())
        face.name = font.FontName;
    face.size = double(font.FontSize);
    measure.setFont(face);
    m_layout.CreatWBS(WbsTreeWorkIds(m_state.liveDatabase()), WbsMetrics::measured(measure, m_state.Project->Name));
}

void frmWBS::Pic_Paint()
{
    const DrawTargetScope target(print(), 画WBS树, 窗体);
    Pic->fitPicture();
    QImage &picture = Pic->picture();
    picture.fill(Pic->backColor());
    {
        gfx::PainterSurface surface(&picture);
        DrawObject obj(&surface);
        obj.ForeColor = gfx::colors::Black;
        MoxMeta meta;
        const WbsScene scene{*m_state.Tasks, print(), obj, picture.size(), m_state.Project->Name, zoom()};
        DrawWbsDiagram(meta, scene);
        meta.GetHDC(nullptr);
    }
    Pic->update();
}

// ---- Scroll bars and zoom ----

void frmWBS::SetupWbsScrollBars()
{
    const double z = zoom();
    setRange(VScroll1, z * m_layout.lngWbsHeight, Pic->height());
    setRange(HScroll1, z * m_layout.lngWbsWidth, Pic->width());
    placeBars();
}

void frmWBS::setRange(QScrollBar *bar, double zoomed, int32_t shown)
{
    // A 1500-pixel diagram on an 800-pixel picture gives (1500 - 800 + 200) / 50 = 18 steps. No
    // value means the diagram fits: the maximum drops to 0, which pulls the bar back to 0 and,
    // through valueChanged, the offset too.
    const std::optional<int32_t> max = WbsScrollBars::maximum(zoomed, shown);
    bar->setMaximum(max.value_or(0));
    bar->setVisible(max.has_value());
}

void frmWBS::placeBars()
{
    const int w = Pic->width();
    const int h = Pic->height();
    HScroll1->setGeometry(0, h - ScrollBarWidth - BarLift, w, ScrollBarWidth);
    // setRange must have run by now, as the vertical bar ends where a visible horizontal one
    // starts: in a picture 350 high both meet at 350 - 26 = 324.
    const int below = HScroll1->isVisible() ? ScrollBarWidth + BarLift : 0;
    VScroll1->setGeometry(w - ScrollBarWidth, 0, ScrollBarWidth, std::max(1, h - below));
}

void frmWBS::followBars()
{
    const DrawTargetScope target(print(), 画WBS树, 窗体);
    const float z = print().PFDSX();
    print().setOffsetX(WbsScrollBars::offsetFor(HScroll1->value(), z));
    print().setOffsetY(WbsScrollBars::offsetFor(VScroll1->value(), z));
}

void frmWBS::setZoom(float z)
{
    {
        const DrawTargetScope target(print(), 画WBS树, 窗体);
        print().setPFDSX(z);
    }
    SetupWbsScrollBars();
    // A bar whose value stays the same sends no valueChanged, yet its offset depends on the zoom:
    // 6 steps are 300 picture pixels, or 200 layout pixels at zoom 1.5.
    followBars();
    Pic_Paint();
    CalPageNum();
}

void frmWBS::MnudwltExtend1_Click()
{
    setZoom(WbsZoom::zoomedIn(zoom()));
}

void frmWBS::MnudwltReduce1_Click()
{
    setZoom(WbsZoom::zoomedOut(zoom()));
}

// ---- Pages and preview ----

void frmWBS::CalPageNum()
{
    const double z = zoom();
    const DrawTargetScope target(print(), 画WBS树, 打印预览);
    int32_t across = vb::CLng(z * m_layout.lngWbsWidth);
    int32_t down = vb::CLng(z * m_layout.lngWbsHeight);
    print().SetNumXY(across, down);
}

void frmWBS::DoPreview()
{
    PrintSet &ps = print();
    const float z = zoom();
    CalPageNum();
    // The window's drawing target comes back however the preview ends.
    const DrawTargetScope screen(ps, 画WBS树, 窗体);
    ps.InitPrintSet();
    // The window's zoom becomes the print scale: the pages show the tree as the window does.
    ps.setDrawPFDSX(z);
    ps.setTtext(m_state.Project->Name + PrintTitle);
    // Declared after the scope above, so it runs before that scope restores the target. The kind
    // is selected again first so that the zoom lands on the WBS tree, and the zoom is set before
    // followBars, which converts the bar positions with it.
    const auto back = qScopeGuard([this, &ps, z] {
        DrawTargetScope::switchKind(ps, 画WBS树);
        ps.PreviewPFDSX = 1;
        ps.setPFDSX(z);
        // The preview counts its pages from the diagram's corner: the window shows where its bars stand.
        followBars();
        Pic_Paint();
    });
    // Unscaled, since the zoom travels separately as DrawPFDSX.
    const QSize extent(m_layout.lngWbsWidth, m_layout.lngWbsHeight);
    RunPreview(m_state, 画WBS树, PreviewChart{nullptr, nullptr, extent}, *m_state.Tasks, nullptr, nullptr);
}

} // namespace varo
