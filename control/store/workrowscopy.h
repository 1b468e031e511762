#pragma once

#include <QString>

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
    //! Attaches \a file to \a working; where it cannot (the file is gone, a transaction is open), copy() copies nothing.
    WorkRowsCopy(Database &working, const QString &file);
    ~WorkRowsCopy();
    WorkRowsCopy(const WorkRowsCopy &) = delete;
    WorkRowsCopy &operator=(const WorkRowsCopy &) = delete;

    /*!
     * Copies the rows, within the caller's transaction, when both works
     * tables are declared alike with alike indexes (as this program makes
     * them), so the rows keep every column as stored. False, and nothing
     * copied, otherwise.
     */
    bool copy();

private:
    Database &m_working;
    bool m_attached = false;
};

} // namespace varo
