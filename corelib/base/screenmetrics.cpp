#include "screenmetrics.h"

#include <atomic>

namespace varo {

namespace {

class Dpi96 final : public ScreenMetrics
{
public:
    float twipsPerPixelX() const override { return 15; }
    float twipsPerPixelY() const override { return 15; }
};

// Read by controls on any thread while a host may install another.
std::atomic<const ScreenMetrics *> installed = nullptr;

} // namespace

ScreenMetrics::~ScreenMetrics() = default;

const ScreenMetrics &ScreenMetrics::current()
{
    if (const ScreenMetrics *chosen = installed.load())
        return *chosen;
    static const Dpi96 standard;
    return standard;
}

const ScreenMetrics *ScreenMetrics::install(const ScreenMetrics *metrics)
{
    return installed.exchange(metrics);
}

} // namespace varo
