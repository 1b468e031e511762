// The task grid of the control: its format, its refill from the working
// database, the mapping of its rows to works, the refreshes every command
// ends with, the column widths; and the plan-file members, which end in
// the refilled grid and chart.
#include "shell/usercontrol1.h"

#include "ui/eventguard.h"
#include "ui/picturebox.h"
#include "shell/taskgridwidget.h"
#include "hdtdraw/taskgridrow.h"

#include "base/freedmemory.h"
#include "device/drawtargetscope.h"
#include "state/sharedmodel.h"
#include "state/controlstate.h"
#include "planops/outlinehelpers.h"
#include "planops/outlinemoves.h"
#include "store/planfiles.h"
#include "store/projectinfo.h"
#include "store/shownworks.h"
#include "store/workingdatabase.h"

#include <QScopedValueRollback>

namespace varo {

namespace {

// How many rows a plan's opening measures to fit the columns to their texts.
constexpr int32_t kFittedRows = 1000;

const QString HeaderTexts[] = {QString(),        u"ID"_qs,       u"工作名称"_qs,     u"计划工期"_qs, u"人数"_qs,
                               u"备注"_qs,       u"紧前工作"_qs, u" 计划开始 "_qs, u" 计划结束 "_qs, u"完成率"_qs};

} // namespace

void UserControl1::connectGrid()
{
    connect(m_grid, &TaskGridWidget::topRowChanged, this,
            [this] {
                if (!m_refreshing)
                    RunGuarded([this] { hdtRedraw(); }, [this] { restCanvas(); });
            });
}

void UserControl1::ApplyGridFormat(const QString &format)
{
    m_grid->setFormatString(format.isEmpty() ? QString::fromUtf16(DefaultFormatString) : format);
    m_grid->setColWidth(7, 1185);
    m_grid->setColWidth(8, 1185);
    m_grid->setColWidth(0, 480);
    m_grid->setColWidth(1, 0);
}

void UserControl1::showTask()
{
    member([this] {
        const std::vector<CTaskPtr> works = ShownWorks(*m_state);
        const CHDT &view = *m_state->printSet->mHDT;
        const CProject &project = *m_state->Project;
        m_grid->setRedraw(false);
        m_grid->Clear();
        m_grid->setRows(int32_t(works.size()) + 2);
        for (int32_t column = 1; column < std::min<int32_t>(10, m_grid->Cols()); ++column)
            m_grid->setTextMatrix(0, column, HeaderTexts[column]);
        int32_t row = 1;
        for (const CTaskPtr &work : works) {
            work->drawNum = row;
            FillTaskGridRow(*m_grid, *work, view, project, row, m_showXH);
            ++row;
        }
        m_grid->setRedraw(true);
        MapGridRowsToTasks();
        if (m_autoSizeFirst != -1 || m_autoSizeLast != -1)
            AutoSizeColWidth(m_autoSizeFirst, m_autoSizeLast);
    });
}

void UserControl1::MapGridRowsToTasks()
{
    member([this] {
        CHDT &view = *m_state->printSet->mHDT;
        CTasks &shown = *m_model->ShownTasks;
        for (const CTaskPtr &work : *view.mTasks)
            work->HdtRow = -1;
        shown.Clear();
        shown.reserve(m_grid->Rows());
        m_grid->setRedraw(false);
        for (int32_t row = 1; row < m_grid->Rows(); ++row) {
            m_grid->setRowHeight(row, view.RowHeight);
            if (const CTaskPtr work = view.mTasks->Item(m_grid->TextMatrix(row, 1))) {
                work->HdtRow = row;
                work->HDTGridRow = row;
                shown.Add(work);
            }
        }
        m_grid->setRedraw(true);
        view.Rows = shown.Count();
    });
}

void UserControl1::RefreshGridAndChart()
{
    // Everything reported so far is shown by this refresh.
    m_pending = {};
    RunGuarded([this] {
        // The chart kind and device are put back however the refresh ends.
        const DrawTargetScope keep(*m_state->printSet);
        const QScopedValueRollback refreshing(m_refreshing, true);
        const int32_t top = m_grid->TopRow();
        const int32_t row = m_grid->Row();
        const int32_t col = m_grid->Col();
        showTask();
        m_grid->setTopRow(top > m_grid->Rows() - 1 ? 1 : top);
        // A grid without a current cell keeps none: a column alone would make row 1 current.
        if (row > 0) {
            m_grid->setRow(row);
            m_grid->setCol(col);
        }
        hdtRedraw();
    });
}

void UserControl1::RecalcAndRefresh()
{
    // Grid and chart follow the calculation's report.
    member([this] { RecalculateAfterOperation(*m_state, *m_state); });
}

void UserControl1::AutoSizeColWidth(int32_t sCol, int32_t eCol)
{
    m_autoSizeFirst = sCol;
    m_autoSizeLast = eCol;
    // Columns past the grid's have nothing to fit: a host's last column may be any number.
    const int32_t last = std::min(eCol, m_grid->Cols() - 1);
    for (int32_t column = std::max(sCol, 0); column <= last; ++column)
        m_grid->fitColumnToTexts(column, m_grid->Rows() - 1);
}

void UserControl1::SetColWidth(int32_t colIndex, int32_t colWidth)
{
    if (colIndex < 0)
        return;
    m_grid->setColWidth(colIndex, std::max(colWidth, 0));
}

bool UserControl1::ReadNPL()
{
    return member(
        [this] {
            if (!varo::ReadNPL(*m_state))
                return false;
            planReplaced();
            return true;
        },
        false);
}

bool UserControl1::OpenFile(QString &mfile)
{
    return member(
        [this, &mfile] {
            if (!varo::OpenFile(*m_state, mfile))
                return false;
            planReplaced();
            return true;
        },
        false);
}

void UserControl1::planReplaced()
{
    // The summaries show their children's progress as read, whatever the file held for them.
    RollUpAllPercents(*m_state);
    ShowHDT();
    // A plan read opens with its shown columns as wide as their texts; the
    // widths the user gives them afterwards stay through every refill. The
    // first rows stand for the rest, as in Qt's own fitting: measuring every
    // name of a long plan would cost seconds at each opening.
    const int32_t lastRow = std::min(m_grid->Rows() - 1, kFittedRows);
    for (int32_t column = 0; column < m_grid->Cols(); ++column)
        if (m_grid->ColWidth(column) > 0)
            m_grid->fitColumnToTexts(column, lastRow);
    // The plan before and what reading and showing this one took lie freed
    // among the new plan's works in the heap, which keeps their pages: give
    // back the pages now unused, or a control that reopens a large plan
    // holds memory for two.
    ReleaseFreedMemory();
}

bool UserControl1::SaveToNPL()
{
    return member([this] { return varo::SaveToNPL(*m_state); }, false);
}

bool UserControl1::SavePlanFile(const QString &mfile)
{
    return member([this, &mfile] { return varo::SavePlanFile(*m_state, mfile); }, false);
}

void UserControl1::SaveProjectInfo()
{
    member([this] { varo::SaveProjectInfo(*m_state); });
}

} // namespace varo
