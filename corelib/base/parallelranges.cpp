/*
 * Cuts a count into steps, gives all but the first to helper threads and works the first on the
 * calling thread. The ranges share one slot for a failure, read once the helpers are joined.
 */
#include "base/parallelranges.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace varo {

namespace {

constexpr unsigned maxThreads = 8;

unsigned threadsFor(std::size_t count, std::size_t perThread)
{
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    // Rounded down: 10000 items at 4096 each want two threads. A count of 0 still gets one, so
    // work is called with an empty range.
    const std::size_t wanted = count / std::max<std::size_t>(perThread, 1);
    return unsigned(std::clamp<std::size_t>(wanted, 1, std::min(processors, maxThreads)));
}

} // namespace

void forEachRange(std::size_t count, const std::function<void(std::size_t begin, std::size_t end)> &work,
                  std::size_t perThread)
{
    const unsigned threads = threadsFor(count, perThread);
    if (threads == 1) {
        work(0, count);
        return;
    }
    std::exception_ptr failure;
    std::mutex failureLock;
    // An exception leaving a helper thread would end the process.
    const auto run = [&](std::size_t begin, std::size_t end) {
        try {
            work(begin, end);
        } catch (...) {
            const std::lock_guard lock(failureLock);
            if (!failure)
                failure = std::current_exception();
        }
    };
    // Rounded up to reach the end: 9 items on 8 threads step by 2, which leaves the last three
    // ranges empty.
    const std::size_t step = (count + threads - 1) / threads;
    std::vector<std::jthread> helpers;
    helpers.reserve(threads - 1);
    // A range no thread could be started for runs here, after the first.
    std::vector<unsigned> leftOver;
    for (unsigned i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back(run, std::min(count, i * step), std::min(count, (i + 1) * step));
        } catch (const std::system_error &) {
            leftOver.push_back(i);
        }
    }
    run(0, std::min(count, step));
    for (const unsigned i : leftOver)
        run(std::min(count, i * step), std::min(count, (i + 1) * step));
    // Joins the helpers, so failure can be read without the lock.
    helpers.clear();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace varo
