#pragma once

#include "varo_chart_export.h"

#include "base/keyhash.h"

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
 *
 * Beside the rows to write, the set gathers what changed since the control
 * last reported to its views (Report): a save clears the rows, not the
 * report, so that the views learn of the times a saving calculation wrote.
 */
class VARO_CHART_EXPORT WorkChanges
{
public:
    //! Ids of works; a plan's file chose them, so they are hashed with the seed.
    using Ids = std::unordered_set<int32_t, KeyHash>;

    //! What changed since the last report: the views redraw from it.
    struct Report
    {
        //! Every work changed (a read, or a change nobody tracked); works is then empty.
        bool allWorks = false;
        Ids works;
        //! Works were added, removed or moved in the outline.
        bool structure = false;
        //! A calculation changed the network or drawing times of works.
        bool times = false;

        bool empty() const { return !allWorks && works.empty() && !structure && !times; }
    };

    WorkChanges() = default;
    WorkChanges(const WorkChanges &other) : m_all(other.m_all), m_ids(other.m_ids), m_report(other.m_report) {}
    //! Puts back marks kept before; the revision still moves on.
    WorkChanges &operator=(const WorkChanges &other)
    {
        m_all = other.m_all;
        m_ids = other.m_ids;
        m_report = other.m_report;
        m_revision = newRevision();
        ++m_marks;
        return *this;
    }

    //! The row of the work \a id must be written.
    void mark(int32_t id)
    {
        m_revision = newRevision();
        ++m_marks;
        if (!m_all)
            m_ids.insert(id);
        if (!m_report.allWorks)
            m_report.works.insert(id);
    }
    //! As mark(), the work's times having changed.
    void markTimes(int32_t id)
    {
        mark(id);
        m_report.times = true;
    }
    //! The outline changed; marks no row, as the routines that recode write their rows themselves.
    void markStructure()
    {
        ++m_marks;
        m_report.structure = true;
    }
    //! The calendar changed: every shown date may fall otherwise, reported as new times; marks no row.
    void markCalendar()
    {
        ++m_marks;
        m_report.times = true;
    }
    //! Every work must be written: after a read, or a change nobody tracked.
    void markAll()
    {
        m_revision = newRevision();
        ++m_marks;
        m_all = true;
        m_ids.clear();
        m_report = Report {true, {}, true, true};
    }
    bool all() const { return m_all; }
    bool contains(int32_t id) const { return m_all || m_ids.contains(id); }
    bool empty() const { return !m_all && m_ids.empty(); }
    //! The marked ids; meaningless once all() holds.
    const Ids &ids() const { return m_ids; }
    //! The rows were written; what is still to report stays.
    void clear()
    {
        m_all = false;
        m_ids.clear();
    }
    /*!
     * A stamp that changes whenever a work is marked, also one marked
     * already, and that no other set ever had: views that index the works
     * reuse their index while it stays.
     */
    uint64_t revision() const { return m_revision; }
    /*!
     * How many marks of any kind (a work, the outline, the calendar, every
     * work, marks put back) this set took: a count that moved tells that
     * something changed since it was read, whatever was still to report then.
     */
    uint64_t markCount() const { return m_marks; }
    //! What changed since the last call, which starts a new report.
    Report takeReport()
    {
        Report report = std::move(m_report);
        m_report = {};
        return report;
    }

private:
    static uint64_t newRevision();

    bool m_all = false;
    Ids m_ids;
    Report m_report;
    uint64_t m_revision = newRevision();
    uint64_t m_marks = 0;
};

} // namespace varo
