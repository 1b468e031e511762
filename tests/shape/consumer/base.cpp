// One member of each public header of the base layer.
#include "consumer.h"

#include <QFile>
#include <cerrno>

#include "base/adaptivemutex.h"
#include "base/clock.h"
#include "base/codepage.h"
#include "base/colorchooser.h"
#include "base/dayserial.h"
#include "base/filefailure.h"
#include "base/filereplacement.h"
#include "base/filechooser.h"
#include "base/fontchooser.h"
#include "base/heldmessages.h"
#include "base/idtable.h"
#include "base/keyedcollection.h"
#include "base/keyhash.h"
#include "base/probeslots.h"
#include "base/prompt.h"
#include "base/readablefile.h"
#include "base/screenmetrics.h"
#include "base/silentprompt.h"
#include "base/slotpool.h"
#include "base/texthash.h"
#include "base/texttable.h"
#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "base/vbtext.h"

using namespace varo;

// A failed check is counted and printed and the rest still run, so one pass names every failure.
void useBase(Checks &check)
{
    check(Clock::current().todaySerial() > 0, "clock");
    check(codepage::toUnicode(codepage::fromUnicode(u"计划")) == QStringLiteral("计划"), "code page");
    ColorChooser colors;
    check(!colors.ShowColor(), "a colour dialog was answered");
    check(vb::toSerial(vb::serialEpoch()) == 0, "day serial");
    // Takes an errno value: ENOSPC is the system's code for a full disk.
    check(FileFailure::ofSystem(ENOSPC) == FileFailure::Cause::DiskFull, "file failure");
    // The root folder exists on every Unix system and is no regular file, so it needs no set-up
    // here or in the readable file check.
    check(FileReplacement::isThereButNotRegular(QStringLiteral("/")), "file replacement");
    QFile folder;
    check(!OpenReadableFile(QStringLiteral("/"), folder).isEmpty(), "readable file");
    FileChooser files;
    files.ShowOpen();
    check(files.FileName.isEmpty(), "a file dialog was answered");
    FontChooser fonts;
    check(!fonts.ShowFont(), "a font dialog was answered");
    {
        // The inner scope ends the holding before the later prompt checks.
        HeldMessages held;
        Prompt::current().message(QStringLiteral("held"));
    }
    IdTable<int> ids;
    ids.insert(7, 1);
    check(ids.contains(7), "id table");
    KeyedCollection<int> keyed;
    check(keyed.add(QStringLiteral("a"), 1) && keyed.count() == 1, "keyed collection");
    struct Slot
    {
        bool used = false;
    };
    ProbeSlots<Slot> probes;
    // A new table has no slots yet, so there is no room before it grows.
    check(!probes.hasRoom(), "probe slots");
    check(Prompt::defaultAnswer(Prompt::YesNo, Prompt::SecondButton) == Prompt::AnswerNo, "prompt");
    check(ScreenMetrics::current().twipsPerPixelX() > 0, "screen metrics");
    SilentPrompt silent;
    silent.message(QStringLiteral("silent"));
    check(silent.shown().size() == 1, "silent prompt");
    AdaptiveMutex mutex;
    // The second attempt comes from the same thread and must fail: the lock is not recursive.
    check(mutex.try_lock() && !mutex.try_lock(), "adaptive mutex");
    mutex.unlock();
    SlotPool pool(64);
    void *slot = pool.allocate();
    check(pool.blockCount() == 1, "slot pool");
    pool.deallocate(slot);
    // The two hashes must agree.
    check(TextHash()(u"a") == KeyHash::ofText(u"a"), "text hash");
    // 17 leaves 1 when divided by 16, so neighbouring ids keep neighbouring places.
    check(KeyHash::idSlot(17, 255) % 16 == 1, "id slot");
    TextTable<QString, int> table;
    table[QStringLiteral("a")] = 1;
    // Finds a QString key by a plain literal.
    check(table.contains(u"a"), "text table");
    check(VbError(6).number() == 6, "run-time error");
    // A half goes to the even neighbour, so 2.5 gives 2 and not 3.
    check(vb::CLng(2.5) == 2, "rounding");
    // Positions count from 1 and case is ignored: b is the second letter of ABC.
    check(vb::InStrText(1, u"ABC", u"b") == 2, "text search");
}
