// The feedback of the mouse on a 100,000-work single-code network, one
// 1,600 x 1,000 screen scrolled to its middle: a drag step (the outlines
// moved and XOR-drawn again over the picture, as the window shows them)
// and a hover step (the work under the pointer found): well under 16 ms.
#include "../nodedraw/swltgrid.h"
#include "device/paintersurface.h"
#include "generatedplan.h"
#include "model/ctask.h"
#include "nodedraw/paintswlt.h"
#include "nodedraw/swltboxsize.h"
#include "nodeedit/swltcanvas.h"
#include "nodeedit/swltmousecontroller.h"
#include "views/cswlt.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace varo {

namespace {

using namespace swltgrid;

//! A canvas that never scrolls: the steps stay inside it.
class StillCanvas : public SwltCanvas
{
public:
    QSize canvasSize() const override { return {Width, Height}; }
    Bar hBar() const override { return {}; }
    Bar vBar() const override { return {}; }
    void setHBar(int32_t) override {}
    void setVBar(int32_t) override {}
    void repaint(bool) override {}
    void popupMenu(QPoint) override {}
    void recordMove() override {}
    void editRelation(const CTaskPtr &) override {}
};

struct Network
{
    explicit Network(int works) : plan(chainedPlan(works))
    {
        place(*plan, view);
        picture.fill(Qt::white);
    }

    //! A point in the middle of the screen's work at \a column and \a row.
    QPoint inside(int column, int row) const { return {column * StepX + 50, row * StepY + 25}; }

    //! One mouse move and the feedback the window shows for it.
    void step(QPoint at)
    {
        controller.MouseMove(at);
        const SwltOverlay now = controller.overlay(gfx::colors::White);
        gfx::PainterSurface surface(&picture);
        DrawSwltGesture(surface, shown);
        DrawSwltGesture(surface, now);
        shown = now;
    }

    CTasksPtr plan;
    CTasksPtr selection = std::make_shared<CTasks>();
    CTaskPtr current;
    CSWLT view;
    SwltMouseState mouse;
    StillCanvas canvas;
    SwltMouseController controller {{plan, selection, current, view, SwltBoxSize(), canvas, mouse, nullptr}};
    QImage picture {Width, Height, QImage::Format_RGB32};
    SwltOverlay shown;
};

//! Drags the selection of the first \a selected works of the screen by steps of a few pixels back and forth.
void BM_DragStep(benchmark::State &state)
{
    Network network(100000);
    const int selected = int(state.range(0));
    const int across = Width / StepX;
    for (int i = 0; i < selected; ++i) {
        const int column = i % across, row = i / across;
        const int32_t index = (network.view.OffsetY / StepY + row) * Columns + network.view.OffsetX / StepX + column;
        network.selection->Add(network.plan->Item(index + 1));
    }
    const QPoint grab = network.inside(0, 0);
    network.step(grab);
    network.controller.MouseDown(SwltMouseController::LeftButton, 0, grab);
    int i = 0;
    for (auto _ : state)
        network.step(grab + QPoint(++i % 2 ? 3 : 0, 0));
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_DragStep)->Arg(1)->Arg(90)->Unit(benchmark::kMicrosecond);

//! Moves the pointer from one box to the next: the whole list is walked for the work on top.
void BM_HoverStep(benchmark::State &state)
{
    Network network(100000);
    int i = 0;
    for (auto _ : state)
        network.step(network.inside(++i % 2, 3));
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_HoverStep)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace varo
