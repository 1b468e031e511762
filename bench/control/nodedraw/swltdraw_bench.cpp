// One 1,600 x 1,000 screen of a 100,000-work single-code network, scrolled
// to its middle, drawn with its relations and boxes: well under 16 ms.
// Drawing the same screen again is a repaint; a screen never drawn before
// (each paint a screen further on) lays all its texts out anew; after a
// relation changed the relations are read again.
#include "swltgrid.h"
#include "device/drawobject.h"
#include "device/moxmeta.h"
#include "device/paintersurface.h"
#include "device/printset.h"
#include "generatedplan.h"
#include "model/ctask.h"
#include "nodedraw/drawswlt.h"
#include "nodedraw/swltboxsize.h"
#include "views/cswlt.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace varo {

namespace {

using namespace swltgrid;

struct Network
{
    explicit Network(int works) : plan(chainedPlan(works))
    {
        place(*plan, *view);
        int i = 0;
        float finish = 0;
        for (const CTaskPtr &w : *plan) {
            // Every tenth work waits a day: its relation is labelled.
            w->TES = finish + (i % 10 == 0 ? 1 : 0);
            w->TEF = w->TES + w->PlanTime;
            w->FT = i % 3 == 0 ? 0 : 2;
            w->drwPS = w->TES;
            w->drwPF = w->TEF;
            finish = w->TEF;
            ++i;
        }
        print.mSWLT = view;
        print.Flag = 单代号;
        print.WGJC = 0x0000FF;
        print.WYBC = 0xFF0000;
        print.setPstyle(QStringLiteral("计划"));
        FontType font;
        font.FontName = QStringLiteral("DejaVu Sans");
        font.FontSize = 9;
        print.setWorkFont(font);
    }

    CTasksPtr plan;
    CSWLTPtr view = std::make_shared<CSWLT>();
    PrintSet print;
};

//! What one screen draws: both layers, or the lines or the boxes alone.
enum Layers { Both, Lines, Boxes };

//! The next screen to the right, or the first of the next band of rows.
void scrollOn(CSWLT &view, int works)
{
    view.OffsetX += Width;
    if (view.OffsetX < Columns * StepX)
        return;
    view.OffsetX = 0;
    view.OffsetY = (view.OffsetY + Height) % (works / Columns * StepY);
}

//! What changes between two paints.
enum Change { Nothing, Scrolled, RelationEdited };

void drawScreen(Network &network, benchmark::State &state, Layers layers, Change change)
{
    QImage canvas(Width, Height, QImage::Format_RGB32);
    gfx::PainterSurface surface(&canvas);
    DrawObject picture(&surface);
    const SwltScene scene{45292, *network.plan, network.print, picture, QSize(Width, Height), SwltBoxSize()};
    CSWLT &view = *network.view;
    const QPoint middle(view.OffsetX, view.OffsetY);
    for (auto _ : state) {
        if (change == Scrolled)
            scrollOn(view, network.plan->Count());
        if (change == RelationEdited)
            view.mLinks.clear();
        canvas.fill(Qt::white);
        MoxMeta meta;
        meta.GetHDC(&surface);
        if (layers != Boxes)
            DrawSwltRelations(meta, scene);
        if (layers != Lines)
            DrawSwltNodes(meta, scene);
        meta.GetHDC(nullptr);
        benchmark::DoNotOptimize(canvas.constBits());
    }
    view.OffsetX = middle.x();
    view.OffsetY = middle.y();
}

Network &network()
{
    static Network network(100'000);
    return network;
}

void SingleCodeScreenOf100000Works(benchmark::State &state)
{
    drawScreen(network(), state, Layers(state.range(0)), Nothing);
}

BENCHMARK(SingleCodeScreenOf100000Works)->Arg(Both)->Arg(Lines)->Arg(Boxes)->Unit(benchmark::kMillisecond);

void SingleCodeNewScreenOf100000Works(benchmark::State &state)
{
    drawScreen(network(), state, Both, Scrolled);
}

BENCHMARK(SingleCodeNewScreenOf100000Works)->Unit(benchmark::kMillisecond);

void SingleCodeScreenAfterARelationEditOf100000Works(benchmark::State &state)
{
    drawScreen(network(), state, Both, RelationEdited);
}

BENCHMARK(SingleCodeScreenAfterARelationEditOf100000Works)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace varo
