#pragma once

#include "varo_chart_export.h"

#include <QString>

namespace varo {

//! The conversion program, varojetconvert, in the folder of the control's library.
VARO_CHART_EXPORT QString JetConversionProgram();

/*!
 * ConvertJetPlan(\a jetPath, \a sqlitePath) in the conversion program
 * \a program. The Jet library reads a damaged file past its buffers or loops
 * over it for ever, which must neither end nor stop the host: the file is
 * converted only when the program says so once it is complete, whatever
 * the host does with SIGCHLD. The conversion's DbError comes back as it
 * stands, and a conversion that crashes or runs past \a seconds (of the
 * clock here from the moment the program runs, of the processor there) is
 * the file told as damaged, leaving no file at \a sqlitePath. The program
 * ends when the host does. A program that cannot be started, or that ends,
 * stops or takes too long before it says it runs (a library missing), is
 * told naming it.
 */
VARO_CHART_EXPORT void ConvertJetPlanApart(const QString &jetPath, const QString &sqlitePath, int seconds,
                                           const QString &program = JetConversionProgram());

//! The time a conversion of \a jetPath is given: ten seconds and one for each megabyte of the file.
VARO_CHART_EXPORT int JetConversionSeconds(const QString &jetPath);

} // namespace varo
