#include "nodedraw/swltflowblock.h"

#include "base/vbnumbers.h"
#include "model/ctask.h"
#include "model/ctasks.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace varo {

namespace {

// A value rounded to a whole number within 32 bits, so stored text of any size reads safely.
int64_t whole(double value)
{
    constexpr double limit = 2147483647.0;
    return int64_t(std::isfinite(value) ? std::clamp(vb::Round(value), -limit, limit) : 0);
}

// A number of a FlowInfo text; 0 when the part is missing.
int64_t flowNumber(const QStringList &parts, int64_t index)
{
    return index >= 0 && index < parts.size() ? whole(vb::Val(parts[qsizetype(index)])) : 0;
}

/*!
 * The parent's FlowInfo read as n, m, L1..Lm, H1..Hn: the section columns
 * of a flow row (D, the sum of the L values) and the step of each flow row.
 */
class FlowShape
{
public:
    //! \a cells bounds the columns and the steps: a flow row holds no more works than the block has.
    FlowShape(const QString &flowInfo, int64_t cells) : m_parts(flowInfo.split(u',')), m_cells(cells)
    {
        m_rows = flowNumber(m_parts, 0);
        m_lengths = flowNumber(m_parts, 1);
        // Only the L values present are summed, so a large m costs nothing.
        const int64_t lengthsPresent = std::min<int64_t>(m_lengths, m_parts.size() - 2);
        for (int64_t i = 0; i < lengthsPresent; ++i)
            m_columns = whole(double(m_columns) + vb::Val(m_parts[qsizetype(i + 2)]));
    }

    int64_t columns() const { return std::min(m_columns, m_cells); }
    //! Hk, 0 when the FlowInfo has none.
    int64_t step(int64_t k) const
    {
        return k <= m_rows ? std::min(flowNumber(m_parts, m_lengths + 1 + k), m_cells) : 0;
    }

private:
    QStringList m_parts;
    // Numbers beyond the block's works only walk empty cells, one by one:
    // a FlowInfo of a file with huge numbers would hold the layout for ages.
    int64_t m_cells = 0;
    int64_t m_rows = 0;
    int64_t m_lengths = 0;
    int64_t m_columns = 0;
};

bool isFirstSection(const CTask &child)
{
    return child.Flow == FlowBlockWork && vb::Val(child.FlowInfo.section(u',', 0, 0)) == 1;
}

// The first-section works of the parent, in order of their drawing start as
// an exchange sort leaves them (works starting together may change places).
std::vector<CTask *> firstSectionWorks(const CTask &parent)
{
    std::vector<CTask *> works;
    for (const CTaskPtr &child : *parent.childTasks) {
        if (isFirstSection(*child))
            works.push_back(child.get());
    }
    for (size_t k = 0; k < works.size(); ++k) {
        for (size_t l = k + 1; l < works.size(); ++l) {
            if (works[k]->drwPS > works[l]->drwPS)
                std::swap(works[k], works[l]);
        }
    }
    return works;
}

void placeCell(CTask &work, int64_t row, int64_t column)
{
    work.Cx2 = int32_t(column);
    work.Cy2 = int32_t(row);
}

void placeById(const CTasks &plan, int64_t id, int64_t row, int64_t column)
{
    if (const CTaskPtr work = plan.itemByNumber(double(id)))
        placeCell(*work, row, column);
}

// One flow row from its first-section work at row, column: sub-row s holds
// the works f + s - 1, f + s - 1 + step, ... and starts one column further
// right than the sub-row above. Leaves row and column at the last cell.
void placeFlowRow(const CTasks &plan, CTask &first, int64_t step, int64_t columns, int64_t &row, int64_t &column)
{
    placeCell(first, row, column);
    const int64_t f = first.Id;
    int64_t previous = f;
    int64_t offset = 0;
    for (int64_t s = 1; s <= step; ++s) {
        const int64_t subRowStart = column;
        while (offset + step <= columns - 1) {
            offset += step;
            previous += step;
            column += step;
            placeById(plan, previous, row, column);
        }
        if (step > 1 && s != step) {
            previous = f + s;
            ++row;
            column = subRowStart + 1;
            placeById(plan, previous, row, column);
        }
        offset = s;
    }
}

} // namespace

SwltGridCell placeSwltFlowBlock(const CTasks &plan, const CTask &flowWork, SwltGridCell start)
{
    const CTaskPtr parent = flowWork.Parent();
    const FlowShape shape(parent ? parent->FlowInfo : QString(), parent ? parent->childTasks->Count() : 0);
    const std::vector<CTask *> firsts = parent ? firstSectionWorks(*parent) : std::vector<CTask *>();
    int64_t row = start.row;
    int64_t column = start.column;
    for (size_t k = 1; k <= firsts.size(); ++k) {
        CTask &first = *firsts[k - 1];
        placeFlowRow(plan, first, shape.step(int64_t(k)), shape.columns(), row, column);
        // The next flow row starts one row lower, one column right of this row's first work.
        if (k != firsts.size())
            column = first.Cx2 + 1;
        ++row;
    }
    return {int32_t(row - 1), int32_t(column)};
}

} // namespace varo
