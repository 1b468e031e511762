#pragma once

#include <QString>

namespace varo::pagemessages {

//! Shown when margins, title band, rulers and bands leave a page no room for one chart row.
inline QString noRoomForRow()
{
    return QStringLiteral("页面放不下一行图表：纸张高度减去页边距、标题栏、时间标尺后已无空间，或行高为0。\r请重新设置");
}

//! Shown when margins and page overlap leave a page no width for the drawing.
inline QString noRoomAcross()
{
    return QStringLiteral("页面放不下图表：纸张宽度减去页边距和页面重叠后已无空间。\r请重新设置");
}

//! Shown when the drawing would take more page columns or rows than pages can be numbered by.
inline QString tooManyPages()
{
    return QStringLiteral("图表需要的页数太多：横向或纵向超过32767页，无法排页。\r请缩小比例或重新设置");
}

//! Shown where the user would choose a printer or turn its paper and none is installed.
inline QString noPrinterInstalled()
{
    return QStringLiteral("您还没有安装打印机.\r请先安装打印机");
}

} // namespace varo::pagemessages
