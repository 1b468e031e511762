#pragma once

#include "varo_chart_export.h"

#include "db/dberror.h"

#include <QByteArray>
#include <QString>

namespace varo {

/*!
 * What the conversion program (varojetconvert) tells the control that
 * started it on the pipe it was given as its standard output: first one
 * byte once it runs, then its outcome, one byte for a converted file or,
 * for a failure, a byte and its error as "number NUL message NUL detail".
 * Its exit status says nothing: a host that ignores SIGCHLD cannot learn
 * it, and a crash after a complete report changes nothing of the file.
 */
namespace JetConversionReport {

//! The byte the program writes first, once it runs; the time it may take to get there.
constexpr char Started = 'S';
constexpr int StartSeconds = 20;
//! The outcome written once the converted file is complete: the whole of it.
constexpr char Converted = 'C';
//! The outcome of a failed conversion, followed by its error.
constexpr char Failed = 'F';

//! The outcome telling \a error, its message and detail apart.
VARO_CHART_EXPORT QByteArray of(const VbError &error);
//! The error the outcome \a report tells, as the conversion raised it; the file \a jetPath told as damaged when it tells none.
VARO_CHART_EXPORT DbError errorOf(const QByteArray &report, const QString &jetPath);

} // namespace JetConversionReport

} // namespace varo
