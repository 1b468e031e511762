#include "ui/printjobstatus.h"

#include <QLibrary>

namespace varo {

namespace {

//! CUPS's answers above this one are failures (IPP status codes).
constexpr int lastSuccessfulStatus = 0x00FF;

/*!
 * The two functions of the CUPS library Qt's printing loaded, resolved once;
 * null where there is none. CUPS keeps the last answer for each thread.
 */
struct CupsAnswers
{
    using Status = int (*)();
    using Text = const char *(*)();
    Status status = nullptr;
    Text text = nullptr;

    static const CupsAnswers &get()
    {
        static const CupsAnswers answers = [] {
            QLibrary library(u"cups"_qs, 2);
            CupsAnswers found;
            found.status = reinterpret_cast<Status>(library.resolve("cupsLastError"));
            found.text = reinterpret_cast<Text>(library.resolve("cupsLastErrorString"));
            return found;
        }();
        return answers;
    }
};

} // namespace

QString LastPrintJobRefusal()
{
    const CupsAnswers &cups = CupsAnswers::get();
    if (!cups.status || cups.status() <= lastSuccessfulStatus)
        return {};
    const char *reason = cups.text ? cups.text() : nullptr;
    return reason && *reason ? QString::fromUtf8(reason) : u"打印机拒绝了打印任务"_qs;
}

} // namespace varo
