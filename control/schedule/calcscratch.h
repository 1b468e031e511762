#pragma once

#include "varo_chart_export.h"

#include <cstddef>
#include <vector>

namespace varo {

/*!
 * The memory the schedule calculation works in, kept from one calculation
 * to the next: the model holds one (ScheduleModel::Scratch), so a control
 * that calculates after every edit maps, faults in and clears no new memory
 * for a plan no larger than one it calculated before.
 *
 * A calculation takes its arrays from here by moving a mark forward and
 * gives them all back at once when its Session ends. Sessions nest (a
 * calculation started while a message of another one is shown), each
 * giving back only what it took. Blocks are kept once taken; a
 * calculation that outgrows them adds one at least as large as all before.
 * Blocks are placed on huge pages where the system allows it: the passes
 * reach into their arrays all over, and on ordinary pages most of those
 * reaches miss the processor's address cache.
 *
 * One thread at a time uses a scratch: the calculation takes its arrays on
 * the thread it runs on.
 */
class VARO_CHART_EXPORT CalcScratch
{
public:
    CalcScratch() = default;
    CalcScratch(const CalcScratch &) = delete;
    CalcScratch &operator=(const CalcScratch &) = delete;
    ~CalcScratch();

    //! Everything taken from the scratch while it lives goes back when it ends.
    class Session
    {
    public:
        explicit Session(CalcScratch &scratch);
        Session(const Session &) = delete;
        Session &operator=(const Session &) = delete;
        ~Session();

    private:
        CalcScratch &m_scratch;
        std::size_t m_block;
        std::size_t m_used;
    };

    //! \a bytes aligned to \a alignment (at most 64), valid until the session that took them ends.
    void *allocate(std::size_t bytes, std::size_t alignment);

    //! The bytes the scratch holds from the system.
    std::size_t capacity() const;

private:
    struct Block
    {
        std::byte *data;
        std::size_t size;
    };

    void *take(std::size_t bytes, std::size_t alignment);
    void addBlock(std::size_t atLeast);

    std::vector<Block> m_blocks;
    std::size_t m_block = 0; // the block taken from now
    std::size_t m_used = 0;  // bytes of it taken
};

} // namespace varo
