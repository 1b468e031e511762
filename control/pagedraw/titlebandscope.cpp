/*
 * Saves the title band's height, then zeroes it for the scope's lifetime unless the title belongs
 * inside the frame.
 */
#include "pagedraw/titlebandscope.h"

#include "device/printset.h"

namespace varo {

TitleBandScope::TitleBandScope(PrintSet &print, bool titleInsideFrame)
    : m_print(print)
    , m_titleInsideFrame(titleInsideFrame)
    , m_titleCm(print.bTitleCm)
{
    if (!m_titleInsideFrame)
        m_print.bTitleCm = 0;
}

TitleBandScope::~TitleBandScope()
{
    if (!m_titleInsideFrame)
        m_print.bTitleCm = m_titleCm;
}

} // namespace varo
