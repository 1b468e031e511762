#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <QStringView>

namespace varo::wbs {

//! True when \a code is \a prefix or lies below it ("001" holds "001.002", not "0010"); letter case aside.
bool isWithin(const QString &code, const QString &prefix);
//! \a code without its last segment: ends with "." below the top level, empty at the top.
QString prefixOf(const QString &code);
//! The number the last segment of \a code gives.
int positionOf(const QString &code);
//! \a position as a three-digit segment.
QString segment(int position);

} // namespace varo::wbs
