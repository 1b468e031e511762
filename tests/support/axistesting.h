/*
 * Turns a calendar date into the day serial that vb::toSerial gives it.
 */
#pragma once

#include "base/dayserial.h"

#include <QDate>

namespace varo {

namespace axistesting {

inline double serial(int year, int month, int day)
{
    return vb::toSerial(QDate(year, month, day));
}

} // namespace axistesting

} // namespace varo
