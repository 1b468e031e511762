#include "base/silentprompt.h"
#include "generatedplan.h"
#include "planops/wbsrenumber.h"
#include "db/database.h"
#include "db/recordset.h"
#include "schedule/schedulecalc.h"
#include "scriptedfilechooser.h"
#include "state/controlstate.h"
#include "store/jetconversionapart.h"
#include "store/planfiles.h"
#include "store/workingdatabase.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

namespace varo {

namespace {

int worksIn(const QString &path)
{
    Database db = Database::open(path);
    Recordset rows = db.openRecordset(QStringLiteral("SELECT count(*) FROM 工作表"));
    return rows.next() ? rows.value(0).toInt() : -1;
}

// One control's session on its own thread: its working database, a plan
// calculated and saved into it several times, an operation (which takes a
// savepoint), and a plan file saved.
void runControl(const QString &path, int works, bool &done)
{
    auto dialog = std::make_shared<ScriptedFileChooser>();
    ControlState state({dialog});
    CreateWorkingDatabase(state, QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    const CTasksPtr plan = generatedPlan(works, {}, [](CTask &work) {
        work.PlanTime = float(work.Id % 7 + 1);
        work.drawNum = 1;
    });
    // Each work follows the sibling in front of it.
    for (const CTaskPtr &work : *plan) {
        state.Tasks->Add(work);
        if (work->childTasks->Count() > 0) {
            work->kind = 摘要工作;
        } else if (const CTaskPtr previous = work->PreviousTask()) {
            QString type = QStringLiteral("FS");
            previous->addJoin1(QString::number(work->Id), type, 0);
            work->addJoin(QString::number(previous->Id), type, 0);
        }
    }
    for (int round = 0; round < 4; ++round) {
        state.Tasks->Item(1)->PlanTime += 1;
        if (!ScheduleCalc(state.scheduleModel()).CalcKeyPath(true))
            return;
        RenumberWbsFromDatabase(state, state, QString(), 0);
    }
    dialog->answerNext(path);
    SaveToNPL(state);
    done = true;
}

} // namespace

// Two controls share the process: the installed prompt, the silent
// prompt's record and the savepoint names. Each works on its own thread.
TEST(TwoControls, CalculateOperateAndSaveOnTwoThreadsAtOnce)
{
    QTemporaryDir dir;
    SilentPrompt silent;
    Prompt *const previous = Prompt::install(&silent);
    const QString first = dir.filePath(QStringLiteral("first.npl"));
    const QString second = dir.filePath(QStringLiteral("second.npl"));
    bool firstDone = false;
    bool secondDone = false;
    std::thread one(runControl, first, 900, std::ref(firstDone));
    std::thread two(runControl, second, 700, std::ref(secondDone));
    one.join();
    two.join();
    Prompt::install(previous);

    EXPECT_TRUE(firstDone);
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(worksIn(first), 900);
    EXPECT_EQ(worksIn(second), 700);
    int saved = 0;
    for (const SilentPrompt::Shown &shown : silent.shown())
        saved += shown.text == QStringLiteral("保存完毕！") ? 1 : 0;
    EXPECT_EQ(saved, 2);
}

// An old Jet plan file is converted by a program the control starts, while
// another control reads and saves a large plan on another thread: whatever
// that thread holds when a conversion starts, every conversion succeeds.
TEST(TwoControls, AJetFileConvertsWhileAnotherControlReadsAndSavesOnAnotherThread)
{
    const QString jet = QStringLiteral(VARO_JET_SAMPLES "/nwind.mdb");
    if (!QFile::exists(jet))
        GTEST_SKIP() << "no Jet sample in " VARO_JET_SAMPLES;
    QTemporaryDir dir;
    SilentPrompt silent;
    Prompt *const previous = Prompt::install(&silent);
    std::atomic<bool> converting {true};
    int readsBack = 0;
    bool readFailed = false;
    std::thread other([&] {
        auto dialog = std::make_shared<ScriptedFileChooser>();
        ControlState state({dialog});
        CreateWorkingDatabase(state);
        const CTasksPtr plan = generatedPlan(3000);
        for (const CTaskPtr &work : *plan)
            state.Tasks->Add(work);
        for (int round = 0; converting; ++round) {
            const QString path = dir.filePath(QStringLiteral("large%1.npl").arg(round));
            dialog->answerNext(path);
            dialog->answerNext(path);
            readFailed = !SaveToNPL(state) || !ReadNPL(state) || state.Tasks->Count() != 3000;
            if (readFailed)
                return;
            ++readsBack;
        }
    });
    QStringList failures;
    for (int conversion = 0; conversion < 12; ++conversion) {
        const QString target = dir.filePath(QStringLiteral("converted%1.npl").arg(conversion));
        try {
            ConvertJetPlanApart(jet, target, JetConversionSeconds(jet));
        } catch (const VbError &error) {
            failures << error.description();
        }
    }
    converting = false;
    other.join();
    Prompt::install(previous);
    EXPECT_EQ(failures, QStringList());
    EXPECT_FALSE(readFailed);
    EXPECT_GT(readsBack, 0);
}

} // namespace varo
