#include "pagedraw/pagepointscope.h"

#include "device/printset.h"

namespace varo {

PagePointScope::PagePointScope(PrintSet &print, int16_t c, int16_t r)
    : m_print(print)
    , m_c(c)
    , m_r(r)
{
}

PagePointScope::~PagePointScope()
{
    // The page's record was computed once already before its decorations, so
    // computing it again does not fail; were it to, an exception could not
    // leave a destructor that may run while another one unwinds.
    try {
        m_print.GetCurRect(m_c, m_r);
    } catch (...) {
    }
}

} // namespace varo
