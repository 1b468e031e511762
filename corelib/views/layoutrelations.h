#pragma once

#include "varo_core_export.h"

#include <cstdint>
#include <optional>

namespace varo {

class CTasks;

/*!
 * The relations a network layout was made from, to tell when the plan's are
 * no longer those: nodes placed again can follow new times, never a relation
 * added or removed. Kept as a digest of every work's successor list, in any
 * order of the works; the works are read again only once a relation list of
 * the process changed since the last comparison (RelationText::revision()),
 * so that a check costs nothing while the plan's relations stay.
 */
class VARO_CORE_EXPORT LayoutRelations
{
public:
    //! The layout was just made from the relations of \a works.
    void madeFrom(const CTasks &works);
    //! Not known: the next check takes the relations it finds as the layout's (a layout read with its plan).
    void forget();
    //! Whether the relations of \a works are other than those the layout was made from.
    bool changed(const CTasks &works);

    //! The digest of the relations of \a works: the same for the same successor lists, whatever the works' order.
    static uint64_t digest(const CTasks &works);

private:
    std::optional<uint64_t> m_digest;
    std::optional<uint64_t> m_seenRevision;
    bool m_changed = false;
};

} // namespace varo
