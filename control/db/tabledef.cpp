/*
 * Turns table, column and index definitions into SQL and reads column types and definitions back
 * out of it. One table of type names serves both directions: declaredType writes a name and
 * fieldOf looks it up. createTableSql joins what columnSql gives for each field, while
 * columnDefinition splits an existing CREATE statement and picks the part that starts with the
 * wanted name.
 */
#include "db/tabledef.h"

#include <QRegularExpression>
#include <array>
#include <utility>

namespace varo::tabledef {

namespace {

// Searched by type and by name, so neither may occur twice. The names are in capitals because
// fieldOf compares them with an uppercased declaration.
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
    // A quote inside an SQL identifier is written twice: a"b becomes "a""b".
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

namespace {

//! The parts of the column list in \a createSql: split at its commas outside quotes and parentheses.
QStringList definitionsIn(const QString &createSql)
{
    QStringList parts;
    QString part;
    int depth = 0;
    QChar closing;
    // Without a parenthesis indexOf gives -1, i starts at 0 and the loop does not run.
    for (qsizetype i = createSql.indexOf(u'(') + 1; i > 0 && i < createSql.size(); ++i) {
        const QChar c = createSql[i];
        // Inside quotes nothing but the closing mark counts. A doubled quote closes and opens
        // again at once, so it needs no case of its own.
        if (!closing.isNull()) {
            if (c == closing)
                closing = QChar();
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            closing = c;
        } else if (c == u'[') {
            closing = u']';
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')' && depth-- == 0) {
            // The parenthesis met at depth 0 ends the column list; a deeper one, as in
            // VARCHAR(10), just lowers the depth and is kept in the part.
            break;
        } else if (c == u',' && depth == 0) {
            parts << part.trimmed();
            part.clear();
            // Skips the append below, so the separating comma belongs to neither part.
            continue;
        }
        part += c;
    }
    // The last definition has no comma after it. A statement without a column list gives one empty
    // part.
    parts << part.trimmed();
    return parts;
}

//! The name a column definition starts with, unquoted.
QString nameOf(const QString &definition)
{
    if (definition.isEmpty())
        return {};
    const QChar open = definition[0];
    const QChar close = open == u'[' ? u']' : open;
    if (open == u'"' || open == u'`' || open == u'[' || open == u'\'') {
        const qsizetype end = definition.indexOf(close, 1);
        // Without a closing mark the rest of the text is the name, as a length of -1 takes
        // everything.
        return definition.mid(1, end < 0 ? -1 : end - 1);
    }
    return definition.section(QRegularExpression(QStringLiteral("\\s")), 0, 0);
}

} // namespace

QString columnDefinition(const QString &createSql, const QString &column)
{
    for (const QString &definition : definitionsIn(createSql)) {
        if (nameOf(definition).compare(column, Qt::CaseInsensitive) == 0)
            return definition;
    }
    return {};
}

QString declaredType(const FieldDef &field)
{
    for (const auto &[type, declared] : declaredNames) {
        if (type == field.type) {
            const QString name = QString::fromUtf16(declared);
            // A Text field of size 20 gives VARCHAR(20); the other types are written without a
            // width.
            return field.type == DbType::Text ? name + u'(' + QString::number(field.size) + u')' : name;
        }
    }
    return QString();
}

FieldDef fieldOf(const QString &name, const QString &declared)
{
    // Letters with an optional width in parentheses. For "varchar(20)" the groups are VARCHAR and
    // 20; a declaration of another shape matches nothing and leaves the field a Long of size 0.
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
    // SQLite accepts AUTOINCREMENT solely on an INTEGER PRIMARY KEY, so the field's own type,
    // default and check are passed over.
    if (field.autoIncrement)
        return name + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    QString sql = name + u' ' + declaredType(field);
    // The default goes into the statement as SQL text, without quoting.
    if (!field.defaultValue.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + field.defaultValue;
    const bool text = field.type == DbType::Text || field.type == DbType::Memo;
    // Null still passes this check: comparing it with '' gives Null, and SQLite refuses a row just
    // when a check is false.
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
    // The index name holds a colon, which SQL does not allow in a bare identifier, so it has to be
    // quoted.
    return QStringLiteral("CREATE INDEX ") + quoted(sqlIndexName(table, index.name)) + QStringLiteral(" ON ")
           + quoted(table) + QStringLiteral(" (") + quoted(index.column) + u')';
}

} // namespace varo::tabledef
