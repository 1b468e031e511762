#pragma once

#include "varo_chart_export.h"

#include <cstdint>
#include <unordered_set>

namespace varo {

/*!
 * The works whose rows in the works table no longer hold what the works
 * hold: what edits, plan operations and calculations changed since the
 * table was last written. A calculation with saving writes exactly these
 * rows (every work of the plan once markAll() was called) and then clears
 * the set. Works are named by id; a work whose id changed is marked under
 * its new id.
 */
class VARO_CHART_EXPORT WorkChanges
{
public:
    //! The row of the work \a id must be written.
    void mark(int32_t id) { if (!m_all) m_ids.insert(id); }
    //! Every work must be written: after a read, or a change nobody tracked.
    void markAll() { m_all = true; m_ids.clear(); }
    bool all() const { return m_all; }
    bool contains(int32_t id) const { return m_all || m_ids.contains(id); }
    bool empty() const { return !m_all && m_ids.empty(); }
    //! The marked ids; meaningless once all() holds.
    const std::unordered_set<int32_t> &ids() const { return m_ids; }
    void clear() { m_all = false; m_ids.clear(); }

private:
    bool m_all = false;
    std::unordered_set<int32_t> m_ids;
};

} // namespace varo
