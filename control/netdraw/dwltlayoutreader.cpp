/*
 * Turns the engine's result file into a DwltLayout. ResultReader parses the points, works and
 * lines into plain rows, in the order they stand in the file, and stops at the first bad line.
 * ReadDwltLayoutFile then finds the common top, builds nodes, placements and dummy works from the
 * rows, and colours and tags the nodes. The nodes must exist before the later steps, which look
 * them up by number as text.
 */
#include "netdraw/dwltlayoutreader.h"

#include "base/vbnumbers.h"
#include "device/printset.h"

#include <QFile>
#include <QList>
#include <algorithm>
#include <cmath>
#include <optional>

namespace varo {

namespace {

// One parsed point. Its row still counts upward as the engine gives it, as do the rows of WorkRow
// and LineRow; turned converts them later.
struct PointRow
{
    QString key;
    float x = 0;
    double row = 0;
};

struct WorkRow
{
    CTaskPtr work;
    double row = 0;
    int32_t start = 0;
    int32_t end = 0;
};

struct LineRow
{
    int32_t from = 0;
    int32_t to = 0;
    double row = 0;
    uint8_t vertical = 0;
    int type = 0;
};

// The text forms of infinity and not-a-number convert without an error, so finiteness is tested
// separately; otherwise they would spoil the row arithmetic.
std::optional<double> number(const QByteArray &field)
{
    bool ok = false;
    const double v = field.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// The range is tested before the conversion because casting a double that does not fit into
// int32_t is undefined. A fraction is rounded, not refused.
std::optional<int32_t> whole(const QByteArray &field)
{
    const std::optional<double> v = number(field);
    if (!v || *v < -2147483648.0 || *v > 2147483647.0)
        return std::nullopt;
    return int32_t(vb::Round(*v));
}

QString relationText(int type)
{
    static const char *const names[] = {"", "FS", "SS", "FF", "SF"};
    return type >= 1 && type <= 4 ? QString::fromLatin1(names[type]) : QString();
}

class ResultReader
{
public:
    ResultReader(QFile &file, const CTasks &plan) : m_file(file), m_plan(plan) {}

    // The operands run from left to right and stop at the first failure, so their order must match
    // the sections of the file. The numbers are the fewest fields each row method needs: line
    // reads up to f[7], hence 8.
    bool read()
    {
        return section([this](const QList<QByteArray> &f) { return point(f); }, 3)
               && section([this](const QList<QByteArray> &f) { return work(f); }, 5)
               && section([this](const QList<QByteArray> &f) { return line(f); }, 8);
    }

    double top() const
    {
        double top = -999;
        for (const PointRow &p : m_points)
            top = std::max(top, p.row);
        for (const WorkRow &w : m_works)
            top = std::max(top, w.row);
        for (const LineRow &l : m_lines)
            top = std::max(top, l.row);
        return top;
    }

    std::vector<PointRow> m_points;
    std::vector<WorkRow> m_works;
    std::vector<LineRow> m_lines;

private:
    template<typename Take>
    bool section(Take take, qsizetype fields)
    {
        // The count rules the loop: a section announcing 3 rows with only 2 lines left fails at
        // the end of the file, and a count of 0 is a valid empty section.
        const std::optional<int32_t> count = header();
        if (!count || *count < 0)
            return false;
        for (int32_t i = 0; i < *count; ++i) {
            if (m_file.atEnd())
                return false;
            const QList<QByteArray> f = m_file.readLine().trimmed().split(';');
            if (f.size() < fields || !take(f))
                return false;
        }
        return true;
    }

    std::optional<int32_t> header()
    {
        if (m_file.atEnd())
            return std::nullopt;
        const QByteArray text = m_file.readLine().trimmed();
        // Only the text before the first blank is the count; the rest of the header is ignored.
        return whole(text.left(text.indexOf(' ')));
    }

    bool point(const QList<QByteArray> &f)
    {
        const std::optional<double> x = number(f[1]), row = number(f[2]);
        if (!whole(f[0]) || !x || !row)
            return false;
        m_points.push_back({QString::fromLatin1(f[0].trimmed()), float(*x), *row});
        return true;
    }

    bool work(const QList<QByteArray> &f)
    {
        const std::optional<int32_t> id = whole(f[1]), start = whole(f[3]), end = whole(f[4]);
        const std::optional<double> row = number(f[2]);
        if (!id || !start || !end || !row)
            return false;
        const CTaskPtr work = m_plan.itemByNumber(*id);
        // One unknown work id fails the whole result, so each placement later has a work to point
        // to.
        if (!work)
            return false;
        m_works.push_back({work, *row, *start, *end});
        return true;
    }

    bool line(const QList<QByteArray> &f)
    {
        const std::optional<int32_t> from = whole(f[1]), to = whole(f[2]), vertical = whole(f[4]), type = whole(f[7]);
        const std::optional<double> row = number(f[3]);
        if (!from || !to || !vertical || !type || !row)
            return false;
        m_lines.push_back({*from, *to, *row, uint8_t(*vertical == 1), *type});
        return true;
    }

    QFile &m_file;
    const CTasks &m_plan;
};

//! The view's row of engine row \a row: the top row becomes row 1.
int32_t turned(double top, double row)
{
    // With top 7, engine row 7 becomes 1 and row 5 becomes 3, which flips the direction as well as
    // the origin.
    return vb::CLng(top - row + 1);
}

} // namespace

bool ReadDwltLayoutFile(const QString &path, const CTasks &plan, const PrintSet &print, DwltLayout &layout)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    ResultReader reader(file, plan);
    if (!reader.read())
        return false;
    const double top = reader.top();
    // Whatever the caller's layout held is dropped only once all sections have parsed.
    layout = DwltLayout{};
    for (PointRow &p : reader.m_points) {
        const CNodePtr node = layout.nodes->Add(p.x, float(turned(top, p.row)), p.key);
        if (!node)
            return false;
        node->Text = p.key;
        node->color = print.WYBC;
    }
    for (const WorkRow &w : reader.m_works) {
        layout.placements.push_back({w.work, w.start, w.end, turned(top, w.row)});
        const CTask &work = *w.work;
        // All nodes already have the ordinary colour and nothing sets it back, so a node shared by
        // a critical and another work ends up critical in either order of the rows.
        if (work.FT != 0 || work.drawNum == 0 || w.start <= 0 || w.end <= 0)
            continue;
        for (int32_t n : {w.start, w.end})
            if (const CNodePtr node = layout.nodes->Item(QString::number(n)))
                node->color = print.WGJC;
    }
    for (const LineRow &l : reader.m_lines) {
        if (!layout.dummies->Add(l.to, l.from, turned(top, l.row), 0, relationText(l.type), l.vertical))
            return false;
    }
    // Each node starts as unused, and use clears the mark for both ends of the placements and
    // dummy works. Numbers without a node are ignored.
    for (const CNodePtr &node : *layout.nodes)
        node->Tag = 1;
    const auto use = [&](int32_t n) {
        if (const CNodePtr node = layout.nodes->Item(QString::number(n)))
            node->Tag = 0;
    };
    for (const DwltPlacement &p : layout.placements) {
        use(p.Ns);
        use(p.Ne);
    }
    for (const CFworkPtr &dummy : *layout.dummies) {
        use(dummy->S);
        use(dummy->E);
    }
    return true;
}

} // namespace varo
