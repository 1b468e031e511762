#include "clock.h"

#include "dayserial.h"

namespace varo {

namespace {

class SystemClock final : public Clock
{
public:
    QDate today() const override { return QDate::currentDate(); }
};

const Clock *installed = nullptr;

} // namespace

Clock::~Clock() = default;

double Clock::todaySerial() const
{
    return vb::toSerial(today());
}

const Clock &Clock::current()
{
    if (installed)
        return *installed;
    static const SystemClock system;
    return system;
}

const Clock *Clock::install(const Clock *clock)
{
    const Clock *previous = installed;
    installed = clock;
    return previous;
}

} // namespace varo
