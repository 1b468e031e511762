#pragma once

#include "model/ctasks.h"
#include "varo_core_export.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace varo {

/*!
 * The relations of the single-code network, read once from the works'
 * successor lists (join1) and kept between drawings: every entry that names
 * a work of the list, with the positions of both works in the list. A screen
 * of a long plan then finds its lines without reading and looking up every
 * entry of every work.
 *
 * Only what the lists and the list's members decide is kept, never where a
 * work stands or whether it is drawn: these are read at each drawing. The
 * links are read again whenever the list (its revision: members, keys,
 * order) or any work's relation list (RelationText's revision, which a
 * host's direct edit moves too) differs from the last reading.
 */
class VARO_CORE_EXPORT SwltLinkIndex
{
public:
    //! One entry of a work's join1 naming a work of the list; positions count from 0.
    struct Link
    {
        int32_t from = 0;
        int32_t to = 0;
        //! Where the entry stands in the predecessor's join1, without its ";".
        int32_t at = 0;
        int32_t length = 0;
    };

    //! The links of \a works, by predecessor's position and then in the order of its entries.
    const std::vector<Link> &links(const CTasks &works);
    //! Forgets the links: the next query reads them again.
    void clear();

private:
    struct Source
    {
        uint64_t works = 0;
        uint64_t relations = 0;
        bool operator==(const Source &) const = default;
    };

    void build(const CTasks &works);

    std::optional<Source> m_source;
    std::vector<Link> m_links;
};

} // namespace varo
