#pragma once

#include "base/dayserial.h"
#include "base/vberror.h"

#include <QDate>

namespace axistesting {

inline double serial(int year, int month, int day)
{
    return vb::toSerial(QDate(year, month, day));
}

//! The number of the VbError \a call raises, 0 when it raises none.
template<typename Call>
int errorNumber(Call &&call)
{
    try {
        call();
    } catch (const VbError &e) {
        return e.number();
    }
    return 0;
}

} // namespace axistesting
