/*
 * Switches the view's editing mode by writing WorkOper and NowWork; leaving a mode goes through
 * DwltDefault, which resets both.
 */
#include "dwlteditmodes.h"

#include "views/cdwlt.h"

namespace varo {

void DwltEditModes::DwltDefault()
{
    m_clearSelection();
    m_view.WorkOper = 移动;
    m_view.NowWork = 空类型;
}

void DwltEditModes::DwltMoveTaskName(bool blnFlag)
{
    if (blnFlag) {
        // Runs before WorkOper changes, because SeleObjectShadow picks name boxes or arrow lines
        // by WorkOper and erasing must repeat the figures drawn.
        m_clearSelection();
        m_view.WorkOper = 移动工作名称;
        return;
    }
    DwltDefault();
}

void DwltEditModes::DwltAddWork(bool BlnADD, bool bnVir)
{
    if (BlnADD) {
        m_clearSelection();
        m_view.WorkOper = bnVir ? 可增加虚工作 : 可增加工作;
        return;
    }
    DwltDefault();
}

void DwltEditModes::SetAddWorkMode()
{
    m_view.WorkOper = 可增加工作;
    m_view.NowWork = 空类型;
}

void DwltEditModes::ResetNowWork()
{
    m_view.NowWork = 空类型;
}

} // namespace varo
