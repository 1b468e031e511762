#pragma once

#include "interchange/xmlskipped.h"
#include "model/ctask.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <deque>
#include <exception>
#include <future>
#include <memory>
#include <string_view>
#include <vector>

namespace varo {

class WorkRowsWriter;

/*!
 * The "task" items of an XML plan document made into works a batch at a
 * time on threads of their own, while the reader reads on: the reader
 * gives each task's child elements as text, which a batch keeps, and the
 * works come back in document order.
 *
 * Each work is made by an XmlTaskReader as the reader would make it in
 * place: a bad value is passed over and told in skipped(), in document
 * order. A work whose id an earlier work has is left out, and told so, as
 * only the first work of an id is read. A work that numbers its contract id takes its place among the
 * tasks (1, 2, ...). Ids for works the document gives none are left to the
 * reader. A field's text is kept only as far as XmlTaskReader::keptBytes,
 * which is longer than any text a work takes, so that an overlong text
 * costs no memory beyond that.
 */
class XmlTaskBatches
{
public:
    struct Work
    {
        CTaskPtr work;
        //! The line its item starts on.
        int64_t line;
        //! True when the document gave it no id.
        bool reserved;
    };

    //! With \a rows, the works the document gives an id are handed to it as they come back, in document order.
    XmlTaskBatches(bool numberContracts, WorkRowsWriter *rows);
    //! Waits for the batches still being made; their works and errors are dropped.
    ~XmlTaskBatches();
    XmlTaskBatches(const XmlTaskBatches &) = delete;
    XmlTaskBatches &operator=(const XmlTaskBatches &) = delete;

    //! A task item starting on line \a line.
    void beginTask(int64_t line);
    //! Its child element \a name on line \a line, whose text follows in pieces.
    void beginField(std::string_view name, int64_t line);
    void appendText(std::string_view text);
    void endTask();

    //! Makes the works of the tasks given so far and waits for all; raises what failed the making of one first.
    void drain();
    //! The works, in document order, once drain() has returned.
    std::vector<Work> &works() { return m_works; }
    //! The plan GID the last task naming one gave; null when none did.
    const QString &planGID() const { return m_planGID; }
    //! What was passed over, once drain() has returned.
    const XmlSkipped &skipped() const { return m_skipped; }

private:
    struct Batch;
    //! A batch's works and what they passed over, or what the first bad one raised.
    struct Made
    {
        std::vector<Work> works;
        QString planGID;
        XmlSkipped skipped;
        std::exception_ptr error;
    };
    //! A batch being made on a thread of its own.
    struct Pending
    {
        std::unique_ptr<Batch> batch;
        //! Declared last, so that it is waited for before its batch goes.
        std::future<Made> made;
    };

    //! The works of \a batch's tasks; what the first bad one raises, in their stead.
    static Made makeWorks(const Batch &batch, bool numberContracts);
    void dispatch();
    //! Takes the oldest batch's works, or raises its error.
    void collect();
    void take(Made made);
    //! Keeps \a batch, emptied, to be filled again.
    void spare(std::unique_ptr<Batch> batch);

    bool m_numberContracts;
    WorkRowsWriter *m_rows;
    std::unique_ptr<Batch> m_batch;
    //! Batches made, kept to be filled again without asking the system for memory.
    std::vector<std::unique_ptr<Batch>> m_spare;
    std::deque<Pending> m_pending;
    std::vector<Work> m_works;
    QString m_planGID;
    XmlSkipped m_skipped;
    //! The line of the work of each id given.
    QHash<int32_t, int64_t> m_lines;
    int m_tasks = 0;
};

} // namespace varo
