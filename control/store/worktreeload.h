#pragma once

#include <future>

namespace varo {

class CTasks;
class WorkRows;

/*!
 * Loads the work tree of rows read into a list (LoadTaskList) on a thread
 * of its own, while the caller checks and reads the rest of the plan file:
 * the load touches only the list, the works and which rows were taken,
 * nothing else a read does. Where no thread can be had, the tree loads in
 * finish().
 */
class WorkTreeLoad
{
public:
    //! Starts loading \a rows into \a list; both stay untouched by the caller until finish().
    WorkTreeLoad(CTasks &list, const WorkRows &rows);
    //! Waits for a load still going; what it raised is dropped, as the caller's own failure is the one told.
    ~WorkTreeLoad();
    WorkTreeLoad(const WorkTreeLoad &) = delete;
    WorkTreeLoad &operator=(const WorkTreeLoad &) = delete;

    //! Waits for the load, or loads here; raises what the load raised.
    void finish();

private:
    CTasks &m_list;
    const WorkRows &m_rows;
    std::future<void> m_loading;
};

} // namespace varo
