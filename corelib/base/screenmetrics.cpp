#include "screenmetrics.h"

namespace varo {

namespace {

class Dpi96 final : public ScreenMetrics
{
public:
    float twipsPerPixelX() const override { return 15; }
    float twipsPerPixelY() const override { return 15; }
};

const ScreenMetrics *installed = nullptr;

} // namespace

ScreenMetrics::~ScreenMetrics() = default;

const ScreenMetrics &ScreenMetrics::current()
{
    if (installed)
        return *installed;
    static const Dpi96 standard;
    return standard;
}

const ScreenMetrics *ScreenMetrics::install(const ScreenMetrics *metrics)
{
    const ScreenMetrics *previous = installed;
    installed = metrics;
    return previous;
}

} // namespace varo
