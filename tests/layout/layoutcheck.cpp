/*
 * Checks the text of a layout result from front to back and stops at the first rule it breaks. The
 * text is cut into CR LF lines, then one cursor walks the three sections in their fixed order,
 * reading a count and that many numbered lines. The count of the first section bounds the point
 * numbers in the two that follow.
 */
#include "layoutcheck.h"

#include <sstream>
#include <vector>

namespace layouttest {

namespace {

std::vector<long> fields(const std::string &line)
{
    std::vector<long> values;
    std::stringstream in(line);
    std::string field;
    // A closing semicolon adds no field: 1;2;3; gives three values.
    while (std::getline(in, field, ';'))
        values.push_back(std::stol(field));
    return values;
}

bool fail(std::string *why, const std::string &reason)
{
    if (why)
        *why = reason;
    return false;
}

} // namespace

bool isWellFormedResult(const std::string &text, std::string *why)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            return fail(why, "line without CR LF");
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    const char *sections[] = {"POINTS", "WORK_ID", "RELATION_LINE"};
    const std::size_t fieldCounts[] = {3, 5, 8};
    std::size_t at = 0;
    long points = 0;
    for (int s = 0; s < 3; ++s) {
        if (at >= lines.size() || lines[at].find(sections[s]) == std::string::npos)
            return fail(why, std::string("missing section ") + sections[s]);
        // std::stol stops before the section name, so the heading line itself yields the count.
        const long count = std::stol(lines[at++]);
        if (s == 0)
            points = count;
        for (long i = 0; i < count; ++i, ++at) {
            if (at >= lines.size())
                return fail(why, "section ends early");
            const std::vector<long> values = fields(lines[at]);
            if (values.size() != fieldCounts[s] || values[0] != i + 1)
                return fail(why, "bad line: " + lines[at]);
            // Point numbers are fields 3 and 4 of a work line, 1 and 2 of a relation line.
            const std::size_t first = s == 1 ? 3 : 1;
            for (std::size_t f = first; s > 0 && f < first + 2; ++f) {
                if (values[f] < 1 || values[f] > points)
                    return fail(why, "point out of range: " + lines[at]);
            }
        }
    }
    return at == lines.size() || fail(why, "text after the sections");
}

} // namespace layouttest
