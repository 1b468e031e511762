// The print preview of a 100,000-work bar chart, as the user waits for it:
// opening it (the page model taken over, the page grid counted and laid
// out, the buffers and the first thumbnail pass) must stay well under 1 s;
// moving to another page, zoomed or in the thumbnail window, well under 100 ms.
#include "device/drawobject.h"
#include "device/paintersurface.h"
#include "device/printset.h"
#include "model/ccalendar.h"
#include "model/cproject.h"
#include "pagedraw/chartsettings.h"
#include "pagedraw/drawpage.h"
#include "pagedraw/pagepass.h"
#include "pagedraw/pageplan.h"
#include "pagedraw/pagetarget.h"
#include "previewwindow/previewnavigation.h"
#include "previewwindow/previewscreen.h"
#include "previewwindow/previewsession.h"
#include "previewwindow/thumbnailpass.h"

#include "generatedplan.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace varo {

namespace {

constexpr double Start = 45292; // 2024-01-01
constexpr int Works = 100'000;
constexpr int PerDay = 20;

//! A bar chart of 100,000 works, 20 starting each day, on A4 portrait with 1.5 cm margins.
struct Plan
{
    // The body runs after the default member initializers, so view, tasks and calendar already
    // exist when they are wired together here.
    Plan()
    {
        view->RulerSet->Ruler(0)->setStartDate(Start);
        view->RulerSet->Ruler(0)->setUnitX(20);
        view->RulerSet->Ruler(0)->setScales(QStringLiteral("天"));
        view->RulerSet->Ruler(0)->setInterval(1);
        view->RulerSet->MainRuler()->setScales(QStringLiteral("月"));
        view->RulerSet->MainRuler()->setInterval(1);
        view->RowHeight = 300;
        view->TimeRulerHeight = 1;
        view->TStyle = 5;
        view->Rows = Works;
        view->mTasks = tasks;
        view->mCalendar = calendar;
        view->GridsInfo = QStringLiteral("1;");
        view->GridsWidth = QStringLiteral("150;");
        ps.mHDT = view;
        ps.mDWLT = std::make_shared<CDWLT>();
        ps.mSWLT = std::make_shared<CSWLT>();
        ps.mZYT = std::make_shared<CZYT>();
        ps.Flag = 横道图;
        ps.pWcm = 21;
        ps.pHcm = 29.7f;
        ps.bUPcm = ps.bDOWNcm = ps.bLcm = ps.bRcm = 1.5f;
        ps.bTitleCm = 1.5f;
        ps.bShowTimeScale = true;
        project.StartDate = Start;
        // Integer division: 100,000 / 20 = 5,000, plus 10 gives 5,010, and restTime takes the same
        // value.
        project.pjtime = float(Works / PerDay + 10);
        project.restTime = project.pjtime;
        tasks->reserve(Works);
        shown.reserve(Works);
        for (int i = 1; i <= Works; ++i) {
            const CTaskPtr t = flatBarWork(i, PerDay);
            t->drwES = t->drwPS;
            t->drwEF = t->drwPF;
            // Grid rows count from 1, so the last work stands in row 100,000, the value given to
            // view->Rows.
            t->HDTGridRow = i;
            tasks->Add(t);
            // The same pointer goes into both lists; shown is the list later handed to unload().
            shown.Add(t);
        }
        pass.mHdt = view;
    }

    PagePlan drawn() { return PagePlan{project, *calendar, *tasks, shown}; }

    CHDTPtr view = std::make_shared<CHDT>();
    CTasksPtr tasks = std::make_shared<CTasks>();
    CTasks shown;
    std::shared_ptr<CCalendar> calendar = std::make_shared<CCalendar>();
    QStringList remarks = QStringList(23, QString());
    CProject project;
    PrintSet ps;
    PagePass pass;
};

//! The window's drawing on pictures of a full-HD page area.
class PictureScreen : public PreviewScreen
{
public:
    // Keeps a reference, so the plan must outlive the screen. The PagePlan is built once here and
    // serves every thumbnail pass and zoomed page.
    explicit PictureScreen(Plan &plan) : m_plan(plan), m_drawn(plan.drawn()) {}

    QSize pageAreaSize() const override { return m_area.size(); }
    void clearPageArea() override { m_area.fill(Qt::gray); }
    void prepareBuffers() override
    {
        on(m_area, 1, [this](PageTarget &t) { PrepareBuffers(m_plan.ps, m_plan.pass, t); });
    }
    void drawThumbnails(const PageGridLayout &grid) override
    {
        on(m_area, 1, [&](PageTarget &t) {
            DrawThumbnails(m_plan.ps, m_drawn, m_charts, m_plan.remarks, m_plan.pass, grid, t);
        });
    }
    // The scale is worked out from drawPFDSX() at each call, not from the PFDSX the call before
    // has set: at 80 % it is 0.8 times drawPFDSX(). Both scales are stored before the page's size
    // is read and the page is drawn.
    QSize drawZoomedPage(float zoom) override
    {
        m_plan.ps.PreviewPFDSX = zoom;
        m_plan.ps.setPFDSX(m_plan.ps.drawPFDSX() * zoom);
        m_page = QImage(m_plan.ps.Pwidth(), m_plan.ps.Pheight(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so the page needs its white ground before anything
        // is drawn.
        m_page.fill(Qt::white);
        on(m_page, zoom,
           [this](PageTarget &t) { DrawPage(m_plan.ps, m_drawn, m_charts, m_plan.remarks, m_plan.pass, t); });
        return m_page.size();
    }
    // Showing, placing and focusing do nothing, so the times cover composing the page but not
    // bringing it to a display.
    void showZoomedPage(bool) override {}
    void placeZoomedPage(QPoint) override {}
    void focusPageArea() override {}

private:
    // Wraps the image in a surface, a picture and a page target that live only for this call; draw
    // must not keep the target.
    template<typename Draw>
    static void on(QImage &image, float zoom, Draw draw)
    {
        gfx::PainterSurface surface(&image);
        DrawObject picture(&surface);
        PageTarget target{picture, &image, image.size()};
        target.zoom = zoom;
        draw(target);
    }

    Plan &m_plan;
    PagePlan m_drawn;
    ChartSettings m_charts;
    QImage m_area{1900, 950, QImage::Format_RGB32};
    QImage m_page;
};

// Built at the first call and shared by the three benchmarks. Each calls it ahead of its timed
// loop, so creating the 100,000 works is not measured, but what one benchmark changes in ps or
// pass is still there for the next.
Plan &plan()
{
    static Plan shared;
    return shared;
}

// Each iteration builds a new session and navigation on the same plan and screen, so the screen's
// page area is allocated once, outside the timing.
void OpenPreviewOf100000Works(benchmark::State &state)
{
    Plan &p = plan();
    PictureScreen screen(p);
    for (auto _ : state) {
        PreviewSession session(p.ps, p.project, 1);
        PreviewNavigation nav(p.ps, p.pass, screen);
        nav.LayoutPageGrid();
        // Unloading is kept out of the measured time, yet must happen in every iteration so that
        // the next session does not open over a loaded one. The destructors of nav and session run
        // after timing resumes and are counted.
        state.PauseTiming();
        session.unload(p.view.get(), p.shown);
        state.ResumeTiming();
    }
    state.counters["pages"] = double(p.ps.PnumX * p.ps.PnumY);
}
BENCHMARK(OpenPreviewOf100000Works)->Unit(benchmark::kMillisecond)->Iterations(3);

//! The next page of the single-page view at 80 %, back and forth.
void NextZoomedPage(benchmark::State &state)
{
    Plan &p = plan();
    PictureScreen screen(p);
    PreviewSession session(p.ps, p.project, 1);
    PreviewNavigation nav(p.ps, p.pass, screen);
    nav.LayoutPageGrid();
    // Switching to the single page happens before the loop, so only the page moves are timed.
    nav.toolClicked(PreviewNavigation::ToolKey::Single);
    bool down = true;
    for (auto _ : state) {
        // Starts with Down and alternates: the ten iterations are five clicks each way, so the
        // walk stays around the starting page.
        nav.toolClicked(down ? PreviewNavigation::ToolKey::Down : PreviewNavigation::ToolKey::Up);
        down = !down;
    }
    session.unload(p.view.get(), p.shown);
}
BENCHMARK(NextZoomedPage)->Unit(benchmark::kMillisecond)->Iterations(10);

//! Four by four pages shown: the window of pages one row on, the chart buffer drawn again.
void NextThumbnailRow(benchmark::State &state)
{
    Plan &p = plan();
    PictureScreen screen(p);
    PreviewSession session(p.ps, p.project, 1);
    // Set before the grid is laid out, and it stays false in the shared plan after this benchmark
    // ends.
    p.ps.PreviewAllPages = false;
    PreviewNavigation nav(p.ps, p.pass, screen);
    nav.LayoutPageGrid();
    bool down = true;
    for (auto _ : state) {
        // Passes 1 first and then 0 in turn, five of each in ten iterations.
        nav.ScrollOneStep(down ? 1 : 0);
        down = !down;
    }
    session.unload(p.view.get(), p.shown);
}
BENCHMARK(NextThumbnailRow)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

} // namespace varo
