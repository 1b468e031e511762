// A duration and a predecessor typed into the task grid of a 100,000-work
// plan (100 summaries over nine sub-summaries of ten works, the works of
// each summary chained): the cell editor's commit with its loop check and
// calculation, the save of the changed rows and a refill that shows the
// grid's screen and one screen of the bar chart again. A commit must show
// its result well under 0.3 s.
#include "device/drawobject.h"
#include "device/moxmeta.h"
#include "device/paintersurface.h"
#include "generatedplan.h"
#include "hdtedit/celleditor.h"
#include "hdtedit/celleditorhost.h"
#include "hdtedit/editflags.h"
#include "planops/taskgrid.h"
#include "schedule/schedulecalc.h"
#include "hdtdraw/drawhdt.h"
#include "hdtdraw/hdtscene.h"
#include "state/controlstate.h"
#include "store/workingdatabase.h"
#include "views/chdt.h"

#include <QHash>
#include <QImage>
#include <benchmark/benchmark.h>

namespace varo {

namespace {

constexpr int Works = 100'000;
constexpr int ScreenRows = 50;
constexpr int Width = 1600;
constexpr int Height = 1000;

//! The grid of the whole plan by id; a refill after each report writes the rows of one screen and draws the chart's screen.
class ScreenGrid : public TaskGrid, public CellEditorHost
{
public:
    explicit ScreenGrid(ControlState &state) : m_state(state), m_canvas(Width, Height, QImage::Format_RGB32)
    {
        int32_t row = 0;
        for (const CTaskPtr &work : *state.Tasks) {
            m_ids.insert(++row, QString::number(work->Id));
            work->HdtRow = row;
            m_shown.Add(work);
        }
        // As the control, the grid and chart follow the document's reports of each commit.
        QObject::connect(&state, &PlanDocument::reported, [this] { RefreshGridAndChart(); });
    }

    int32_t row = 1;
    int32_t col = 3;

    int32_t TopRow() const override { return m_top; }
    void setTopRow(int32_t r) override { m_top = r; }
    int32_t Rows() const override { return Works + 2; }
    QString TextMatrix(int32_t r, int32_t c) const override
    {
        return c == 1 ? m_ids.value(r) : m_cells.value({r, c});
    }
    void setTextMatrix(int32_t r, int32_t c, const QString &text) override { m_cells[{r, c}] = text; }
    void setRows(int32_t) override {}
    int32_t Cols() const override { return 10; }
    int32_t ColWidth(int32_t) const override { return 0; }
    int16_t ColAlignment(int32_t) const override { return 9; }
    int32_t RowHeight(int32_t) const override { return 240; }
    void setRowHeight(int32_t, int32_t) override {}
    void setRedraw(bool) override {}
    int32_t gridRow() const override { return row; }
    int32_t gridCol() const override { return col; }
    void setGridCell(int32_t r, int32_t) override { row = r; }
    int16_t defaultTaskType() const override { return 0; }
    int32_t chartRows() const override { return m_state.printSet->mHDT->Rows; }
    void RefreshGridAndChart()
    {
        for (int32_t r = m_top; r < m_top + ScreenRows; ++r) {
            const CTaskPtr work = m_state.Tasks->Item(m_ids.value(r));
            m_cells[{r, 2}] = work->Name;
            m_cells[{r, 3}] = QString::number(work->PlanTime);
        }
        gfx::PainterSurface surface(&m_canvas);
        DrawObject picture(&surface);
        m_canvas.fill(Qt::white);
        CHDT &view = *m_state.printSet->mHDT;
        view.mDJXRectCol.RemoveAll();
        MoxMeta meta;
        meta.GetHDC(&surface);
        meta.ShadowPic = &picture;
        const HdtScene scene{*m_state.printSet, *m_state.Project, m_shown, nullptr};
        DrawHdt(scene, view, &picture, meta, RECT{0, 0, Width, Height}, 0);
        meta.GetHDC(nullptr);
        benchmark::DoNotOptimize(m_canvas.constBits());
    }

private:
    ControlState &m_state;
    QHash<int32_t, QString> m_ids;
    QHash<QPair<int32_t, int32_t>, QString> m_cells;
    CTasks m_shown;
    QImage m_canvas;
    int32_t m_top = Works / 2;
};

//! The plan in a control's state, calculated, with the view on its middle.
struct PlanInView
{
    explicit PlanInView(const CTasksPtr &plan)
    {
        CreateWorkingDatabase(state);
        for (const CTaskPtr &work : *plan)
            state.Tasks->Add(work);
        CHDT &view = *state.printSet->mHDT;
        view.RulerSet->Ruler(0)->setStartDate(state.Project->StartDate);
        view.RulerSet->Ruler(0)->setUnitX(20);
        view.RowHeight = 300;
        view.TStyle = 1;
        view.mTasks = state.Tasks;
        view.mCalendar = state.Calendar;
        view.OffsetY = Works / 2 * 20;
        state.changes().markAll();
        ScheduleCalc(state.scheduleModel()).CalcKeyPath(true);
    }

    ControlState state;
};

void DurationTypedIntoTheGridOf100000Works(benchmark::State &bench)
{
    PlanInView plan(chainedPlan(Works));
    ScreenGrid grid(plan.state);
    EditFlags flags;
    CellEditor editor(plan.state, plan.state, grid, grid, flags);
    grid.row = Works / 2 + 5;
    int duration = 3;
    for (auto _ : bench) {
        editor.PlaceCellEditor();
        duration = duration == 3 ? 4 : 3;
        editor.Validate(QString::number(duration));
    }
}

// The top-level summaries follow one another as well, so the loop check of a
// predecessor typed in the middle walks on through every later summary and
// all the works below it: half of the plan.
void PredecessorTypedIntoTheGridOf100000Works(benchmark::State &bench)
{
    const CTasksPtr works = chainedPlan(Works);
    CTaskPtr previous;
    for (const CTaskPtr &work : *works) {
        if (work->BLevel != 1)
            continue;
        if (previous) {
            QString type = QStringLiteral("FS");
            previous->addJoin1(QString::number(work->Id), type, 0);
            work->addJoin(QString::number(previous->Id), type, 0);
        }
        previous = work;
    }
    PlanInView plan(works);
    ScreenGrid grid(plan.state);
    EditFlags flags;
    CellEditor editor(plan.state, plan.state, grid, grid, flags);
    grid.row = Works / 2 + 5;
    grid.col = 6;
    const CTaskPtr typed = plan.state.Tasks->Item(grid.TextMatrix(grid.row, 1));
    // A leaf of the first summary: far before, in no loop.
    QString earlier;
    for (const CTaskPtr &work : *plan.state.Tasks) {
        if (work->childTasks->Count() == 0) {
            earlier = QString::number(work->Id);
            break;
        }
    }
    const QString alone = typed->join;
    const QString withEarlier = alone + earlier + u';';
    for (auto _ : bench) {
        editor.PlaceCellEditor();
        editor.Validate(typed->join == alone ? withEarlier : alone);
    }
}

BENCHMARK(DurationTypedIntoTheGridOf100000Works)->Unit(benchmark::kMillisecond);
BENCHMARK(PredecessorTypedIntoTheGridOf100000Works)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace varo
