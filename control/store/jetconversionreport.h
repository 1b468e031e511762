#pragma once

#include "varo_chart_export.h"

#include "db/dberror.h"

#include <QByteArray>
#include <QString>

namespace varo {

/*!
 * What the conversion program (varojetconvert) tells the control that
 * started it: its exit status, and on the pipe it was given as its standard
 * output first one byte once it runs, then for a failure its error as
 * "number NUL message NUL detail".
 */
namespace JetConversionReport {

//! The program's exit statuses: converted, or failed with its error on the pipe
//! (not 1, which is how a sanitizer ends a program the Jet library crashed).
constexpr int Converted = 0;
constexpr int Failed = 3;

//! The byte the program writes first, once it runs; the time it may take to get there.
constexpr char Started = 'S';
constexpr int StartSeconds = 60;

//! The report of \a error, its message and detail apart.
VARO_CHART_EXPORT QByteArray of(const VbError &error);
//! The error \a report tells, as the conversion raised it; the file \a jetPath told as damaged when it tells none.
VARO_CHART_EXPORT DbError errorOf(const QByteArray &report, const QString &jetPath);

} // namespace JetConversionReport

} // namespace varo
