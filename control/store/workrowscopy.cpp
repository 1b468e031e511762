#include "store/workrowscopy.h"

#include "db/database.h"
#include "db/dberror.h"
#include "store/workrecords.h"

#include <QFile>
#include <QStringList>

#include <sqlite3.h>
#include <system_error>
#include <sys/stat.h>

namespace varo {

namespace {

// The name the plan file is attached under: fixed, so it is no outside input.
const QString attachedName = QStringLiteral("readplan");

//! How \a schema declares the works table and its indexes.
QStringList declarationsIn(Database &db, const QString &schema)
{
    Recordset rows = db.openRecordset(QStringLiteral("SELECT type, name, sql FROM ") + schema
                                      + QStringLiteral(".sqlite_master WHERE tbl_name = '工作表' ORDER BY type, name"));
    QStringList declarations;
    while (rows.next())
        declarations << rows.value(0).toString() + u' ' + rows.value(1).toString() + u' ' + rows.value(2).toString();
    return declarations;
}

} // namespace

std::optional<WorkRowsCopy::Stamp> WorkRowsCopy::Stamp::of(const QString &path)
{
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return std::nullopt;
    Stamp stamp;
    stamp.device = uint64_t(file.st_dev);
    stamp.inode = uint64_t(file.st_ino);
    stamp.size = int64_t(file.st_size);
    stamp.modified = int64_t(file.st_mtim.tv_sec) * 1'000'000'000 + file.st_mtim.tv_nsec;
    // The file change counter of the database header, which every commit outside WAL mode moves on.
    QFile database(path);
    if (database.open(QIODevice::ReadOnly) && database.seek(24))
        stamp.commits = database.read(4);
    struct stat log {};
    if (::stat(QFile::encodeName(path + QStringLiteral("-wal")).constData(), &log) == 0) {
        stamp.logSize = int64_t(log.st_size);
        stamp.logModified = int64_t(log.st_mtim.tv_sec) * 1'000'000'000 + log.st_mtim.tv_nsec;
    }
    return stamp;
}

WorkRowsCopy::WorkRowsCopy(Database &working, const QString &file, const std::optional<Stamp> &read)
    : m_working(working), m_file(file), m_read(read)
{
    // Attaching a path that holds no file would make an empty database there.
    if (!read || Stamp::of(file) != read)
        return;
    try {
        m_working.execute(QStringLiteral("ATTACH DATABASE ? AS ") + attachedName, {file});
        m_attached = true;
    } catch (const DbError &) {
        // The rows are then written one by one, as the works hold them.
        return;
    }
    // Another program may have put a new file in its place while it was attached.
    if (Stamp::of(file) != read)
        detach();
}

WorkRowsCopy::~WorkRowsCopy()
{
    join();
    detach();
}

void WorkRowsCopy::detach() noexcept
{
    if (!m_attached)
        return;
    m_attached = false;
    try {
        m_working.execute(QStringLiteral("DETACH DATABASE ") + attachedName);
    } catch (const DbError &) {
        // Only a transaction still open keeps it; the file is detached with the connection.
    }
}

WorkRowsCopy::Started WorkRowsCopy::start()
{
    try {
        if (m_attached)
            m_started = std::async(std::launch::async, [this] { return copyRows(); });
    } catch (const std::system_error &) {
        // Without a thread the rows are not copied: the calculation's save writes every work.
    }
    return Started(*this);
}

void WorkRowsCopy::join() noexcept
{
    if (!m_started.valid())
        return;
    try {
        m_copied = m_started.get();
    } catch (...) {
        m_failure = std::current_exception();
    }
}

void WorkRowsCopy::wait()
{
    join();
    if (!m_failure)
        return;
    try {
        std::rethrow_exception(m_failure);
    } catch (const DbError &) {
        // The file could not be read (another program holds it): the works
        // are written instead, within the caller's transaction while it lasts.
        if (sqlite3_get_autocommit(m_working.handle()) != 0)
            throw;
    }
}

bool WorkRowsCopy::keep(int worksRead)
{
    wait();
    if (!m_copied)
        return false;
    // The rows that load as no work go again: finding them takes a pass over
    // every row, which a file holding as many rows as works read is spared.
    if (m_rowsCopied != worksRead)
        m_working.execute(QStringLiteral("DELETE FROM main.工作表") + WorkRows::unloadable());
    return true;
}

void WorkRowsCopy::discard()
{
    wait();
    if (m_copied)
        m_working.execute(QStringLiteral("DELETE FROM main.工作表"));
    m_copied = false;
}

// "SELECT *" between tables declared alike lets SQLite move the stored
// records as they are.
bool WorkRowsCopy::copyRows()
{
    const QStringList declared = declarationsIn(m_working, QStringLiteral("main"));
    if (declared.isEmpty() || declared != declarationsIn(m_working, attachedName))
        return false;
    m_rowsCopied = m_working.execute(QStringLiteral("INSERT INTO main.工作表 SELECT * FROM ") + attachedName
                                     + QStringLiteral(".工作表"));
    // Rows another program committed since the read are no rows of the works read.
    if (Stamp::of(m_file) != m_read) {
        m_working.execute(QStringLiteral("DELETE FROM main.工作表"));
        return false;
    }
    return true;
}

} // namespace varo
