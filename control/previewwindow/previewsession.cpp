#include "previewwindow/previewsession.h"

#include "base/vbnumbers.h"
#include "device/printset.h"
#include "hdtdraw/hdttable.h"
#include "model/ctasks.h"
#include "pagedraw/printpages.h"

namespace varo {

namespace {

//! Pages shown across and down when the user asks for fewer than all.
constexpr int32_t ShownPages = 4;

} // namespace

PreviewSession::PreviewSession(PrintSet &print, const CProject &project, int16_t leadDays)
    : SavedOffsetY(float(print.OffsetY())), SavedRulerHeight(print.TimeRulerHeight()), SavedPFDSX(print.PFDSX()),
      m_target(print, print.Flag, 打印预览), m_print(print), m_project(project), m_leadDays(leadDays)
{
    print.PreviewPFDSX = 1;
    if (print.blnFit)
        print.setPFDSX(1);
    print.PreviewAllPages = true;
    print.ShowNumX = ShownPages;
    print.ShowNumY = ShownPages;
    countPages();
}

void PreviewSession::countPages()
{
    SetPageLeftDay(m_print, m_project);
    CalcPrintPages(m_print, m_project, m_leadDays);
}

void PreviewSession::applyOtherSettings(CHDT *hdt, CTasks &shown)
{
    DrawTargetScope::switchDevice(m_print, 打印预览);
    m_print.PreviewPFDSX = 1;
    m_print.setPFDSX(m_print.drawPFDSX());
    if (m_print.Flag == 横道图 && hdt) {
        if (!myTasks) {
            myTasks = std::make_shared<CTasks>();
            myTasks->Copy(shown);
        }
        shown.Copy(*myTasks);
        NumberHdtPrintRows(*hdt, shown);
    }
    countPages();
}

void PreviewSession::unload(CHDT *hdt, CTasks &shown)
{
    // The target found at load comes back first: the rest works on the chart kind it drew.
    m_target.giveBackTarget();
    m_print.setOffsetY(vb::CLng(SavedOffsetY));
    m_print.setTimeRulerHeight(SavedRulerHeight);
    // The window's rows are numbered for the whole list: the print date window is off first.
    m_print.setBlnTimeRegion(false);
    if (m_print.Flag == 横道图 && myTasks && hdt) {
        shown.Copy(*myTasks);
        NumberHdtPrintRows(*hdt, shown);
        myTasks.reset();
    }
    if (m_print.Flag == 横道图 || m_print.Flag == 双代号 || m_print.Flag == 资源图) {
        m_print.setPFDSX(1);
        m_print.PreviewPFDSX = 1;
    } else {
        m_print.setPFDSX(SavedPFDSX);
    }
}

} // namespace varo
