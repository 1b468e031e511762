#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace varo {

class Database;
class SqlValue;
struct WorkColumn;

/*!
 * Checks a plan file whole before a read takes anything of it over: every
 * number a member is read from fits that member, the relation lists read
 * (a lag, a duration or an early start beyond the days the calendar
 * counts would fail the calculation, as would a plan starting before them
 * or a calendar without a working day), work
 * ids, work codes and node numbers are unique, every work's code places
 * it under a work of the file, every node and dummy work row reads as
 * one, and so does every row of the calendar, of the bar chart's time
 * rulers and of the numeric settings. A read refuses a file with any fault, so a row is never dropped or
 * merged with another in silence and the open plan stays as it was. Each
 * fault names its table, row and value.
 */
class VARO_CHART_EXPORT PlanFileCheck
{
public:
    /*!
     * Raises, naming \a path, for a file that is no plan file: one that lacks
     * a table or column a read takes the plan from (the readers would pass
     * over what they cannot read), or whose project record has no row.
     */
    static void requirePlanFile(Database &file, const QString &path);
    //! What a file that is no plan file is refused with, saying \a why.
    static QString notAPlanFile(const QString &path, const QString &why);

    //! Checks \a file; raises what a failed query raises.
    explicit PlanFileCheck(Database &file);
    /*!
     * A check of a file whose works rows the read passes in as it loads
     * them (checkWork), so that they are read once: the rest of the file is
     * checked by worksChecked, and the faults come as the whole check gives them.
     */
    PlanFileCheck() = default;

    //! The columns of the works rows checkWork is given, in the order of their values: named before the first row.
    void checkWorksOf(std::span<const WorkColumn *const> columns);
    /*!
     * Checks one loadable works row: \a row is its rowid, \a id its ID as
     * SQLite gives it as a whole number, \a values the values of the
     * columns checkWorksOf named, as read.
     */
    void checkWork(int64_t row, int64_t id, std::span<const SqlValue> values);
    /*!
     * Checks a works row as a save writes it, so that the file need not be
     * read back: as checkWork, but a row a read would take for no work (an
     * empty code, or one of the clipboard's) is a fault, named once the
     * whole check has ended.
     */
    void checkWritten(int64_t row, int64_t id, std::span<const SqlValue> values);
    //! Takes over what \a later, given the same columns, found in the works rows that follow those checked here.
    void followWith(PlanFileCheck &&later);
    //! Ends the check begun by checkWork: the ids and codes of the rows, then the other tables of \a file.
    void worksChecked(Database &file);

    //! Adds the fault of a text of \a table's row \a row that is no well-formed UTF-8, \a shown with U+FFFD.
    void invalidText(const QString &table, qint64 row, const QString &column, const QString &shown);

    /*!
     * Tells that the read looks at the columns no member is read from in
     * the loadable works rows itself, naming each text there that is no
     * well-formed UTF-8 (invalidUnreadText): the check of texts then reads
     * only the works table's other rows, and none when it has no others.
     */
    void unreadColumnsLookedAt() { m_unreadLookedAt = true; }
    //! As invalidText, for a loadable works row's column no member is read from: named at the works table's turn among the texts.
    void invalidUnreadText(qint64 row, const QString &column, const QString &shown);
    //! Whether a fault was found so far.
    bool anyFault() const { return !m_faults.isEmpty() || !m_unreadTexts.isEmpty(); }

    const QStringList &faults() const { return m_faults; }
    //! Adds a fault of \a table's row \a row found besides the check, as the check names its own.
    void fault(const QString &table, qint64 row, const QString &column, const QString &value, const QString &why);
    //! Raises the faults, the first ones and how many more, after \a path and \a refusal.
    void requireNone(const QString &path, const QString &refusal = QStringLiteral(" 有不能读取的数据，没有打开：")) const;

private:
    //! How a reader takes a text in a number column.
    enum class TextRead {
        //! As any number.
        Number,
        //! As a whole number: a text with a fraction reads as 0.
        Whole,
        //! As a key that another check tries.
        Key,
    };
    //! A column read into a number of the given range.
    struct NumberColumn
    {
        QString name;
        double low;
        double high;
        TextRead text = TextRead::Number;
        //! Whether a number with a fraction is refused: the reader passes it over.
        bool wholeOnly = false;
    };
    //! Whether a column's Null reads as a value the member takes, or is refused: the reader passes it over or takes a default.
    enum class Nulls {
        Read,
        Refused,
    };
    //! A works row's value read into a number: where it stands, and its range.
    struct NumberValue
    {
        size_t at;
        const WorkColumn *column;
        double low;
        double high;
    };

    void checkNumbers(Database &file, const QString &table, const std::vector<NumberColumn> &columns,
                      const QString &where, Nulls nulls = Nulls::Read);
    //! Checks \a value of \a column, in \a table's row \a row, that the database found.
    void checkNumber(const QString &table, qint64 row, const NumberColumn &column, const QVariant &value, Nulls nulls);
    void checkUnique(Database &file, const QString &table, const QString &column, const QString &where);
    void checkNodes(Database &file);
    void checkDummyWorks(Database &file);
    void checkCalendar(Database &file);
    void checkWorkingDay(Database &file);
    void checkRulers(Database &file);
    void checkSettings(Database &file);
    void checkWorkRows(Database &file);
    //! \a worksRead: how many works rows the read looked at.
    void checkTexts(Database &file, size_t worksRead);
    void checkTextsOf(Database &file, const QString &table, bool withoutRowids, size_t worksRead);
    void checkOtherTables(Database &file);
    //! Each work id once; \a ids are pairs of id and row, sorted here.
    void checkIds(std::vector<std::pair<int64_t, int64_t>> &ids);
    //! Each code once, and every code below the top level under another of \a codes.
    void checkCodes(const std::vector<std::pair<QString, int64_t>> &codes);
    void checkRelations(qint64 row, const QString &column, const QString &list);
    void outOfRange(qint64 row, const WorkColumn &column, const SqlValue &value);
    void notANumber(const QString &table, qint64 row, const QString &column, const QString &value);

    // Where a works row's values stand: worked out once, as every row is checked.
    std::optional<size_t> m_codeAt;
    std::array<std::optional<size_t>, 2> m_listsAt;
    std::vector<NumberValue> m_numbers;

    QStringList m_faults;
    std::vector<std::pair<int64_t, int64_t>> m_ids;
    std::vector<std::pair<QString, int64_t>> m_codes;
    bool m_unreadLookedAt = false;
    QStringList m_unreadTexts;
    //! Rows written that would read as no work: their rowids and codes.
    std::vector<std::pair<int64_t, QString>> m_noWorks;
};

} // namespace varo
