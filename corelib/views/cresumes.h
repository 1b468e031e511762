#pragma once

#include "base/keyedcollection.h"
#include "views/cresume.h"
#include "varo_core_export.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace varo {

/*!
 * The undo list of a chart: records in the order they were recorded, keyed
 * by text. Writers add with an empty key, so each record sits under its Id;
 * undo takes the last one.
 */
class VARO_CORE_EXPORT CresumeS
{
    using Store = KeyedCollection<CresumePtr>;

public:
    using const_iterator = Store::const_iterator;

    //! Adds \a mObj under \a mKey; an empty \a mKey becomes mObj's Id as
    //! decimal text and is written back. Raises duplicate key (457) when the
    //! key is taken; nothing is added then.
    CresumePtr Add(const CresumePtr &mObj, QString &mKey);
    CresumePtr Add(const CresumePtr &mObj);
    //! The record under \a key; null when absent.
    CresumePtr Item(const QString &key) const;
    //! The record at 1-based \a position; null when out of range.
    CresumePtr Item(int32_t position) const;
    int32_t Count() const { return m_records.count(); }
    //! Removes the record under \a key; a missing one is ignored.
    void Remove(const QString &key);
    //! Removes the record at 1-based \a position; a missing one is ignored.
    void Remove(int32_t position);

    const_iterator begin() const { return m_records.begin(); }
    const_iterator end() const { return m_records.end(); }

private:
    Store m_records;
};

using CresumeSPtr = std::shared_ptr<CresumeS>;

} // namespace varo
