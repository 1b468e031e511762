#pragma once

#include "varo_chart_export.h"

#include <memory>

namespace varo {

class CProject;
class CTasks;
class Database;

/*!
 * What the plan file read last holds besides the plan (another program's
 * tables, columns and rows), kept with the document so that a save writes
 * it back and loses nothing the file held. The store reads it and knows
 * its shape; the document only keeps it.
 */
class VARO_CHART_EXPORT KeptFileContent
{
public:
    virtual ~KeptFileContent() = default;

    //! Writes it into \a file, whose plan (\a project, \a works and the rest) is written already.
    virtual void write(Database &file, const CProject &project, const CTasks &works) const = 0;
    /*!
     * What stays of it once another plan's works replace the works read (an
     * XML document, a Microsoft Project file): the works table is emptied
     * for them, so its rows and their values go, its columns staying; the
     * other tables, the project record and the settings are the file's still.
     */
    virtual std::shared_ptr<const KeptFileContent> withoutWorks() const = 0;
};

} // namespace varo
