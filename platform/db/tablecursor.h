#pragma once

#include "varo_chart_export.h"

#include "platform/db/nativestatement.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace varo {

class Database;

/*!
 * A table opened directly with one column as its current index: seek a key,
 * test whether a row matched, then edit that row or add a new one, set
 * column values and store the row. The works cursor on "工作表" by "ID" is
 * one; the row writer seeks each work's row through it. The index need not
 * be unique: a seek finds the first row stored under the key.
 *
 * Statements are prepared once per column list and reused, so writing the
 * rows of a whole plan costs one seek and one write per row.
 */
class VARO_CHART_EXPORT TableCursor
{
public:
    TableCursor(Database &db, QString table, QString indexColumn);

    const QString &table() const { return m_table; }
    //! Positions on the first row whose index column equals \a key.
    void seek(const QVariant &key);
    //! True when the last seek found no row.
    bool noMatch() const { return m_row == 0; }

    //! Starts a new row; update() adds it.
    void addNew();
    //! Starts changing the row the last seek found.
    void edit();
    void setValue(const QString &column, QVariant value);
    //! Stores the row begun by addNew() or edit(); a value a column cannot take raises.
    void update();
    //! Deletes the row the last seek found.
    void deleteRow();

private:
    enum class Mode { None, Adding, Editing };

    //! The statement of this column list, prepared on first use only.
    NativeStatement &statementFor(bool adding);
    void clearValues();
    QString insertSql() const;
    QString updateSql() const;

    Database &m_db;
    QString m_table;
    QString m_indexColumn;
    NativeStatement m_seek;
    qint64 m_row = 0;
    Mode m_mode = Mode::None;
    //! The columns set for the row being written, and their values (the row's rowid appended when it is stored).
    std::vector<QString> m_columns;
    QVariantList m_values;
    std::unordered_map<QString, std::unique_ptr<NativeStatement>> m_statements;
    //! The statement the last row was stored with, and how.
    NativeStatement *m_last = nullptr;
    bool m_lastAdding = false;
    std::vector<QString> m_lastColumns;
};

} // namespace varo
