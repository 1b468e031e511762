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
    for (const Block &block : m_blocks)
        std::free(block.data);
}

CalcScratch::Session::Session(CalcScratch &scratch)
    : m_scratch(scratch), m_block(scratch.m_block), m_used(scratch.m_used)
{
}

// The blocks stay as they are: the next calculation of the same plan takes
// its arrays in the same order and finds them in the memory this one
// touched, which a new block holding them all would have to fault in and
// clear again.
CalcScratch::Session::~Session()
{
    m_scratch.m_block = m_block;
    m_scratch.m_used = m_used;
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

} // namespace varo
