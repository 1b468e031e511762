/*
 * Passes batches of works through a mutex-guarded queue to one thread, which appends their rows
 * through the cursor. add() queues a batch, next() takes it out, and an empty batch tells run() to
 * stop. m_failure needs no lock: the writing thread sets it, and the caller reads it only after
 * the join.
 */
#include "store/workrowswriter.h"

#include "db/database.h"
#include "model/ctask.h"
#include "store/workrecords.h"

#include <system_error>

namespace varo {

WorkRowsWriter::WorkRowsWriter(Database &working, TableCursor &works) : m_working(working), m_works(works)
{
    try {
        m_thread = std::thread([this] { run(); });
    } catch (const std::system_error &) {
        // No thread is left for it: the rows are written as they are handed.
    }
}

WorkRowsWriter::~WorkRowsWriter()
{
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_closed = true;
        // Makes next() give nothing even with batches still queued; the join below waits only for
        // the batch being written.
        m_dropping = true;
    }
    m_handed.notify_one();
    m_thread.join();
}

void WorkRowsWriter::add(std::vector<std::shared_ptr<CTask>> works)
{
    // An empty list would end the writing.
    if (works.empty())
        return;
    if (!m_thread.joinable()) {
        write(works);
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(works));
    }
    m_handed.notify_one();
}

std::vector<std::shared_ptr<CTask>> WorkRowsWriter::next()
{
    std::unique_lock lock(m_mutex);
    m_handed.wait(lock, [this] { return !m_queue.empty() || m_closed; });
    // Closing alone does not end the writing: with two batches queued at finish(), run() gets
    // both, then an empty list.
    if (m_dropping || m_queue.empty())
        return {};
    std::vector<std::shared_ptr<CTask>> works = std::move(m_queue.front());
    m_queue.pop_front();
    return works;
}

void WorkRowsWriter::run()
{
    // After a failed write, next() is called once more before m_failure is checked, so that batch
    // is taken but not written.
    for (std::vector<std::shared_ptr<CTask>> works = next(); !works.empty() && !m_failure; works = next())
        write(works);
}

void WorkRowsWriter::write(const std::vector<std::shared_ptr<CTask>> &works)
{
    if (m_failure)
        return;
    try {
        for (const std::shared_ptr<CTask> &work : works)
            AppendTaskRecordAsRead(m_works, *work);
    } catch (...) {
        // An exception leaving the thread's function would terminate the program, so it is kept
        // for finish() to rethrow.
        m_failure = std::current_exception();
    }
}

void WorkRowsWriter::finish()
{
    {
        const std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_handed.notify_one();
    if (m_thread.joinable())
        m_thread.join();
    m_finished = true;
    if (m_failure)
        std::rethrow_exception(m_failure);
}

bool WorkRowsWriter::keep(int)
{
    return m_finished && !m_failure;
}

void WorkRowsWriter::discard()
{
    m_working.execute(QStringLiteral("DELETE FROM 工作表"));
}

} // namespace varo
