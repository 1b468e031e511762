#include "db/database.h"
#include "scriptedfilechooser.h"
#include "state/controlstate.h"
#include "store/planfiles.h"
#include "store/workingdatabase.h"
#include "testprogram.h"
#include "toolcommand.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

namespace varo {
namespace {

constexpr int oldWorks = 100;
constexpr int newWorks = 1000;

//! The saver started over \a target.
TestProgram startSaver(const QString &target, int works, const QString &name)
{
    return TestProgram(toolCommand(QStringLiteral(PLANSAVER), {target, QString::number(works), name}));
}

//! Runs the saver over \a target and kills it after \a killAfter ms (never when negative); true when it finished saving.
bool runSaver(const QString &target, int works, const QString &name, int killAfter = -1)
{
    TestProgram saver = startSaver(target, works, name);
    if (killAfter >= 0) {
        QThread::msleep(killAfter);
        saver.signal(SIGKILL);
    }
    return saver.finish();
}

//! The project name of the plan file at \a path, after checking that it is whole and reads as a plan.
QString wholePlanAt(const QString &path)
{
    QString name;
    int works = 0;
    {
        Database db = Database::open(path);
        Recordset check = db.openRecordset(QStringLiteral("PRAGMA integrity_check"));
        EXPECT_TRUE(check.next() && check.value(0).toString() == QStringLiteral("ok"));
        Recordset info = db.openRecordset(QStringLiteral("SELECT pjName FROM 工程信息表"));
        name = info.next() ? info.value(0).toString() : QString();
        Recordset count = db.openRecordset(QStringLiteral("SELECT count(*) FROM 工作表"));
        works = count.next() ? count.value(0).toInt() : -1;
    }
    EXPECT_EQ(works, name == QStringLiteral("新") ? newWorks : oldWorks) << name.toStdString();
    auto dialog = std::make_shared<ScriptedFileChooser>();
    dialog->answerNext(path);
    ControlState state({dialog});
    CreateWorkingDatabase(state);
    EXPECT_TRUE(ReadNPL(state));
    EXPECT_EQ(state.Tasks->Count(), works);
    return name;
}

// Whenever a save is killed, the file holds the old plan or the new one, whole.
TEST(KilledSave, LeavesTheOldPlanOrTheNewOneWhole)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("plan.npl"));
    const QString old = dir.filePath(QStringLiteral("old.copy"));
    ASSERT_TRUE(runSaver(target, oldWorks, QStringLiteral("旧")));
    ASSERT_TRUE(QFile::copy(target, old));

    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(runSaver(dir.filePath(QStringLiteral("timed.npl")), newWorks, QStringLiteral("新")));
    const qint64 whole = timer.elapsed();

    QStringList outcomes;
    constexpr int moments = 30;
    for (int moment = 0; moment < moments; ++moment) {
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(old, target));
        runSaver(target, newWorks, QStringLiteral("新"), int(whole * moment / moments));
        outcomes << wholePlanAt(target);
    }
    EXPECT_TRUE(outcomes.contains(QStringLiteral("旧"))) << outcomes.join(u' ').toStdString();
    ASSERT_TRUE(runSaver(target, newWorks, QStringLiteral("新")));
    EXPECT_EQ(wholePlanAt(target), QStringLiteral("新"));
    // The staged files the killed saves left are gone with the save after them.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("old.copy"), QStringLiteral("plan.npl"), QStringLiteral("timed.npl")}));
}

//! The temporary folder of this process, and of those it starts, is \a path while it lives.
class TemporaryFolderAt
{
public:
    explicit TemporaryFolderAt(const QString &path) : m_before(qgetenv("TMPDIR")), m_had(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(path));
    }
    ~TemporaryFolderAt()
    {
        if (m_had)
            qputenv("TMPDIR", m_before);
        else
            qunsetenv("TMPDIR");
    }
    TemporaryFolderAt(const TemporaryFolderAt &) = delete;
    TemporaryFolderAt &operator=(const TemporaryFolderAt &) = delete;

private:
    QByteArray m_before;
    bool m_had;
};

//! The controls' working folders in \a temp, sorted.
QStringList workingFoldersIn(const QString &temp)
{
    QStringList folders = QDir(temp).entryList({QStringLiteral("varo-*")}, QDir::Dirs | QDir::Hidden);
    folders.sort();
    return folders;
}

//! The working folder in \a temp holding a working database, once one does (waiting up to 20 s).
QString folderWithDatabaseIn(const QString &temp)
{
    QElapsedTimer waited;
    waited.start();
    do {
        for (const QString &name : workingFoldersIn(temp)) {
            if (!QDir(QDir(temp).filePath(name)).entryList({QStringLiteral("*.mdb")}, QDir::Files).isEmpty())
                return name;
        }
        QThread::msleep(10);
    } while (waited.elapsed() < 20000);
    return QString();
}

// A killed save (or read) leaves its control's working folder in the
// temporary folder; the next control to start removes it. It removes only
// the folders of controls that have gone: not those of controls still
// running, in another process or in this one, nor any other folder.
TEST(KilledSave, ItsWorkingFolderGoesWhenAnotherControlStarts)
{
    QTemporaryDir temp;
    const TemporaryFolderAt at(temp.path());
    ASSERT_TRUE(QDir(temp.path()).mkdir(QStringLiteral("varo-notour")));
    TestProgram saver = startSaver(temp.filePath(QStringLiteral("plan.npl")), 100000, QStringLiteral("新"));
    ASSERT_TRUE(saver.started()) << saver.errors();
    const QString saversFolder = folderWithDatabaseIn(temp.path());
    {
        ControlState running;
        CreateWorkingDatabase(running);
        const QString runningFolder = QFileInfo(running.WorkingDatabasePath()).dir().dirName();
        // The saver still runs: its folder stays.
        EXPECT_TRUE(workingFoldersIn(temp.path()).contains(saversFolder));
        siginfo_t ended {};
        const bool stillRunning =
            waitid(P_PID, id_t(saver.pid()), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == 0;
        saver.signal(SIGKILL);
        EXPECT_FALSE(saver.finish());
        ASSERT_FALSE(saversFolder.isEmpty());
        ASSERT_TRUE(stillRunning) << "the saver ended before it could be killed";
        EXPECT_TRUE(workingFoldersIn(temp.path()).contains(saversFolder)) << "the kill removed it";

        ControlState next;
        CreateWorkingDatabase(next);
        const QString nextFolder = QFileInfo(next.WorkingDatabasePath()).dir().dirName();
        QStringList expected {QStringLiteral("varo-notour"), runningFolder, nextFolder};
        expected.sort();
        EXPECT_EQ(workingFoldersIn(temp.path()), expected);
    }
    EXPECT_EQ(workingFoldersIn(temp.path()), QStringList {QStringLiteral("varo-notour")});
}

//! The processes whose parent is \a parent.
std::vector<pid_t> childrenOf(pid_t parent)
{
    std::vector<pid_t> children;
    for (const QString &name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isProcess = false;
        const pid_t process = name.toInt(&isProcess);
        QFile status(QStringLiteral("/proc/") + name + QStringLiteral("/stat"));
        if (!isProcess || !status.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold anything, so the fields count from its last ')'.
        const QByteArray line = status.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toInt() == parent)
            children.push_back(process);
    }
    return children;
}

//! The first process \a parent starts, once it has (waiting up to 20 s); 0 when it started none.
pid_t firstChildOf(pid_t parent)
{
    QElapsedTimer waited;
    waited.start();
    do {
        if (const std::vector<pid_t> children = childrenOf(parent); !children.empty())
            return children.front();
        QThread::msleep(10);
    } while (waited.elapsed() < 20000);
    return 0;
}

//! Whether \a child, a process of this one's, ends within \a ms; it is waited for once it has.
bool endsWithin(pid_t child, int ms)
{
    QElapsedTimer waited;
    waited.start();
    do {
        if (waitpid(child, nullptr, WNOHANG) == child)
            return true;
        QThread::msleep(10);
    } while (waited.elapsed() < ms);
    return false;
}

//! While it lives, what the processes this one starts leave running when they end becomes this one's, to wait for.
class AdoptingOrphans
{
public:
    AdoptingOrphans() { prctl(PR_SET_CHILD_SUBREAPER, 1); }
    ~AdoptingOrphans() { prctl(PR_SET_CHILD_SUBREAPER, 0); }
    AdoptingOrphans(const AdoptingOrphans &) = delete;
    AdoptingOrphans &operator=(const AdoptingOrphans &) = delete;
};

//! A copy at \a path of a real Jet file whose page chain the Jet library loops over for ever; false without the sample.
bool writeLoopingJetFile(const QString &path)
{
    QFile sample(QStringLiteral(VARO_JET_SAMPLES "/DateTestDatabase.mdb"));
    if (!sample.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = sample.readAll();
    bytes[149730] = char(156);
    bytes[149739] = char(152);
    QFile looping(path);
    return looping.open(QIODevice::WriteOnly) && looping.write(bytes) == bytes.size();
}

// A host killed while it converts an old Jet plan file that the Jet library
// loops over takes the conversion with it at once, and the next control to
// start removes the working folder the host left.
TEST(KilledSave, AKilledHostTakesItsJetConversionAlongAndItsFolderGoes)
{
    QTemporaryDir temp;
    const QString looping = temp.filePath(QStringLiteral("looping.mdb"));
    if (!writeLoopingJetFile(looping))
        GTEST_SKIP() << "no Jet samples in " VARO_JET_SAMPLES;
    const TemporaryFolderAt at(temp.path());
    const AdoptingOrphans adopting;
    TestProgram host(toolCommand(QStringLiteral(JETOPENER), {looping}));
    ASSERT_TRUE(host.started()) << host.errors();
    const pid_t conversion = firstChildOf(host.pid());
    const QStringList hostsFolders = workingFoldersIn(temp.path());
    host.signal(SIGKILL);
    host.finish();
    ASSERT_NE(conversion, 0) << "the host started no conversion";
    const bool conversionEnded = endsWithin(conversion, 3000);
    QStringList left;
    {
        ControlState next;
        CreateWorkingDatabase(next);
        left = workingFoldersIn(temp.path());
        left.removeOne(QFileInfo(next.WorkingDatabasePath()).dir().dirName());
    }
    if (!conversionEnded) {
        kill(conversion, SIGKILL);
        waitpid(conversion, nullptr, 0);
    }
    EXPECT_TRUE(conversionEnded);
    EXPECT_EQ(hostsFolders.size(), 1);
    EXPECT_EQ(left, QStringList());
}

} // namespace
} // namespace varo
