/*
 * Gives each progress notification an empty body, so an import can run with a listener that
 * overrides just the phases it shows.
 */
#include "interchange/projectimportprogress.h"

namespace varo {

ProjectImportProgress::~ProjectImportProgress() = default;

void ProjectImportProgress::calendarStarted(int32_t) {}

void ProjectImportProgress::worksStarted(int32_t) {}

void ProjectImportProgress::workStarted(const QString &) {}

void ProjectImportProgress::relationsStarted() {}

void ProjectImportProgress::finished() {}

} // namespace varo
