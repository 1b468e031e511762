#pragma once

#include <string>
#include <vector>

namespace layouttest {

/*!
 * A layout result file read back: x in tenths of a day (as written, one
 * decimal), point numbers from 1. Assumes a well-formed text (see
 * isWellFormedResult).
 */
struct LayoutResult
{
    struct Point
    {
        int x = 0;
        int row = 0;
    };
    struct WorkLine
    {
        int workId = 0;
        int from = 0;
        int to = 0;
    };
    struct RelationLine
    {
        int from = 0;
        int to = 0;
        int predId = 0;
        int succId = 0;
        int type = 0; // 0 for a connector
    };

    static LayoutResult parse(const std::string &text);

    std::vector<Point> points; // points[0] is point 1
    std::vector<WorkLine> works;
    std::vector<RelationLine> relations;
};

} // namespace layouttest
