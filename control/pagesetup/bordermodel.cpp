/*
 * Keeps one process-wide flag, atomic so that threads can read and set it concurrently.
 */
#include "pagesetup/bordermodel.h"

#include <atomic>

namespace varo {

namespace {

std::atomic<bool> inside = false;

} // namespace

bool BorderModel()
{
    return inside.load();
}

void SetBorderModel(bool value)
{
    inside.store(value);
}

} // namespace varo
