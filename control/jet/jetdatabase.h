#pragma once

#include "varo_chart_export.h"

#include "db/dberror.h"
#include "jet/jetsource.h"
#include "jet/jettext.h"

#include <memory>

namespace varo {

/*!
 * An old Jet database file (Jet 3 or Jet 4) opened read-only through
 * libmdb. Names and texts are decoded as jettext describes, numbers keep
 * their column's type, Currency reads as a double, Memo as text, Binary
 * and OLE columns as bytes. A file that is missing, no Jet database or
 * damaged raises DbError with the system's message naming the file and
 * the reason as its detail; nothing of libmdb outlives the object.
 */
class VARO_CHART_EXPORT JetDatabase : public JetSource
{
public:
    //! Whether \a path starts as a Jet (or ACE) database file does.
    static bool isJetFile(const QString &path);
    //! The error of the file \a path when it cannot be read whole: DatabaseDamaged, naming it.
    static DbError damagedFile(const QString &path);

    //! CannotOpen when the file is missing, UnrecognizedFormat when it is no
    //! Jet database, DatabaseDamaged when it is cut short or its header or catalogue unreadable.
    explicit JetDatabase(const QString &path);
    ~JetDatabase() override;
    JetDatabase(const JetDatabase &) = delete;
    JetDatabase &operator=(const JetDatabase &) = delete;

    JetVersion version() const;

    QStringList tableNames() override;
    std::vector<FieldDef> columns(const QString &table) override;
    //! Raises DatabaseDamaged when the table's rows cannot all be read.
    void readRows(const QString &table, const RowSink &sink) override;

private:
    class Handle;
    std::unique_ptr<Handle> m_handle;
};

} // namespace varo
