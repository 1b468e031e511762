#pragma once

#include "netedit/netcanvas.h"
#include "netedit/neteditcontext.h"
#include "state/controlstate.h"
#include "store/workingdatabase.h"
#include "views/cdwlt.h"

#include <QString>
#include <gtest/gtest.h>
#include <vector>

namespace varo {

/*!
 * A network window's canvas standing in for the real one: objects are
 * rectangles the test places (works as segments along their arrows), the
 * hit test takes the first one under the point, the selection holds what
 * the presses caught, and the layout only counts its calls.
 */
class FakeCanvas : public NetCanvas
{
public:
    struct Object
    {
        图元类型 kind;
        QString key;
        RECT rect;
    };

    explicit FakeCanvas(CDWLT &view) : m_view(view) {}

    std::vector<Object> objects;
    std::vector<std::pair<float, float>> moves;
    int layouts = 0;
    int16_t pointer = 0;

    void ObjectAt(float x, float y, bool keepCatch) override
    {
        const float nx = m_view.bShowInfoBar ? x - m_view.mInfoBarW : x;
        const Object *hit = nullptr;
        for (const Object &object : objects) {
            const RECT &r = object.rect;
            const int32_t slack = r.Top == r.Bottom ? 3 : 0;
            if (nx >= float(r.Left) && nx < float(r.Right) && y >= float(r.Top - slack) && y < float(r.Bottom + slack)) {
                hit = &object;
                break;
            }
        }
        if (keepCatch)
            return;
        m_view.CatchType = hit ? hit->kind : 空图元;
        m_view.CatchName = hit ? hit->key : QString();
        m_view.CatchRect = hit ? hit->rect : RECT{};
    }
    RECT GetObjectRect(图元类型 kind, const QString &key) override
    {
        for (const Object &object : objects) {
            if (object.kind == kind && object.key == key)
                return object.rect;
        }
        return {-1, -1, -1, -1};
    }
    RECT GetLeaderLine(const QString &) override { return {}; }
    bool IsSeleObject(float, float) override
    {
        return m_view.CatchType == 实工作 && m_view.SeleDTasks->contains(m_view.CatchName);
    }
    void SeleObjectAdd(int16_t shift, bool isSele) override
    {
        if (shift == 99 || (shift == 0 && !isSele)) {
            m_view.SeleDTasks = std::make_shared<CTasks>();
            m_view.SeleNodes = std::make_shared<CNodes>();
            m_view.SelePICS = std::make_shared<CPics>();
        }
        if (shift == 99 || isSele)
            return;
        if (m_view.CatchType == 实工作)
            m_view.SeleDTasks->Add(m_view.mTasks->Item(m_view.CatchName));
    }
    void SeleObjectMove(float dy, float dx, bool) override { moves.emplace_back(dy, dx); }
    void UpdateDwltLayout() override { ++layouts; }
    int16_t canvasPointer() const override { return pointer; }
    int32_t canvasWidth() const override { return 900; }
    int32_t canvasHeight() const override { return 600; }

private:
    CDWLT &m_view;
};

/*!
 * A control with its working database and a network view on an axis of 20
 * pixels a day from day 46000 (a Tuesday) and rows of 40 pixels, edited
 * through a fake canvas.
 */
struct NetFixture
{
    static constexpr double Start = 46000;
    static constexpr float DayWidth = 20;
    static constexpr int32_t RowPixels = 40;

    NetFixture()
    {
        CreateWorkingDatabase(state);
        state.Project->StartDate = Start;
        view.setStartDate(Start);
        view.RulerSet->Ruler(0)->setUnitX(DayWidth);
        view.RowHeight = RowPixels * 15;
        view.mTasks = state.Tasks;
        view.WorkOper = 移动;
        view.NowWork = 空类型;
    }

    //! A top-level work \a id from node \a ns to \a ne on \a row, \a days long, shown on the canvas.
    CTaskPtr work(int32_t id, int32_t ns, int32_t ne, int32_t row, float days, const QString &code)
    {
        auto task = std::make_shared<CTask>();
        task->Id = id;
        task->Name = QStringLiteral("W") + QString::number(id);
        task->WBS = code;
        task->BLevel = 1;
        task->PlanTime = days;
        task->Ns = ns;
        task->Ne = ne;
        task->drawY = row;
        task->drawNum = 1;
        task->Visible = 1;
        state.Tasks->Add(task);
        state.changes().mark(id);
        return task;
    }
    //! Node \a n at day \a day on \a row, shown on the canvas as an 18-pixel square.
    CNodePtr node(int32_t n, float day, int32_t row)
    {
        auto made = std::make_shared<CNode>();
        made->n = n;
        made->Nx = day;
        made->Ny = row;
        made->Visible = 1;
        QString key;
        view.dNodes->AddEx(made, key);
        const int32_t x = int32_t(day * DayWidth);
        const int32_t y = rowY(row);
        canvas.objects.push_back({节点, key, {x - 9, y - 9, x + 9, y + 9}});
        return made;
    }
    //! A work's arrow on the canvas, from day \a from to day \a to on its row.
    void arrow(const CTaskPtr &task, float from, float to)
    {
        const int32_t y = rowY(task->drawY);
        canvas.objects.push_back({实工作, QString::number(task->Id), {int32_t(from * DayWidth) + 10, y,
                                                                      int32_t(to * DayWidth) - 9, y}});
    }
    //! Works lie on their row's line.
    static int32_t rowY(int32_t row) { return row * RowPixels; }
    static float dayX(float day) { return day * DayWidth; }

    ControlState state;
    CDWLT &view = *state.printSet->mDWLT;
    FakeCanvas canvas{view};
    NetEditContext context { state, state, canvas };
};

} // namespace varo
