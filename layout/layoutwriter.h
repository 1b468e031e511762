#pragma once

#include "layoutstate.h"

#include <string>

namespace arroplot {

/*!
 * Formats the layout result: the sections "POINTS", "WORK_ID" and
 * "RELATION_LINE", each a header with its line count and then the lines,
 * CR LF line ends, numbers written without the process locale.
 */
class LayoutWriter
{
public:
    explicit LayoutWriter(const LayoutState &state) : m_state(state) {}

    std::string text() const;

private:
    void writePoints(std::string &out) const;
    void writeWorks(std::string &out) const;
    void writeRelations(std::string &out) const;
    bool isWrittenRelation(const LayoutLine &line) const;

    const LayoutState &m_state;
};

} // namespace arroplot
