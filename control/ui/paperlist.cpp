/*
 * Keeps one set of paper lists for the process: a load replaces it under the mutex, and readers
 * take a copy under the same mutex.
 */
#include "ui/paperlist.h"

#include "device/printerinfo.h"

#include <QMutex>
#include <QMutexLocker>

namespace varo {

namespace {

// Controls on other threads may read the lists while one loads them.
QMutex guard;

// The reference may be used only while guard is held.
PaperLists &shared()
{
    static PaperLists lists;
    return lists;
}

} // namespace

bool LoadPaperList(const QString &printer)
{
    const PrinterInfo &printers = PrinterInfo::current();
    if (printers.printerCount() <= 0)
        return false;
    const auto papers = printers.papers(printer);
    if (!papers)
        return false;
    // Built aside and without the lock, so readers never see names, numbers and sizes of different
    // lengths.
    PaperLists lists;
    for (const PrinterInfo::PaperEntry &paper : *papers) {
        lists.PaperNames.append(paper.name);
        lists.PaperNumbers.append(paper.code);
        lists.PaperTwips.append(paper.twips);
    }
    const QMutexLocker lock(&guard);
    shared() = std::move(lists);
    return true;
}

PaperLists CurrentPaperLists()
{
    const QMutexLocker lock(&guard);
    return shared();
}

} // namespace varo
