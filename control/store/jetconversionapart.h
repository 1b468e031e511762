#pragma once

#include "varo_chart_export.h"

#include <QString>

namespace varo {

/*!
 * ConvertJetPlan(\a jetPath, \a sqlitePath) in the program varojetconvert,
 * started from the folder of the control's library. The Jet library reads a
 * damaged file past its buffers or loops over it for ever, which must
 * neither end nor stop the host: the conversion's DbError comes back as it
 * stands, and a conversion that crashes or runs past \a seconds (of the
 * clock here from the moment the program runs, of the processor there) is
 * the file told as damaged, leaving
 * no file at \a sqlitePath. The program ends when the host does. A program
 * that cannot be started is told naming it.
 */
VARO_CHART_EXPORT void ConvertJetPlanApart(const QString &jetPath, const QString &sqlitePath, int seconds);

//! The time a conversion of \a jetPath is given: ten seconds and one for each megabyte of the file.
VARO_CHART_EXPORT int JetConversionSeconds(const QString &jetPath);

} // namespace varo
