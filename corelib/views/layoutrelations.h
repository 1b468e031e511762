#pragma once

#include "varo_core_export.h"

#include <cstdint>
#include <optional>

namespace varo {

class CTasks;

/*!
 * The relations a network layout was made from, to tell when the plan's are
 * no longer those: nodes placed again can follow new times, never a relation
 * added or removed, nor a summary that gained or lost children (its
 * relations then reach other works). Kept as a digest of every successor
 * entry and every summary's children, in any order of the works and of the
 * entries; the works are read again only when asked to, or once a relation
 * list of the process (RelationText::revision()) or the work list changed
 * since the last comparison, so that a check costs nothing while the plan
 * stays.
 */
class VARO_CORE_EXPORT LayoutRelations
{
public:
    //! The layout was just made from, or read with, the relations of \a works.
    void madeFrom(const CTasks &works);
    /*!
     * Whether the relations of \a works are other than those the layout was
     * made from; \a reread when the outline may have changed unseen.
     */
    bool changed(const CTasks &works, bool reread = false);

    /*!
     * The digest of the relations of \a works: the same for the same
     * successor entries and the same summaries' children, whatever the
     * order of the works or of the entries of a list.
     */
    static uint64_t digest(const CTasks &works);

private:
    uint64_t m_digest = 0;
    std::optional<uint64_t> m_seenRevision;
    std::optional<uint64_t> m_seenWorks;
    bool m_changed = false;
};

} // namespace varo
