#pragma once

#include "varo_core_export.h"

#include <QDate>

namespace varo {

/*!
 * The seam through which drawings learn today's date (the front line marks
 * works not started by today). The default asks the system clock; tests
 * install one that gives a fixed day, so drawings are reproducible.
 */
class VARO_CORE_EXPORT Clock
{
public:
    virtual ~Clock();
    virtual QDate today() const = 0;
    //! Today as a day serial (whole days).
    double todaySerial() const;
    //! The clock in use: the one installed last, else the system clock.
    static const Clock &current();
    //! Makes \a clock current (not owned; nullptr goes back to the system clock). Returns the previous one.
    static const Clock *install(const Clock *clock);
};

} // namespace varo
