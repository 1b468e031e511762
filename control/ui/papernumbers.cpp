/*
 * Turns page sizes into paper numbers and back by three ranges that do not overlap: Windows
 * numbers, Qt ids from 1000, list positions from 2000.
 */
#include "ui/papernumbers.h"

#include "device/printerinfo.h"

namespace varo::papernumbers {

namespace {

constexpr int OwnNumberOfQtSize = 1000;
constexpr int OwnNumberOfPrinterSize = 2000;

// Qt gives 0 for a size without a Windows number, hence the lower bound.
bool isWindowsNumber(int number)
{
    return number > 0 && number < PrinterInfo::USER;
}

} // namespace

int16_t numberOf(const QPageSize &size, qsizetype position)
{
    const int windows = size.windowsId();
    if (isWindowsNumber(windows))
        return int16_t(windows);
    if (size.id() != QPageSize::Custom)
        return int16_t(OwnNumberOfQtSize + int(size.id()));
    // The third paper of a list gets 2002, which pageSizeOf() resolves only with the same list in
    // the same order.
    return int16_t(OwnNumberOfPrinterSize + int(position));
}

QPageSize pageSizeOf(int16_t number, const QList<QPageSize> &printerSizes)
{
    if (isWindowsNumber(number)) {
        const QPageSize::PageSizeId id = QPageSize::id(number);
        return id == QPageSize::Custom ? QPageSize() : QPageSize(id);
    }
    const int qtId = number - OwnNumberOfQtSize;
    // Custom is an id within the range but names no size.
    if (qtId >= 0 && qtId <= int(QPageSize::LastPageSize) && qtId != int(QPageSize::Custom))
        return QPageSize(QPageSize::PageSizeId(qtId));
    const int position = number - OwnNumberOfPrinterSize;
    if (position >= 0 && position < printerSizes.size())
        return printerSizes[position];
    return QPageSize();
}

} // namespace varo::papernumbers
