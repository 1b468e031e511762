#pragma once

#include "db/dbtype.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace varo {

//! One column of a table definition.
struct FieldDef
{
    FieldDef() = default;
    FieldDef(QString name, DbType type = DbType::Long, int size = 0, bool allowZeroLength = false,
             QString defaultValue = QString(), bool autoIncrement = false)
        : name(std::move(name)), type(type), size(size), allowZeroLength(allowZeroLength),
          defaultValue(std::move(defaultValue)), autoIncrement(autoIncrement)
    {
    }

    QString name;
    DbType type = DbType::Long;
    //! Width of a Text column in characters.
    int size = 0;
    bool allowZeroLength = false;
    //! "0" or empty (no default: a new row holds Null).
    QString defaultValue;
    bool autoIncrement = false;

    bool operator==(const FieldDef &) const = default;
};

//! A plain one-column index.
struct IndexDef
{
    QString name;
    QString column;

    bool operator==(const IndexDef &) const = default;
};

struct TableDef
{
    TableDef(QString name, std::vector<FieldDef> fields = {}, std::optional<IndexDef> index = std::nullopt)
        : name(std::move(name)), fields(std::move(fields)), index(std::move(index))
    {
    }

    QString name;
    std::vector<FieldDef> fields;
    std::optional<IndexDef> index;
};

/*!
 * How a definition is written for SQLite and read back. The declared types
 * keep the old engine's types and widths visible to introspection and give
 * each column the affinity its values need (text stays text, singles stay
 * reals). Widths are declared, not enforced: nothing a work or a note holds
 * is cut or refused by the engine. Index names are global in SQLite, so each
 * carries its table's name ("工作表:ID").
 */
namespace tabledef {

QString declaredType(const FieldDef &field);
//! The field a column declared with \a declared stands for (name, type and size only).
FieldDef fieldOf(const QString &name, const QString &declared);
QString columnSql(const FieldDef &field);
QString createTableSql(const TableDef &table);
QString createIndexSql(const QString &table, const IndexDef &index);
QString sqlIndexName(const QString &table, const QString &index);
//! \a name quoted as an SQL identifier.
QString quoted(const QString &name);
/*!
 * How the statement \a createSql that made a table (with what ALTER TABLE
 * added to it) defines \a column, from its name to the comma or parenthesis
 * that ends it; empty when it defines no such column.
 */
QString columnDefinition(const QString &createSql, const QString &column);

} // namespace tabledef

} // namespace varo
