#pragma once

namespace varo {

class PrintSet;

/*!
 * A title outside the page frame: for the rest of the page the title band
 * reads 0 (bTitleCm), so the frame hugs the content and the legend and the
 * remark block see no band. The band comes back however the page ends, a
 * failing drawing call included. With the title inside the frame it
 * changes nothing.
 */
class TitleBandScope
{
public:
    TitleBandScope(PrintSet &print, bool titleInsideFrame);
    ~TitleBandScope();
    TitleBandScope(const TitleBandScope &) = delete;
    TitleBandScope &operator=(const TitleBandScope &) = delete;

private:
    PrintSet &m_print;
    bool m_titleInsideFrame;
    float m_titleCm;
};

} // namespace varo
