/*
 * Toggles a mark: one equal in every field is taken out, otherwise it is appended.
 */
#include "hdtedit/xoroverlay.h"

#include <algorithm>

namespace varo {

void XorOverlay::draw(const XorMark &mark)
{
    const auto standing = std::find(m_marks.begin(), m_marks.end(), mark);
    if (standing != m_marks.end())
        m_marks.erase(standing);
    else
        m_marks.push_back(mark);
}

} // namespace varo
