#pragma once

#include "ui/currentprinter.h"
#include "ui/paperlist.h"
#include "varo_chart_export.h"

#include <QSizeF>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace varo {

class PrintSet;

/*!
 * The printer, paper, orientation and user-defined size the page set-up
 * shows, kept apart from the process's printer (CurrentPrinter) until OK
 * commits them; Cancel and the close box just drop it, which leaves the
 * printer and its paper as they were. It reads the page model and never
 * writes it before commit().
 */
class VARO_CHART_EXPORT PrinterChoice
{
public:
    explicit PrinterChoice(const PrintSet &print);

    //! The installed printers' names and the position of the process's printer among them.
    const QStringList &printerNames() const { return m_names; }
    int loadPrinter() const { return m_loadPrinter; }

    /*!
     * Makes printer \a index the chosen one and reads its papers; false,
     * changing nothing, when they cannot be read. Gives the position of the
     * paper to show: the page model's paper when the printer offers it, on
     * the first fill the paper the printer had when the dialog opened, later
     * the paper chosen so far; when the printer has none of these, its own
     * paper (PrinterInfo::ownPaper), else its first.
     */
    std::optional<int> choosePrinter(int index);
    const PaperLists &papers() const { return m_papers; }
    void choosePaper(int position);
    //! 1 portrait, 2 landscape.
    void setOrientation(int16_t orientation);
    //! A user-defined size as the boxes show it (oriented), centimetres; no side below 9.
    void setCustomCm(double widthCm, double heightCm);

    const PrinterSetting &setting() const { return m_setting; }
    bool userDefined() const;
    //! The paper as oriented, centimetres to one decimal.
    QSizeF paperCm() const;
    //! True when anything differs from what the dialog opened with (after loading).
    bool changed() const { return m_setting != m_loaded; }
    //! Takes the current choice as the one the dialog opened with.
    void markLoaded() { m_loaded = m_setting; }

    //! The paper the printer cannot take (no paper number), else empty.
    QString refusal() const;
    //! Makes the choice the process's printer and writes paper, orientation and printable size into \a print.
    void commit(PrintSet &print) const;
    //! Writes the paper number, orientation and printable size into \a print, leaving the process's printer.
    void writePaper(PrintSet &print) const;

private:
    int positionOf(int16_t code) const;
    //! The paper upright, twips.
    QSizeF uprightTwips() const;

    QStringList m_names;
    int m_loadPrinter = 0;
    PrinterSetting m_setting;
    PrinterSetting m_loaded;
    PaperLists m_papers;
    int16_t m_modelPaper = 0;
    int16_t m_paperToRestore = 0;
    bool m_firstFill = true;
};

} // namespace varo
