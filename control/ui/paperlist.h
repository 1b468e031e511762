#pragma once

#include "varo_chart_export.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace varo {

/*!
 * The papers of the printer last read, shared by the whole process: their
 * names, paper numbers (256: a size the user types in) and upright sizes
 * in twips, at the same positions.
 */
struct PaperLists
{
    QStringList PaperNames;
    QList<int16_t> PaperNumbers;
    QList<QSizeF> PaperTwips;
};

/*!
 * Reads the papers printer \a printer offers (through PrinterInfo) into the
 * shared lists, replacing them wholly; a printer that offers none leaves
 * them empty. Without a printer installed, or when the printer cannot be
 * asked, the lists keep what they held and the answer is false. Shows no
 * message.
 */
VARO_CHART_EXPORT bool LoadPaperList(const QString &printer);

//! A copy of the shared lists as the last successful LoadPaperList left them.
VARO_CHART_EXPORT PaperLists CurrentPaperLists();

} // namespace varo
