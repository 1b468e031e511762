#pragma once

#include <cstdint>

namespace varo {

class PrintSet;

/*!
 * Steps that lay out across a row or column of pages point the page model
 * at other pages (GetCurRect). This scope points it back at the page being
 * composed however the scope ends, so the page model holds that page's own
 * record afterwards.
 */
class PagePointScope
{
public:
    PagePointScope(PrintSet &print, int16_t c, int16_t r);
    ~PagePointScope();
    PagePointScope(const PagePointScope &) = delete;
    PagePointScope &operator=(const PagePointScope &) = delete;

private:
    PrintSet &m_print;
    int16_t m_c;
    int16_t m_r;
};

} // namespace varo
