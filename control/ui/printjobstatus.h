#pragma once

#include <QString>

namespace varo {

/*!
 * What the print system answered to the last print job this thread sent:
 * empty when it took the job, its reason when it refused it (a queue that
 * takes no jobs, a printer that is gone). Qt's printer hands the job to
 * CUPS and reports success whatever CUPS answers, so CUPS itself is asked
 * for the answer it last gave this thread. Empty where there is no CUPS to ask.
 */
QString LastPrintJobRefusal();

} // namespace varo
