#pragma once

#include "views/djxstruct.h"
#include "varo_core_export.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace varo {

/*!
 * The relation-line segments drawn on the bar-chart window in its last
 * redraw, so that a double-click can find the relation under the pointer,
 * and the two picked-link lists the double-click fills for the relation
 * editor (successor and predecessor ids, used from index 1).
 *
 * Entries are only ever removed all together, so position n and key "n"
 * name the same entry; the registry is a plain array in registration order.
 */
class VARO_CORE_EXPORT LinkLineRegistry
{
public:
    //! Registers one segment; nothing when both ids are 0.
    void AddDJXStructNew(int32_t TRLeft, int32_t TRTop, int32_t TRRight, int32_t TRBottom, int32_t STaskID,
                         int32_t ETaskID);
    void RemoveAll();
    int32_t GetDJXCount() const { return int32_t(m_entries.size()); }
    //! The entry at 1-based \a position; null outside the registry.
    const DJXStruct *entry(int32_t position) const;
    //! The entry under key \a key (its Number as decimal text); null when none.
    const DJXStruct *entry(const QString &key) const;
    //! (0, 0, 0, 0) when there is no such entry.
    template<typename IndexKey>
    RECT GetDJXRect(const IndexKey &k) const
    {
        const DJXStruct *e = entry(k);
        return e ? e->TaskDJXRect : RECT{};
    }
    template<typename IndexKey>
    int32_t GetDJXSTaskID(const IndexKey &k) const
    {
        const DJXStruct *e = entry(k);
        return e ? e->STaskID : 0;
    }
    template<typename IndexKey>
    int32_t GetDJXETaskID(const IndexKey &k) const
    {
        const DJXStruct *e = entry(k);
        return e ? e->ETaskID : 0;
    }

    //! The picked successor id at \a IndexKey; 0 when the list has no such index.
    int32_t DJXRelationArraySTask(int32_t IndexKey) const { return read(m_picked.successors, IndexKey); }
    //! Cuts the list to indexes 0..\a IndexKey and stores \a value there; a negative index stores nothing.
    void setDJXRelationArraySTask(int32_t IndexKey, int32_t value) { write(m_picked.successors, IndexKey, value); }
    int32_t DJXRelationArrayETask(int32_t IndexKey) const { return read(m_picked.predecessors, IndexKey); }
    void setDJXRelationArrayETask(int32_t IndexKey, int32_t value) { write(m_picked.predecessors, IndexKey, value); }
    void RemoveAllDJXRelationArray();
    //! Moves the pairs after \a IndexKey down by one; the lists keep their length.
    //! Raises subscript out of range (9) when the predecessor list is shorter than the successor list.
    void RemoveAtDJXRelationArray(int32_t IndexKey);

private:
    static int32_t read(const std::vector<int32_t> &list, int32_t index);
    static void write(std::vector<int32_t> &list, int32_t index, int32_t value);

    struct PickedLinks
    {
        std::vector<int32_t> successors;
        std::vector<int32_t> predecessors;
    };
    std::vector<DJXStruct> m_entries;
    int32_t m_counter = 0;
    PickedLinks m_picked;
};

} // namespace varo
