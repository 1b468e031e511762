#pragma once

#include "schedule/workrecordsink.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace varo {

/*!
 * A work store in memory for the calculation's tests: it keeps the records
 * of the last committed batch, logs every call, and fails on request at a
 * given save or at the commit, as a database would.
 */
class MemoryWorkStore : public WorkRecordSink
{
public:
    //! The members of a work a record holds that the calculation writes.
    struct Record
    {
        int32_t Id;
        int32_t kind;
        float PlanTime, TES, TEF, TLS, TLF, FF, FT, waitTime1;
        QString join, join1;

        bool operator==(const Record &) const = default;
    };

    //! What a record of \a work holds.
    static Record recordOf(const CTask &work);

    void begin() override;
    void SaveTaskRecord(CTask &work) override;
    void commit() override;
    void rollback() noexcept override;

    //! The records of the last batch committed, in the order saved.
    const QList<Record> &committed() const { return m_committed; }
    //! "begin", "save <id>", "commit" and "rollback", in order.
    const QStringList &calls() const { return m_calls; }

    //! Makes the save of this many-th work of a batch (from 0) fail; -1 for none.
    int failAtSave = -1;
    bool failAtCommit = false;

private:
    QList<Record> m_pending;
    QList<Record> m_committed;
    QStringList m_calls;
};

} // namespace varo
