#pragma once

#include "varo_chart_export.h"

#include <functional>

namespace varo {

class CDWLT;

/*!
 * The network window's editing modes on the view: select and move, add
 * works or dummy works, move work names. Each setter but SetAddWorkMode
 * first clears the selection through \a clearSelection (which erases its
 * marks); ending a mode also ends the operation in progress.
 */
class VARO_CHART_EXPORT DwltEditModes
{
public:
    DwltEditModes(CDWLT &view, std::function<void()> clearSelection)
        : m_view(view), m_clearSelection(std::move(clearSelection))
    {
    }

    //! Select and move, nothing in progress.
    void DwltDefault();
    //! Work-name moving with \a blnFlag; else back to select and move.
    void DwltMoveTaskName(bool blnFlag);
    //! Adding works (dummy works with \a bnVir) with \a BlnADD; else back to select and move.
    void DwltAddWork(bool BlnADD, bool bnVir);
    //! Adding works, keeping the selection.
    void SetAddWorkMode();
    void ResetNowWork();

private:
    CDWLT &m_view;
    std::function<void()> m_clearSelection;
};

} // namespace varo
