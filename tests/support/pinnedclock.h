#pragma once

#include "base/clock.h"

#include <QDate>

namespace varo {

//! A clock that always gives the same day, so drawings that read today are reproducible.
class PinnedClock : public Clock
{
public:
    explicit PinnedClock(QDate day) : m_day(day) {}
    QDate today() const override { return m_day; }

private:
    QDate m_day;
};

} // namespace varo
