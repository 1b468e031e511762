/*
 * Checks the sentence a user reads when a plan file fails to open, read or write. One table pairs
 * each failure with the full Chinese text expected. ofEngine takes an SQLite result code, a system
 * error number and the engine's own words, while ofSystem takes the system error number alone.
 * Both routes are compared with the same strings where they share a cause, so rewording one route
 * alone fails here.
 */
#include "db/failurecause.h"
#include "qstringprinter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sqlite3.h>

namespace varo {
namespace {

// The causes users meet are told in their words with the file's name,
// however SQLite or the system reports them; what maps onto none keeps the
// engine's or the system's words, in brackets.
TEST(FailureCause, CommonCausesAreToldInTheUsersWordsNamingTheFile)
{
    using namespace FailureCause;
    const QString file = QStringLiteral("/plans/plan.npl");
    // Expected for SQLITE_FULL, for ENOSPC and for EFBIG under a write error, so a file at its
    // size limit is told as a full disk.
    const QString full = QStringLiteral("磁盘空间不足，不能写入 /plans/plan.npl");
    const QString readOnly = QStringLiteral("/plans/plan.npl 是只读的，不能写入");
    const QString notAFile = QStringLiteral("/plans/plan.npl 不是普通文件");
    const QString denied = QStringLiteral("没有读写 /plans/plan.npl 的权限");
    const QString locked = QStringLiteral("/plans/plan.npl 正被别的程序使用");
    // The system error number decides where the engine's code is too broad: SQLITE_CANTOPEN with
    // EISDIR must give notAFile and with EACCES denied, though the engine's words are the same in
    // both rows.
    const struct
    {
        const char *what;
        // Filled while the table is built, so all the calls have run before the first comparison.
        QString told;
        QString expected;
    } cases[] = {
        {"database or disk is full", ofEngine(SQLITE_FULL, 0, file, u"database or disk is full"_qs), full},
        {"a write beyond the file size limit", ofEngine(SQLITE_IOERR_WRITE, EFBIG, file, u"disk I/O error"_qs), full},
        {"no space left", ofSystem(ENOSPC, file), full},
        {"a readonly database", ofEngine(SQLITE_READONLY, 0, file, u"attempt to write a readonly database"_qs), readOnly},
        {"a read-only file system", ofSystem(EROFS, file), readOnly},
        {"is a directory", ofSystem(EISDIR, file), notAFile},
        {"a folder opened as a database", ofEngine(SQLITE_CANTOPEN, EISDIR, file, u"unable to open database file"_qs),
         notAFile},
        {"permission denied", ofSystem(EACCES, file), denied},
        {"a database it may not open", ofEngine(SQLITE_CANTOPEN, EACCES, file, u"unable to open database file"_qs),
         denied},
        {"a damaged file", ofEngine(SQLITE_CORRUPT, 0, file, u"database disk image is malformed"_qs),
         QStringLiteral("/plans/plan.npl 已损坏")},
        {"no database", ofEngine(SQLITE_NOTADB, 0, file, u"file is not a database"_qs),
         QStringLiteral("/plans/plan.npl 不是数据库文件")},
        {"database is locked", ofEngine(SQLITE_BUSY, 0, file, u"database is locked"_qs), locked},
        {"database table is locked", ofEngine(SQLITE_LOCKED, 0, file, u"database table is locked"_qs), locked},
        {"no such file", ofSystem(ENOENT, file), QStringLiteral("找不到 /plans/plan.npl")},
        {"an error of the statement", ofEngine(SQLITE_ERROR, 0, file, u"no such table: x"_qs),
         QStringLiteral("/plans/plan.npl 读写失败（no such table: x）")},
        {"an I/O error of no known cause", ofEngine(SQLITE_IOERR_READ, EIO, file, u"disk I/O error"_qs),
         QStringLiteral("/plans/plan.npl 读写失败（disk I/O error）")},
        {"a system error of no known cause", ofSystem(EIO, file),
         QStringLiteral("/plans/plan.npl 读写失败（") + QString::fromLocal8Bit(std::strerror(EIO)) + QStringLiteral("）")},
    };
    for (const auto &c : cases) {
        // Names the failing row, as two rows can expect the same sentence.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.told, c.expected);
    }
}

} // namespace
} // namespace varo
