/*
 * Runs LoadTaskList through std::async on references to the list and the rows, so both must
 * outlive this object.
 */
#include "store/worktreeload.h"

#include "store/workrecords.h"

#include <system_error>

namespace varo {

WorkTreeLoad::WorkTreeLoad(CTasks &list, const WorkRows &rows) : m_list(list), m_rows(rows)
{
    try {
        m_loading = std::async(std::launch::async, [this] { LoadTaskList(m_list, m_rows); });
    } catch (const std::system_error &) {
        // Without a thread the tree loads in finish().
    }
}

WorkTreeLoad::~WorkTreeLoad()
{
    if (m_loading.valid())
        m_loading.wait();
}

void WorkTreeLoad::finish()
{
    // get() leaves the future invalid: a second finish() would load the list again.
    if (m_loading.valid())
        m_loading.get();
    else
        LoadTaskList(m_list, m_rows);
}

} // namespace varo
