/*
 * Keeps a working copy of the printer setting and works out paper sizes from it. Choosing a
 * printer loads its paper list, and a position in that list then picks the paper. Sizes are held
 * upright in twips and turned only where they are shown or typed. Both ways of writing the choice
 * derive the printable size in writePaper(); commit() makes the copy the process's printer first.
 */
#include "pagesetup/printerchoice.h"

#include "base/vbnumbers.h"
#include "device/printerinfo.h"
#include "device/printset.h"

#include <algorithm>

namespace varo {

namespace {

constexpr double twipsPerCm = 567;
constexpr int16_t Landscape = 2;
constexpr double SmallestSideCm = 9;
//! Three metres: a plotter roll's length, far beyond any sheet.
constexpr double GreatestSideCm = 300;

// A width of 11906 twips is 20.998 cm and comes out as 21.
double oneDecimal(double value)
{
    return vb::Round(value * 10) / 10;
}

// Swapping twice gives the start again, so this serves both from upright to shown and back.
QSizeF turned(const QSizeF &size, int16_t orientation)
{
    return orientation == Landscape ? size.transposed() : size;
}

} // namespace

PrinterChoice::PrinterChoice(const PrintSet &print)
    : m_names(PrinterInfo::current().printerNames()), m_setting(CurrentPrinter()), m_modelPaper(print.PaperSize),
      m_paperToRestore(m_setting.paperCode)
{
    // The last printer of that name, else the first.
    m_loadPrinter = std::max<int>(0, int(m_names.lastIndexOf(m_setting.name)));
    // A user-defined paper this process has not set yet is the page model's,
    // its printable size with the unprintable edges on both sides.
    if (m_setting.paperCode != PrinterInfo::USER && print.PaperSize == PrinterInfo::USER)
        m_setting.customTwips = PageModelPaperTwips(print);
    m_loaded = m_setting;
}

// Changes only the printer name and the paper list; the paper itself changes when the caller
// passes the returned position to choosePaper(). The list is read before the name is set, so a
// failure leaves the setting alone.
std::optional<int> PrinterChoice::choosePrinter(int index)
{
    if (index < 0 || index >= m_names.size() || !LoadPaperList(m_names[index]))
        return std::nullopt;
    m_setting.name = m_names[index];
    m_papers = CurrentPaperLists();
    const bool offersModelPaper = m_papers.PaperNumbers.contains(m_modelPaper);
    if (offersModelPaper)
        m_paperToRestore = m_modelPaper;
    // A printer that offers the model's paper goes back to it, even if another paper was picked
    // meanwhile.
    const int16_t wanted = m_firstFill || offersModelPaper ? m_paperToRestore : m_setting.paperCode;
    m_firstFill = false;
    if (const int position = positionOf(wanted); position >= 0)
        return position;
    // A printer without that paper offers the one it takes of itself.
    const int own = positionOf(PrinterInfo::current().ownPaper(m_names[index]).value_or(0));
    // Position 0 is returned for an empty list too; choosePaper() ignores it there.
    return own < 0 ? 0 : own;
}

int PrinterChoice::positionOf(int16_t code) const
{
    return int(m_papers.PaperNumbers.lastIndexOf(code));
}

void PrinterChoice::choosePaper(int position)
{
    if (position >= 0 && position < m_papers.PaperNumbers.size())
        m_setting.paperCode = m_papers.PaperNumbers[position];
}

void PrinterChoice::setOrientation(int16_t orientation)
{
    m_setting.orientation = orientation == Landscape ? Landscape : 1;
}

void PrinterChoice::setCustomCm(double widthCm, double heightCm)
{
    const QSizeF shown(std::max(widthCm, SmallestSideCm), std::max(heightCm, SmallestSideCm));
    // Landscape 30 by 20 cm is 17010 by 11340 twips and is stored turned, as 11340 by 17010, so
    // the orientation must be set before the size.
    m_setting.customTwips = turned(QSizeF(vb::Round(shown.width() * twipsPerCm), vb::Round(shown.height() * twipsPerCm)),
                                   m_setting.orientation);
}

bool PrinterChoice::userDefined() const
{
    return m_setting.paperCode == PrinterInfo::USER;
}

// A user-defined size comes back as stored, even when wider than high. A paper number not in the
// list gives an invalid size, which refusal() catches with isEmpty().
QSizeF PrinterChoice::uprightTwips() const
{
    if (userDefined())
        return m_setting.customTwips;
    const int position = positionOf(m_setting.paperCode);
    if (position < 0)
        return {};
    // Upright: the shorter side across.
    const QSizeF size = m_papers.PaperTwips[position];
    return {std::min(size.width(), size.height()), std::max(size.width(), size.height())};
}

QSizeF PrinterChoice::paperCm() const
{
    const QSizeF twips = turned(uprightTwips(), m_setting.orientation);
    return {oneDecimal(twips.width() / twipsPerCm), oneDecimal(twips.height() / twipsPerCm)};
}

QString PrinterChoice::refusal() const
{
    if (m_setting.paperCode == 0 || uprightTwips().isEmpty())
        return u"纸张设置有误。"_qs;
    const QSizeF cm = paperCm();
    // Only a changed choice is held to the upper limit, so an untouched longer paper does not
    // block OK. setCustomCm() raises short sides to the lower one.
    if (userDefined() && changed() && std::max(cm.width(), cm.height()) > GreatestSideCm)
        return u"自定义纸张的宽度和高度应在9到300厘米之间。"_qs;
    return {};
}

void PrinterChoice::commit(PrintSet &print) const
{
    SetCurrentPrinter(m_setting);
    writePaper(print);
}

void PrinterChoice::writePaper(PrintSet &print) const
{
    print.PaperSize = m_setting.paperCode;
    print.setOrientation(m_setting.orientation);
    // The upright size goes in together with the orientation, and the answer is used without
    // turning. In the fallback, a 21 cm width with edges of 0.5 cm leaves 20 cm.
    const auto printable = PrinterInfo::current().printableTwips(m_setting.name, uprightTwips(), m_setting.orientation);
    // A printer that cannot say keeps its unprintable edges on both sides.
    const QSizeF cm = printable ? *printable / twipsPerCm
                                : paperCm() - QSizeF(2 * print.PrintMarginX, 2 * print.PrintMarginY);
    print.pWcm = float(oneDecimal(cm.width()));
    print.pHcm = float(oneDecimal(cm.height()));
}

} // namespace varo
