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
    WorkChanges() = default;
    WorkChanges(const WorkChanges &other) : m_all(other.m_all), m_ids(other.m_ids) {}
    //! Puts back marks kept before; the revision still moves on.
    WorkChanges &operator=(const WorkChanges &other)
    {
        m_all = other.m_all;
        m_ids = other.m_ids;
        m_revision = newRevision();
        return *this;
    }

    //! The row of the work \a id must be written.
    void mark(int32_t id)
    {
        m_revision = newRevision();
        if (!m_all)
            m_ids.insert(id);
    }
    //! Every work must be written: after a read, or a change nobody tracked.
    void markAll()
    {
        m_revision = newRevision();
        m_all = true;
        m_ids.clear();
    }
    bool all() const { return m_all; }
    bool contains(int32_t id) const { return m_all || m_ids.contains(id); }
    bool empty() const { return !m_all && m_ids.empty(); }
    //! The marked ids; meaningless once all() holds.
    const std::unordered_set<int32_t> &ids() const { return m_ids; }
    void clear() { m_all = false; m_ids.clear(); }
    /*!
     * A stamp that changes whenever a work is marked, also one marked
     * already, and that no other set ever had: views that index the works
     * reuse their index while it stays.
     */
    uint64_t revision() const { return m_revision; }

private:
    static uint64_t newRevision();

    bool m_all = false;
    std::unordered_set<int32_t> m_ids;
    uint64_t m_revision = newRevision();
};

} // namespace varo
