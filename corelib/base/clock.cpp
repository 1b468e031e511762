#include "clock.h"

#include "dayserial.h"

#include <atomic>

namespace varo {

namespace {

class SystemClock final : public Clock
{
public:
    QDate today() const override { return QDate::currentDate(); }
};

// Read by controls on any thread while a host or a test may install another.
std::atomic<const Clock *> installed = nullptr;

} // namespace

Clock::~Clock() = default;

double Clock::todaySerial() const
{
    return vb::toSerial(today());
}

const Clock &Clock::current()
{
    if (const Clock *chosen = installed.load())
        return *chosen;
    static const SystemClock system;
    return system;
}

const Clock *Clock::install(const Clock *clock)
{
    return installed.exchange(clock);
}

} // namespace varo
