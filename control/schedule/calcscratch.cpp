#include "schedule/calcscratch.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace varo {

namespace {

constexpr std::size_t hugePage = std::size_t(2) << 20;
constexpr std::size_t largestAlignment = 64;

std::size_t roundUp(std::size_t bytes, std::size_t unit)
{
    return (bytes + unit - 1) / unit * unit;
}

} // namespace

CalcScratch::~CalcScratch()
{
    release();
}

CalcScratch::Session::Session(CalcScratch &scratch)
    : m_scratch(scratch), m_block(scratch.m_block), m_used(scratch.m_used), m_taken(scratch.m_taken)
{
    ++m_scratch.m_sessions;
}

// When the last session ends and its arrays took more than one block, the
// blocks become one that holds what it took, so the next calculation of the
// same plan finds all it needs in one place.
CalcScratch::Session::~Session()
{
    const std::size_t taken = m_scratch.m_taken;
    m_scratch.m_block = m_block;
    m_scratch.m_used = m_used;
    m_scratch.m_taken = m_taken;
    if (--m_scratch.m_sessions > 0 || m_scratch.m_blocks.size() < 2)
        return;
    m_scratch.release();
    m_scratch.addBlock(taken);
}

void *CalcScratch::allocate(std::size_t bytes, std::size_t alignment)
{
    if (alignment > largestAlignment)
        throw std::bad_alloc();
    while (m_block < m_blocks.size()) {
        if (void *taken = take(bytes, alignment))
            return taken;
        ++m_block;
        m_used = 0;
    }
    addBlock(bytes);
    return take(bytes, alignment);
}

std::size_t CalcScratch::capacity() const
{
    std::size_t total = 0;
    for (const Block &block : m_blocks)
        total += block.size;
    return total;
}

void *CalcScratch::take(std::size_t bytes, std::size_t alignment)
{
    const Block &block = m_blocks[m_block];
    const std::size_t start = roundUp(m_used, alignment);
    if (start > block.size || bytes > block.size - start)
        return nullptr;
    m_taken += start + bytes - m_used;
    m_used = start + bytes;
    return block.data + start;
}

// Blocks at least double, so that a plan of any size ends up in a few of them.
void CalcScratch::addBlock(std::size_t atLeast)
{
    const std::size_t previous = m_blocks.empty() ? 0 : m_blocks.back().size;
    const std::size_t size = roundUp(std::max({atLeast, 2 * previous, hugePage}), hugePage);
    void *data = std::aligned_alloc(hugePage, size);
    if (!data)
        throw std::bad_alloc();
    // Only advice: without huge pages the block stays on ordinary ones.
    madvise(data, size, MADV_HUGEPAGE);
    m_blocks.push_back({static_cast<std::byte *>(data), size});
    m_block = m_blocks.size() - 1;
    m_used = 0;
}

void CalcScratch::release()
{
    for (const Block &block : m_blocks)
        std::free(block.data);
    m_blocks.clear();
    m_block = 0;
    m_used = 0;
    m_taken = 0;
}

} // namespace varo
