/*
 * Reads a layout result text back into points, work lines and relation lines. parse walks three
 * sections in that order, splits each record at its semicolons and picks the fields by position.
 */
#include "layoutresult.h"

#include <sstream>

namespace layouttest {

namespace {

std::vector<std::string> fieldsOf(const std::string &line)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ';'))
        fields.push_back(field);
    return fields;
}

//! "  -27.3" as -273: the result writes every x with exactly one decimal.
int tenths(std::string field)
{
    field.erase(field.find('.'), 1);
    return std::stoi(field);
}

} // namespace

LayoutResult LayoutResult::parse(const std::string &text)
{
    LayoutResult result;
    std::stringstream in(text);
    std::string line;
    for (int section = 0; section < 3 && std::getline(in, line);) {
        // A section opens with its record count; a count of 0 leads straight to the next section's
        // count line.
        const int count = std::stoi(line);
        for (int i = 0; i < count && std::getline(in, line); ++i) {
            const std::vector<std::string> f = fieldsOf(line);
            // The row carries a decimal too: "3.0" becomes 30, and dividing by 10 gives row 3.
            if (section == 0)
                result.points.push_back(Point {tenths(f[1]), tenths(f[2]) / 10});
            else if (section == 1)
                result.works.push_back(WorkLine {std::stoi(f[1]), std::stoi(f[3]), std::stoi(f[4])});
            else
                result.relations.push_back(
                    RelationLine {std::stoi(f[1]), std::stoi(f[2]), std::stoi(f[5]), std::stoi(f[6]), std::stoi(f[7])});
        }
        ++section;
    }
    return result;
}

} // namespace layouttest
