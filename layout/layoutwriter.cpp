/*
 * Formats the finished points and lines as three sections of fixed-width columns separated by
 * semicolons. Each header states its section's line count, so works and relations are counted in
 * one pass and written in a second, and both passes must apply the same test. Points are numbered
 * from 1 in table order and lines name their ends by those numbers, so the point table and the
 * line ends have to agree before formatting starts.
 */
#include "layoutwriter.h"

#include <charconv>
#include <cstdlib>

namespace arroplot {

namespace {

//! Appends \a value right-aligned in \a width characters, as printf's "%<width>d" does.
void appendInt(std::string &out, int64_t value, int width)
{
    // An int64_t takes at most 20 characters with its sign, so the conversion cannot run out of
    // room.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    const auto length = static_cast<int>(end - buffer);
    // A value wider than its column is written in full, which shifts the rest of the line but
    // loses no digits.
    if (length < width)
        out.append(static_cast<std::size_t>(width - length), ' ');
    out.append(buffer, end);
}

//! Appends tenths as a real with one decimal, as "%<width>.1f" prints tenths × 0.1.
void appendTenths(std::string &out, int64_t tenths, int width)
{
    char buffer[32];
    char *p = buffer;
    // The sign is written apart from the digits, because the whole part of -5 tenths is 0 and
    // would lose it; this way it prints as -0.5.
    if (tenths < 0)
        *p++ = '-';
    const int64_t magnitude = std::llabs(tenths);
    // Two places stay free for the point and the tenths digit.
    p = std::to_chars(p, buffer + sizeof buffer - 2, magnitude / 10).ptr;
    *p++ = '.';
    *p++ = static_cast<char>('0' + magnitude % 10);
    const auto length = static_cast<int>(p - buffer);
    if (length < width)
        out.append(static_cast<std::size_t>(width - length), ' ');
    out.append(buffer, p);
}

void appendHeader(std::string &out, std::size_t count, const char *section)
{
    out += "  ";
    appendInt(out, static_cast<int64_t>(count), 8);
    out += "  ";
    out += section;
    out += "\r\n";
}

} // namespace

std::string LayoutWriter::text() const
{
    // About 30 characters a point and 70 a line.
    std::string out;
    out.reserve(30 * m_state.points.size() + 70 * m_state.lines.size());
    writePoints(out);
    writeWorks(out);
    writeRelations(out);
    return out;
}

void LayoutWriter::writePoints(std::string &out) const
{
    appendHeader(out, m_state.points.size(), "POINTS");
    int64_t number = 0;
    for (const auto &point : m_state.points) {
        out += ' ';
        appendInt(out, ++number, 4);
        out += ';';
        appendTenths(out, point.x, 8);
        out += ';';
        // Rows are whole numbers printed in the tenths format, so row 3 is passed as 30 and
        // appears as 3.0. Widening before the multiplication keeps a large row from overflowing 32
        // bits.
        appendTenths(out, int64_t(point.row) * 10, 8);
        out += "\r\n";
    }
}

void LayoutWriter::writeWorks(std::string &out) const
{
    std::size_t count = 0;
    for (const auto &line : m_state.lines)
        count += (line.state != -1 && line.kind == WorkArrow) ? 1 : 0;
    appendHeader(out, count, "WORK_ID");
    int64_t number = 0;
    for (const auto &line : m_state.lines) {
        if (line.state == -1 || line.kind != WorkArrow)
            continue;
        out += ' ';
        appendInt(out, ++number, 4);
        out += ';';
        appendInt(out, line.workId, 6);
        out += ';';
        appendTenths(out, int64_t(line.row) * 10, 8);
        out += ';';
        // The tables count points from 0 and the output from 1, so an end without a point, -1,
        // prints as 0.
        appendInt(out, int64_t(line.fromPoint) + 1, 6);
        out += ';';
        appendInt(out, int64_t(line.toPoint) + 1, 6);
        out += "\r\n";
    }
}

bool LayoutWriter::isWrittenRelation(const LayoutLine &line) const
{
    if (line.state == -1)
        return false;
    if (line.kind == ConnectorLine)
        return true;
    // A relation whose two ends are the same point has nothing to draw and is left out, while a
    // connector is written even then.
    return line.kind >= FinishStart && line.kind <= StartFinish && line.fromPoint != line.toPoint;
}

void LayoutWriter::writeRelations(std::string &out) const
{
    std::size_t count = 0;
    for (const auto &line : m_state.lines)
        count += isWrittenRelation(line) ? 1 : 0;
    appendHeader(out, count, "RELATION_LINE");
    int64_t number = 0;
    for (const auto &line : m_state.lines) {
        if (!isWrittenRelation(line))
            continue;
        const bool connector = line.kind == ConnectorLine;
        // Unlike a work line, a written relation must have both its ends, as their points are
        // looked up here.
        const auto &from = m_state.points[std::size_t(line.fromPoint)];
        const auto &to = m_state.points[std::size_t(line.toPoint)];
        out += ' ';
        appendInt(out, ++number, 4);
        out += ';';
        appendInt(out, int64_t(line.fromPoint) + 1, 6);
        out += ';';
        appendInt(out, int64_t(line.toPoint) + 1, 6);
        out += ';';
        appendTenths(out, int64_t(line.row) * 10, 8);
        out += ';';
        // This column is 1 for a vertical line, whose ends share their x, and 0 otherwise.
        appendInt(out, from.x == to.x ? 1 : 0, 3);
        out += ';';
        // A connector stands for no single relation, so its ids and type print as 0.
        appendInt(out, connector ? 0 : line.predId, 8);
        out += ';';
        appendInt(out, connector ? 0 : line.succId, 8);
        out += ';';
        appendInt(out, connector ? 0 : line.kind, 3);
        out += "\r\n";
    }
}

} // namespace arroplot
