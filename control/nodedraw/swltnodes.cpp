/*
 * Draws the work boxes of a scene, either as bare outlines or with a grid of texts. DrawSwltNodes
 * builds a painter that fixes what all boxes share: size, row heights, date choice and pen width.
 * The painter then walks the drawable works, drops those off the target, fills one reused box and
 * text array for each remaining work and hands them to DrawSwltNodeCells. The band offsets from
 * SwltBands tie the two together, as both the lines and the text cells are placed by them.
 */
#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/moxmeta.h"
#include "device/printset.h"
#include "model/ctask.h"
#include "model/ctasks.h"
#include "nodedraw/drawswlt.h"
#include "nodedraw/swltgeometry.h"
#include "nodedraw/swltsurfacekeeper.h"
#include "nodedraw/swltworks.h"

#include <algorithm>

namespace varo {

namespace {

constexpr gfx::Color faceColor = 0xFFFFFF;
constexpr int summaryFrameGap = 3;

//! Which dates a display option shows in the second and the fourth cell row.
struct DateRows
{
    enum Kind { None, Plan, Early, Late, Actual, Optimised };
    Kind second = None;
    Kind fourth = None;
    int rows = 3;
};

// Picks the date rows by exact match of the option text. A single-date option leaves fourth at
// None and rows at 3 through the member defaults; the two-date options ask for a fourth row.
// Unknown text gives three rows with the second one blank.
DateRows dateRowsOf(const QString &style)
{
    if (style == QStringLiteral("计划"))
        return {DateRows::Plan};
    if (style == QStringLiteral("最早"))
        return {DateRows::Early};
    if (style == QStringLiteral("最迟"))
        return {DateRows::Late};
    if (style == QStringLiteral("实际"))
        return {DateRows::Actual};
    if (style == QStringLiteral("优化"))
        return {DateRows::Optimised};
    if (style == QStringLiteral("最早最迟"))
        return {DateRows::Early, DateRows::Late, 4};
    if (style == QStringLiteral("计划实际"))
        return {DateRows::Early, DateRows::Actual, 4};
    return {};
}

// A value of 0 or less counts as no date, so its cell stays empty.
QString actualDate(double d, QChar separator)
{
    return d > 0 ? FormatDrawDate(d, separator) : QString();
}

class NodePainter
{
public:
    NodePainter(MoxMeta &meta, const SwltScene &scene, uint8_t mode)
        : m_meta(meta), m_scene(scene), m_geometry(scene), m_full(mode != SwltOutline),
          m_dates(dateRowsOf(scene.page.Pstyle())), m_separator(DrawDateSeparator())
    {
        const PrintSet &page = scene.page;
        // On the printer the width is a length in twips divided by the printer's twips per pixel,
        // so critical frames keep their physical thickness at any resolution; elsewhere it is 2
        // pixels.
        m_criticalWidth = page.Device == 打印 ? vb::CLng(141.75 / scene.printerTwipsX) : 2;
        m_box.w = m_geometry.w();
        m_box.h = m_geometry.h();
        m_box.rows = m_dates.rows;
        m_box.bands = SwltBands(m_box.h, m_geometry.scale(), m_dates.rows);
        m_reachable = m_geometry.reachable(scene.targetSize, 0);
    }

    int criticalWidth() const { return m_criticalWidth; }

    void draw()
    {
        // Shrinking comes before SetFont, which takes the target's font as it then stands.
        // Outlines carry no text and skip the measuring.
        if (m_full)
            shrinkFont();
        m_meta.SetFont(m_scene.target.Font());
        m_meta.SetBrush(faceColor, 0);
        m_meta.SetBkModeM(gfx::TRANSPARENT);
        forEachDrawableWork(m_scene.works, [this](const CTask &work) { drawBox(work); });
    }

private:
    //! The work font at the drawing scale, made smaller until a date fits half a box.
    void shrinkFont()
    {
        DrawObject &target = m_scene.target;
        double size = std::max(double(m_scene.page.WorkFont().FontSize) * m_geometry.scale(), MinSwltFontSize);
        target.setFontSize(size);
        const QString sample = QStringLiteral("2000-12-28");
        // The sample must measure less than half the box, under 56.5 pixels for a box of 113,
        // because start and finish share a row. The second condition ends the loop before the size
        // could drop below the minimum, even if the date still does not fit.
        while (target.TextWidth(sample) >= m_box.w / 2.0 && size - 0.5 >= MinSwltFontSize) {
            size -= 0.5;
            target.setFontSize(size);
        }
    }

    //! As QRect::contains, inline: it is asked of every work of the plan.
    bool reachable(QPoint p) const
    {
        return p.x() >= m_reachable.left() && p.x() <= m_reachable.right() && p.y() >= m_reachable.top() &&
               p.y() <= m_reachable.bottom();
    }

    void drawBox(const CTask &work)
    {
        const QPoint position(work.Cx2, work.Cy2);
        // This test works on unscaled positions, so boxes far from the target never reach the
        // rounding to 32 bits in corner. The exact pixel test follows for the boxes near the edge.
        if (!reachable(position))
            return;
        const QPoint at = m_geometry.corner(position);
        if (m_geometry.outside(at, m_scene.targetSize))
            return;
        const PrintSet &page = m_scene.page;
        // No total float makes a work critical, which decides both its colour and its frame width.
        const bool critical = work.FT == 0;
        m_box.x = at.x();
        m_box.y = at.y();
        m_box.color = gfx::Color(critical ? page.WGJC : page.WYBC);
        m_box.frameWidth = critical ? m_criticalWidth : 1;
        // The pen has to be set again for each work, since DrawSwltNodeCells leaves it one pixel
        // wide.
        m_meta.SetPen(m_box.color, 0, m_box.frameWidth);
        m_meta.SetTextColorM(m_box.color);
        if (!m_full) {
            m_meta.Rectrgn(m_box.x, m_box.y, m_box.x + m_box.w, m_box.y + m_box.h);
            return;
        }
        // A summary work gets a second frame 3 pixels outside its box, drawn with the same pen.
        // Outline mode has returned by now and shows no such frame.
        if (work.kind == 摘要工作)
            m_meta.Rectrgn(m_box.x - summaryFrameGap, m_box.y - summaryFrameGap,
                           m_box.x + m_box.w + summaryFrameGap + 1, m_box.y + m_box.h + summaryFrameGap);
        fillTexts(work);
        DrawSwltNodeCells(m_meta, m_scene.target, m_box, m_texts);
    }

    // Slot 0 is the name; after it each cell row k takes slots 2k - 1 (left) and 2k (right). The
    // array is reused from work to work, so all nine slots are written each time.
    void fillTexts(const CTask &work)
    {
        m_texts[0] = work.Name.trimmed();
        m_texts[1] = QString::number(work.Id);
        m_texts[2] = vb::singleText(work.PlanTime);
        m_texts[5] = vb::singleText(work.FT);
        m_texts[6] = vb::singleText(work.FF);
        setDates(work, m_dates.second, m_texts[3], m_texts[4]);
        setDates(work, m_dates.fourth, m_texts[7], m_texts[8]);
    }

    void setDates(const CTask &work, DateRows::Kind kind, QString &start, QString &finish) const
    {
        const double projectStart = m_scene.startDate;
        double s = 0, e = 0;
        switch (kind) {
        // Clearing matters here: otherwise the dates of the work drawn before would remain in the
        // slots.
        case DateRows::None:
            start.clear();
            finish.clear();
            return;
        case DateRows::Actual:
            start = actualDate(work.factS, m_separator);
            finish = actualDate(work.factE, m_separator);
            return;
        case DateRows::Optimised:
            // Optimised dates are kept as offsets from the project start, unlike the actual dates
            // above, which are formatted as they are.
            s = projectStart + double(work.drwAS);
            e = projectStart + double(work.drwAF);
            break;
        case DateRows::Plan: work.getStartEnd(PlanDate, projectStart, s, e); break;
        case DateRows::Early: work.getStartEnd(EarlyDate, projectStart, s, e); break;
        case DateRows::Late: work.getStartEnd(LastDate, projectStart, s, e); break;
        }
        start = FormatDrawDate(s, m_separator);
        finish = FormatDrawDate(e, m_separator);
    }

    MoxMeta &m_meta;
    const SwltScene &m_scene;
    SwltGeometry m_geometry;
    bool m_full;
    DateRows m_dates;
    QChar m_separator;
    int m_criticalWidth = 2;
    QRect m_reachable;
    SwltNodeBox m_box;
    std::array<QString, 9> m_texts;
};

} // namespace

std::array<int32_t, 5> SwltBands(int32_t h, double scale, int rows)
{
    const double nameExtra = 10 * scale;
    const double step = (h - nameExtra) / (rows + 1);
    std::array<int32_t, 5> bands{};
    for (int k = 0; k <= rows && k < int(bands.size()); ++k)
        bands[size_t(k)] = vb::CLng(step * (k + 1) + nameExtra);
    return bands;
}

void DrawSwltNodes(MoxMeta &meta, const SwltScene &scene, uint8_t mode)
{
    NodePainter painter(meta, scene, mode);
    // The painter is built first because its pen width enters this margin: a width of 2 gives 12
    // pixels, more than the summary frame's gap and pen take up. The keeper lives until drawing
    // has ended.
    SwltSurfaceKeeper keep(meta, scene.target, scene.targetSize.width(), scene.targetSize.height(),
                           painter.criticalWidth() + 2 * summaryFrameGap + 4);
    painter.draw();
}

void DrawSwltNodeCells(MoxMeta &meta, DrawObject &target, const SwltNodeBox &box, const std::array<QString, 9> &t)
{
    const int32_t x = box.x, y = box.y, w = box.w, h = box.h;
    const auto &r = box.bands;
    const int32_t mid = vb::CLng(x + w / 2.0);
    meta.SetPen(box.color, 0, box.frameWidth);
    meta.Rectrgn(x, y, x + w + 1, y + h);
    meta.SetPen(box.color, 0, 1);
    meta.LineT(mid, y + r[0], mid, y + h - 1);
    // Draws the upper edge of each cell row; the last band is the box's own bottom edge and needs
    // no line.
    for (int k = 0; k < box.rows; ++k)
        meta.LineT(x, y + r[size_t(k)], x + w - 1, y + r[size_t(k)]);
    if (target.TextWidth(t[0]) <= w) {
        meta.TextRect(t[0], x, y, x + w, y + r[0]);
    } else {
        // A name too wide for the box is cut in the middle by character count, not by width or at
        // a word: 9 characters become 4 above and 5 below, each in half of the name row.
        const qsizetype half = t[0].size() / 2;
        const int32_t split = vb::CLng(y + r[0] / 2.0);
        meta.TextRect(t[0].left(half), x, y, x + w, split);
        meta.TextRect(t[0].mid(half), x, split, x + w, y + r[0]);
    }
    // With 3 rows the loop ends at slot 6, so slots 7 and 8 show only when there is a fourth row.
    for (int k = 1; k <= box.rows; ++k) {
        const int32_t top = y + r[size_t(k - 1)], bottom = y + r[size_t(k)];
        meta.TextRect(t[size_t(2 * k - 1)], x, top, mid, bottom);
        meta.TextRect(t[size_t(2 * k)], mid, top, x + w, bottom);
    }
}

} // namespace varo
