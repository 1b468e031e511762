#pragma once

#include "model/relationentry.h"
#include "schedule/idindex.h"
#include "schedule/scratchallocator.h"
#include "schedule/worktimes.h"

#include <QHash>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace varo {

class CTask;
class CTasks;

/*!
 * The plan as the calculation reads it, built once per run: one row per
 * work of the work list, in list order, then one per work reached only
 * through tree links (a parent or child held outside the list, whose values
 * are read but never computed). Each row knows its parent and children as
 * rows, and its relation lists parsed once into entries that name rows.
 *
 * Works are found the two ways the calculation finds them: by id through
 * the list's keys (queues and relation entries name works by id), and by
 * object through the tree links (spans, inherited relations, windows).
 * Children are taken to be filed under their ids in their parent's
 * children, as every part of the system files them.
 *
 * Everything the calculation reads of a work is copied here in one visit,
 * so that the passes work on compact arrays and leave the works alone.
 */
class PlanRows
{
public:
    struct Entry
    {
        int32_t row; //!< the list row of the work the entry names; -1 when the list holds none
        RelationEntry relation;
    };

    //! What the calculation reads of a work besides its times.
    struct Work
    {
        int32_t Id;
        int16_t BLevel;
        int16_t Flow;
        int16_t forceType;
        bool fixedWindow; //!< see isFixedWindow
        bool hasWindowKind; //!< kind 4, with or without window dates
        bool emptyList[2]; //!< join, join1
        float percent1;
        double forceTime;
        double forceTime1;
    };

    struct Child
    {
        int32_t row;
        //! Counted among its parent's start leaves: Flow below 10 and no bare
        //! entry of its predecessors names a sibling.
        bool startLeaf;
        //! The same for the end leaves, with the successors.
        bool endLeaf;
    };

    //! The rows of \a list, their arrays in \a scratch.
    PlanRows(const CTasks &list, CalcScratch &scratch);

    //! Rows 0 to listCount() - 1 are the works of the list, in its order.
    int32_t listCount() const { return m_listCount; }
    int32_t rowCount() const { return int32_t(m_rows.size()); }
    CTask &task(int32_t row) const { return *m_rows[size_t(row)].task; }
    const Work &work(int32_t row) const { return m_rows[size_t(row)].work; }
    //! The times of every row as the works held them when the rows were
    //! built, handed over to the one who computes with them.
    LargeVector<WorkTimes> takeTimes() { return std::move(m_times); }
    int32_t parent(int32_t row) const { return m_rows[size_t(row)].parent; }
    std::span<const Child> children(int32_t row) const
    {
        const Row &r = m_rows[size_t(row)];
        return {m_children.data() + r.childBegin, size_t(r.childEnd - r.childBegin)};
    }
    bool hasChildren(int32_t row) const { return m_rows[size_t(row)].summary >= 0; }
    //! The row's number among the rows with children; -1 for a row without.
    int32_t summary(int32_t row) const { return m_rows[size_t(row)].summary; }
    int32_t summaryCount() const { return m_summaryCount; }

    //! The entries of the row's own join (\a successors false) or join1.
    std::span<const Entry> entries(int32_t row, bool successors) const
    {
        const Row &r = m_rows[size_t(row)];
        const int list = successors ? 1 : 0;
        return {m_entries.data() + r.entryBegin[list], size_t(r.entryEnd[list] - r.entryBegin[list])};
    }
    //! The list row the work list holds under the decimal text of \a id; -1 when none.
    int32_t rowOfId(int32_t id) const { return m_ids.find(id); }

    /*!
     * True when the work has a sibling successor (\a successors) or
     * predecessor tied to the predecessor's finish: an entry naming a work of
     * the list with the same parent, its type not beginning with "S".
     */
    bool tiedToSibling(int32_t row, bool successors) const;

    /*!
     * Calls \a visit with every entry of the row's relations as the
     * calculation gathers them: the row's own list, then that of each
     * summary above it, nearest first, while the work below is not at the
     * top level. The lists are joined as texts, so a list without its final
     * ";" runs into the next one.
     */
    template<typename Visit>
    void forEachGatheredEntry(int32_t row, bool successors, Visit visit) const
    {
        if (!m_allTerminated[successors ? 1 : 0] && !gathersWholeLists(row, successors)) {
            for (const Entry &entry : joinedEntries(row, successors))
                visit(entry);
            return;
        }
        for (int32_t r = row; r >= 0; r = inheritsFrom(r)) {
            for (const Entry &entry : entries(r, successors))
                visit(entry);
        }
    }

private:
    struct Row
    {
        CTask *task;
        Work work {};
        int32_t holder = -1; // the row whose children hold this one
        int32_t parent = -1;
        int32_t summary = -1;
        int32_t childBegin = 0;
        int32_t childEnd = 0;
        int32_t entryBegin[2] = {0, 0};
        int32_t entryEnd[2] = {0, 0};
        bool terminated[2] = {true, true}; // the list is empty or ends with ";"
    };

    //! A work a row links to: its row, or -1 when no row held it when the link was found.
    struct Link
    {
        int32_t row;
        CTask *work;
    };

    //! What reading a range of the list's rows found, before it is joined.
    struct Range
    {
        //! Arrays in \a scratch, with room for \a rows rows of a child and a few entries each.
        Range(CalcScratch &scratch, int32_t rows);

        LargeVector<Link> children; // of every row in turn
        LargeVector<size_t> childEnds; // per row, where its children end
        LargeVector<Link> parents; // per row; a null work for none
        LargeVector<Entry> entries; // the rows' bounds count in these
        bool allTerminated[2] = {true, true};
    };

    void readListRows();
    void readRange(int32_t first, int32_t end, Range &range);
    void joinRange(int32_t first, const Range &range);
    Link linkTo(CTask *work) const;
    int32_t rowOfLink(const Link &link);
    void addChild(int32_t row, int32_t childRow);
    void markSummary(int32_t row, int32_t childBegin);
    void prefetchBlock(int32_t first, int32_t last) const;
    int32_t rowOfTask(const CTask *task) const;
    int32_t addRow(CTask *task, bool filedById);
    void read(int32_t row);
    void linkChildren(int32_t row);
    void linkParent(int32_t row);
    void parse(int32_t row);
    template<typename Entries>
    void parseInto(int32_t row, Entries &entries, bool (&allTerminated)[2]);
    void markLeaves(int32_t row);
    bool namesSibling(int32_t child, bool successors, int32_t summaryRow) const;
    Entry entryOf(const RelationEntry &relation) const;
    int32_t inheritsFrom(int32_t row) const { return work(row).BLevel > 1 ? parent(row) : -1; }
    bool gathersWholeLists(int32_t row, bool successors) const;
    std::vector<Entry> joinedEntries(int32_t row, bool successors) const;

    LargeVector<Row> m_rows;
    LargeVector<WorkTimes> m_times;
    LargeVector<Child> m_children;
    LargeVector<Entry> m_entries;
    IdIndex m_ids;
    QHash<const CTask *, int32_t> m_others; // rows not found through their own id
    bool m_allTerminated[2] = {true, true}; // every join (join1) is empty or ends with ";"
    int32_t m_listCount = 0;
    int32_t m_summaryCount = 0;
};

} // namespace varo
