#pragma once

#include "varo_chart_export.h"

#include "store/rowsintable.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace varo {

class CTask;
class Database;
class TableCursor;

/*!
 * Writes the rows of the works handed to it, in the order handed, into the
 * emptied works table of the working database, on a thread of its own,
 * while the caller reads on and makes more: a large plan's rows are
 * written by the time its last work is made. Each row holds its work as it
 * stands when handed (AppendTaskRecordAsRead).
 *
 * The caller begins the transaction they are written in. It uses neither
 * the database nor the works handed until finish(); destroying the writer
 * unfinished waits for the rows in hand and drops the rest. Where no thread
 * can be had, the rows are written as the works are handed.
 */
class VARO_CHART_EXPORT WorkRowsWriter : public RowsInTable
{
public:
    //! Writes through \a works, a cursor on the works table of \a working.
    WorkRowsWriter(Database &working, TableCursor &works);
    ~WorkRowsWriter() override;
    WorkRowsWriter(const WorkRowsWriter &) = delete;
    WorkRowsWriter &operator=(const WorkRowsWriter &) = delete;

    //! Hands over \a works, none of which has its row in the table.
    void add(std::vector<std::shared_ptr<CTask>> works);
    //! Waits until every row handed is written; raises what failed the writing, which wrote none after it.
    void finish();

    //! The rows are there once finished.
    bool keep(int worksRead) override;
    void discard() override;

private:
    void run();
    //! Writes the rows of \a works, unless a row before failed; keeps what fails.
    void write(const std::vector<std::shared_ptr<CTask>> &works);
    //! The next works handed; none when there are no more.
    std::vector<std::shared_ptr<CTask>> next();

    Database &m_working;
    TableCursor &m_works;
    std::mutex m_mutex;
    std::condition_variable m_handed;
    std::deque<std::vector<std::shared_ptr<CTask>>> m_queue;
    //! No more works come: finished, or given up.
    bool m_closed = false;
    bool m_dropping = false;
    bool m_finished = false;
    std::exception_ptr m_failure;
    //! Started once everything it uses is made.
    std::thread m_thread;
};

} // namespace varo
