/*
 * Writes one work into one row of the task grid, column by column from 0 to 9. FillTaskGridRow
 * first settles the row number and makes room, then turns redrawing off for the rest of the call,
 * and takes the name and percent texts from the two helpers above it.
 */
#include "taskgridrow.h"

#include "planops/taskgrid.h"

#include "base/dayserial.h"
#include "base/vbnumbers.h"
#include "model/cproject.h"
#include "model/ctasks.h"
#include "views/chdt.h"

#include <QLocale>

namespace varo {

namespace {

QString outlineMarker(const CTask &work)
{
    if (!work.childTasks || work.childTasks->Count() == 0)
        return u"   "_qs;
    const CTaskPtr first = work.childTasks->Item(1);
    // The first child alone decides the marker: a nonzero drawNum shows minus, while zero or a
    // null child shows plus.
    return first && first->drawNum != 0 ? u"[－]"_qs : u"[＋]"_qs;
}

QString dateText(double serial)
{
    return QLocale::c().toString(vb::serialToDate(serial), u"yyyy-MM-dd"_qs);
}

//! Redrawing stays off while the row is written, whatever leaves early.
class RedrawOff
{
public:
    explicit RedrawOff(TaskGrid &grid) : m_grid(grid) { m_grid.setRedraw(false); }
    ~RedrawOff() { m_grid.setRedraw(true); }
    RedrawOff(const RedrawOff &) = delete;
    RedrawOff &operator=(const RedrawOff &) = delete;

private:
    TaskGrid &m_grid;
};

} // namespace

QString TaskGridNameCell(const CTask &work)
{
    // Levels up to 1 are not indented; level 3 gets 8 spaces.
    const int indent = work.BLevel > 1 ? 4 * (work.BLevel - 1) : 0;
    return QString(indent, u' ') + outlineMarker(work) + work.Name;
}

QString TaskGridPercent(float percent)
{
    const QString digits = QLocale::c().toString(double(percent), 'f', 1);
    // Drops the leading zero: 0.5 becomes ".5%" and 0 becomes ".0%", while 10 stays "10.0%".
    return (digits.startsWith(u"0.") ? digits.mid(1) : digits) + u'%';
}

void FillTaskGridRow(TaskGrid &grid, const CTask &work, const CHDT &view, const CProject &project, int32_t row,
                     bool showXH)
{
    // Row 0 stands for the grid's last row.
    if (row == 0)
        row = grid.Rows() - 1;
    // Keeps at least one row below the written one: writing row 9 of a 10-row grid enlarges it to
    // 11.
    if (grid.Rows() <= row + 1)
        grid.setRows(row + 2);
    RedrawOff quiet(grid);
    if (grid.RowHeight(row) != view.RowHeight)
        grid.setRowHeight(row, view.RowHeight);
    // Without showXH, column 0 keeps whatever it held.
    if (showXH)
        grid.setTextMatrix(row, 0, work.ContractID);
    grid.setTextMatrix(row, 1, QString::number(work.Id));
    grid.setTextMatrix(row, 2, TaskGridNameCell(work));
    grid.setTextMatrix(row, 3, vb::singleText(work.PlanTime));
    grid.setTextMatrix(row, 4, QString::number(work.wkerNum));
    grid.setTextMatrix(row, 5, work.remark);
    grid.setTextMatrix(row, 6, work.join);
    double start = 0;
    double finish = 0;
    work.getStartEnd(PlanDate, project.StartDate, start, finish);
    grid.setTextMatrix(row, 7, dateText(start));
    grid.setTextMatrix(row, 8, dateText(finish));
    grid.setTextMatrix(row, 9, TaskGridPercent(work.percent1));
}

} // namespace varo
