// The WBS tree of a 100,000-work plan: the works table's rows read in WBS
// order and the tree laid out, well under 1 s; one 1,600 x 1,000 screen
// scrolled to the tree's middle drawn, well under 16 ms.
#include "db/database.h"
#include "device/drawobject.h"
#include "device/moxmeta.h"
#include "device/paintersurface.h"
#include "device/printset.h"
#include "generatedplan.h"
#include "model/ctask.h"
#include "state/controlstate.h"
#include "store/wbstreeworks.h"
#include "store/workingdatabase.h"
#include "wbsdraw/drawwbs.h"
#include "wbsdraw/wbslayout.h"

#include <QDateTime>
#include <QImage>
#include <benchmark/benchmark.h>

namespace varo {

namespace {

constexpr int Works = 100'000;
constexpr int Width = 1600;
constexpr int Height = 1000;
//! Three full-width characters and a line of a 9-point font at 96 dpi.
const WbsMetrics Metrics{36, 12, 120};

//! The plan in its working database, the rows of the works table in WBS order.
struct Tree
{
    Tree() : plan(generatedPlan(Works))
    {
        CreateWorkingDatabase(state, QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
        state.Tasks = plan;
        Database &db = state.liveDatabase();
        Transaction rows(db);
        for (const CTaskPtr &work : *plan)
            db.execute(QStringLiteral("insert into 工作表 (ID, Name, WBS, BLevel, Flow) values (?, ?, ?, ?, ?)"),
                       {work->Id, work->Name, work->WBS, work->BLevel, work->Flow});
        rows.commit();
        ids = WbsTreeWorkIds(db);
    }

    CTasksPtr plan;
    ControlState state;
    std::vector<int32_t> ids;
};

Tree &tree()
{
    static Tree built;
    return built;
}

void WbsRowsOf100000Works(benchmark::State &state)
{
    Database &db = tree().state.liveDatabase();
    for (auto _ : state)
        benchmark::DoNotOptimize(WbsTreeWorkIds(db));
}
BENCHMARK(WbsRowsOf100000Works)->Unit(benchmark::kMillisecond);

void WbsLayoutOf100000Works(benchmark::State &state)
{
    Tree &t = tree();
    WbsLayout layout(*t.plan);
    for (auto _ : state) {
        layout.CreatWBS(t.ids, Metrics);
        benchmark::DoNotOptimize(layout.lngWbsWidth);
    }
}
BENCHMARK(WbsLayoutOf100000Works)->Unit(benchmark::kMillisecond);

void WbsScreenOf100000Works(benchmark::State &state)
{
    Tree &t = tree();
    WbsLayout layout(*t.plan);
    layout.CreatWBS(t.ids, Metrics);
    PrintSet print;
    print.Flag = 画WBS树;
    FontType font;
    font.FontName = QStringLiteral("DejaVu Sans");
    font.FontSize = 9;
    print.setWorkFont(font);
    print.setOffsetX(layout.lngWbsWidth / 2);
    QImage canvas(Width, Height, QImage::Format_RGB32);
    gfx::PainterSurface surface(&canvas);
    DrawObject picture(&surface);
    const WbsScene scene{*t.plan, print, picture, QSize(Width, Height), QStringLiteral("办公楼"), 1};
    for (auto _ : state) {
        canvas.fill(Qt::white);
        MoxMeta meta;
        DrawWbsDiagram(meta, scene);
        meta.GetHDC(nullptr);
    }
}
BENCHMARK(WbsScreenOf100000Works)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace varo
