#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace varo {

class Database;

/*!
 * Copies the loadable rows of a plan file's works table into the emptied
 * works table of the working database, in one statement: a read then needs
 * to write again only the rows of works the load or the calculation
 * changed, not every work. The file stays attached to the working database
 * for the life of the copy.
 */
class WorkRowsCopy
{
public:
    /*!
     * Which file a path names and how it stands (SQLite's count of its
     * commits, its write-ahead log): another program that puts a new file in
     * its place or commits into it changes it.
     */
    struct Stamp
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

    /*!
     * Attaches \a file to \a working when it is still the file \a read
     * stamps, the one the \a worksRead works were read from; where it is not
     * or cannot be attached (the file is gone, a transaction is open), copy()
     * copies nothing.
     */
    WorkRowsCopy(Database &working, const QString &file, const std::optional<Stamp> &read, int worksRead);
    ~WorkRowsCopy();
    WorkRowsCopy(const WorkRowsCopy &) = delete;
    WorkRowsCopy &operator=(const WorkRowsCopy &) = delete;

    /*!
     * Copies the rows, within the caller's transaction, when both works
     * tables are declared alike with alike indexes (as this program makes
     * them), so the rows keep every column as stored, and the file is still
     * the one read once they are copied. False, and nothing copied,
     * otherwise, or when the file cannot be read now.
     */
    bool copy();

private:
    bool copyRows();
    void detach() noexcept;

    Database &m_working;
    QString m_file;
    std::optional<Stamp> m_read;
    int m_worksRead = 0;
    bool m_attached = false;
};

} // namespace varo
