#pragma once

#include "views/cresumes.h"
#include "varo_chart_export.h"

namespace varo {

class CTasks;

/*!
 * The undo records of the single-code window: each holds box corners as
 * "id,Cx2,Cy2;" entries, a snapshot of every shown work before an automatic
 * layout (CType 1) or the selected works before a move (CType 0).
 */
class VARO_CHART_EXPORT SwltUndo
{
public:
    SwltUndo();

    //! A new list holding one snapshot of every shown work of \a works.
    void ResumeAutoChange(const CTasks &works);
    //! Appends the corners of \a selection, unless it is empty or a record is being replayed.
    void ResumeMove(const CTasks &selection);
    /*!
     * Puts the works of the last record, found in \a works by id, back where
     * it held them and removes it; the works of a move are selected again
     * in \a selection. An entry naming no work or no number is passed over.
     */
    void DwltResume(const CTasks &works, CTasks &selection);
    //! Forgets every record.
    void clear();

    const CresumeS &records() const { return *mResumes; }

private:
    void add(const CTasks &works, uint8_t type, bool shownOnly);

    CresumeSPtr mResumes;
    bool bnResuming = false;
};

} // namespace varo
