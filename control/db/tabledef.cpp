#include "db/tabledef.h"

#include <QRegularExpression>
#include <array>
#include <utility>

namespace varo::tabledef {

namespace {

constexpr std::array<std::pair<DbType, const char16_t *>, 10> declaredNames {{
    {DbType::Boolean, u"BOOLEAN"},
    {DbType::Byte, u"BYTE"},
    {DbType::Integer, u"SMALLINT"},
    {DbType::Long, u"INTEGER"},
    {DbType::Currency, u"CURRENCY"},
    {DbType::Single, u"FLOAT"},
    {DbType::Double, u"DOUBLE"},
    {DbType::Date, u"DATETIME"},
    {DbType::Text, u"VARCHAR"},
    {DbType::Memo, u"LONGTEXT"},
}};

} // namespace

QString quoted(const QString &name)
{
    QString escaped = name;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

QString declaredType(const FieldDef &field)
{
    for (const auto &[type, declared] : declaredNames) {
        if (type == field.type) {
            const QString name = QString::fromUtf16(declared);
            return field.type == DbType::Text ? name + u'(' + QString::number(field.size) + u')' : name;
        }
    }
    return QString();
}

FieldDef fieldOf(const QString &name, const QString &declared)
{
    static const QRegularExpression pattern(QStringLiteral("^([A-Z]+)(?:\\((\\d+)\\))?$"));
    FieldDef field {name};
    const QRegularExpressionMatch match = pattern.match(declared.toUpper());
    for (const auto &[type, typeName] : declaredNames) {
        if (match.captured(1) == QString::fromUtf16(typeName))
            field.type = type;
    }
    field.size = match.captured(2).toInt();
    return field;
}

QString columnSql(const FieldDef &field)
{
    const QString name = quoted(field.name);
    if (field.autoIncrement)
        return name + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    QString sql = name + u' ' + declaredType(field);
    if (!field.defaultValue.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + field.defaultValue;
    const bool text = field.type == DbType::Text || field.type == DbType::Memo;
    if (text && !field.allowZeroLength)
        sql += QStringLiteral(" CHECK (") + name + QStringLiteral(" <> '')");
    return sql;
}

QString createTableSql(const TableDef &table)
{
    QStringList columns;
    for (const FieldDef &field : table.fields)
        columns << columnSql(field);
    return QStringLiteral("CREATE TABLE ") + quoted(table.name) + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
           + u')';
}

QString sqlIndexName(const QString &table, const QString &index)
{
    return table + u':' + index;
}

QString createIndexSql(const QString &table, const IndexDef &index)
{
    return QStringLiteral("CREATE INDEX ") + quoted(sqlIndexName(table, index.name)) + QStringLiteral(" ON ")
           + quoted(table) + QStringLiteral(" (") + quoted(index.column) + u')';
}

} // namespace varo::tabledef
