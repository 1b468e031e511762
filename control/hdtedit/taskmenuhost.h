#pragma once

#include <cstdint>

namespace varo {

/*!
 * The task popup entries that end in the control's other windows and
 * files, and the host's event for its own entries. Implemented by the
 * control widget.
 */
class TaskMenuHost
{
public:
    virtual ~TaskMenuHost() = default;
    virtual void ReadNPL() = 0;
    virtual void importSubProject() = 0;
    //! The double-code network window (ShowDWLT), which recalculates and refreshes when it closes.
    virtual void ShowDWLT() = 0;
    virtual void ShowSwlt() = 0;
    virtual void DoPreview() = 0;
    virtual void mnuPrintSet_Click() = 0;
    //! "输出WMF": the bar chart into a metafile the user picks.
    virtual void SaveMetaFile_hdt() = 0;
    //! The event MenuClick(Index) for host entry \a index.
    virtual void MenuClick(int16_t index) = 0;
};

} // namespace varo
