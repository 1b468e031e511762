#pragma once

#include "varo_chart_export.h"

#include "store/rowsintable.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <exception>
#include <future>
#include <optional>

namespace varo {

class Database;

/*!
 * Copies the loadable rows of a plan file's works table into the emptied
 * works table of the working database, in one statement: a read then needs
 * to write again only the rows of works the load or the calculation
 * changed, not every work. The file stays attached to the working database
 * for the life of the copy. The copy runs on a thread of its own while the
 * file is read (start()): the working database is the thread's until the
 * copy is waited for.
 */
class WorkRowsCopy : public RowsInTable
{
public:
    /*!
     * Which file a path names and how it stands (SQLite's count of its
     * commits, its write-ahead log): another program that puts a new file in
     * its place or commits into it changes it.
     */
    struct VARO_CHART_EXPORT Stamp
    {
        //! The stamp of the file at \a path; none when it cannot be taken.
        static std::optional<Stamp> of(const QString &path);
        bool operator==(const Stamp &) const = default;

        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t size = 0;
        int64_t modified = 0;
        QByteArray commits;
        int64_t logSize = -1;
        int64_t logModified = 0;
    };

    //! Waits for the copy started, as it goes: the working database is the caller's again.
    class [[nodiscard]] Started
    {
    public:
        explicit Started(WorkRowsCopy &copy) : m_copy(copy) {}
        ~Started() { m_copy.join(); }
        Started(const Started &) = delete;
        Started &operator=(const Started &) = delete;

    private:
        WorkRowsCopy &m_copy;
    };

    /*!
     * Attaches \a file to \a working when it is still the file \a read
     * stamps, the one whose works are read; where it is not or cannot be
     * attached (the file is gone, a transaction is open), keep() keeps
     * nothing.
     */
    WorkRowsCopy(Database &working, const QString &file, const std::optional<Stamp> &read);
    ~WorkRowsCopy() override;
    WorkRowsCopy(const WorkRowsCopy &) = delete;
    WorkRowsCopy &operator=(const WorkRowsCopy &) = delete;

    /*!
     * Begins the copy on a thread of its own, within the caller's
     * transaction: nothing else may use the working database until the copy
     * is waited for (wait(), keep() or the end of what this gives).
     */
    Started start();
    /*!
     * Waits for the copy started, if any: the working database is the
     * caller's again. Raises a failure of the copy that ended the caller's
     * transaction, which the caller cannot go on with.
     */
    void wait();
    /*!
     * Whether the copy started copied the rows, within the caller's
     * transaction: it does when both works tables are declared alike with
     * alike indexes (as this program makes them), so the rows keep every
     * column as stored, and the file was still the one read once they were
     * copied. \a worksRead works were read from the file; rows copied that
     * load as no work go again here. False, and nothing copied, when no copy
     * was started, the tables differ or the file could not be read; raises
     * a failure that ended the caller's transaction.
     */
    bool keep(int worksRead) override;
    //! Takes back the rows copied, which the caller does not use.
    void discard() override;

private:
    //! Waits for the copy started, if any, keeping what it gave or raised.
    void join() noexcept;
    bool copyRows();
    void detach() noexcept;

    Database &m_working;
    QString m_file;
    std::optional<Stamp> m_read;
    bool m_attached = false;
    std::future<bool> m_started;
    //! Whether the rows are copied.
    bool m_copied = false;
    int m_rowsCopied = 0;
    std::exception_ptr m_failure;
};

} // namespace varo
