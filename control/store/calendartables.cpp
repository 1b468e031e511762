/*
 * Moves the working calendar between the plan and its two tables. Loading fills a fresh calendar
 * from both tables and then copies it over the plan's, so a partly read state is never seen there.
 * Saving updates the pattern rows in place but rewrites the exception dates completely, both
 * inside one transaction.
 */
#include "store/calendartables.h"

#include "model/ccalendar.h"
#include "db/database.h"
#include "db/nativestatement.h"
#include "document/plandocument.h"
#include "store/storedvalue.h"
#include "store/viewmodels.h"

#include <array>
#include <optional>

namespace varo {

namespace {

constexpr int patternDays = 14;

// Reads a table row by row; a table the file lacks reads as empty, a row
// that does not fit is left out.
template<class Row>
void readRows(Database &db, const QString &sql, Row &&row)
{
    // The inner handler drops one row and goes on with the next; the outer one ends the reading
    // and keeps the rows already taken.
    try {
        Recordset rows = db.openRecordset(sql);
        while (rows.next()) {
            try {
                row(rows);
            } catch (const VbError &) {
            }
        }
    } catch (const VbError &) {
    }
}

void readPattern(Database &db, CCalendar &calendar)
{
    std::array<bool, patternDays> seen {};
    readRows(db, QStringLiteral("SELECT 日, 休息 FROM 周休日历 ORDER BY rowid"), [&](const Recordset &rows) {
        const int16_t day = storedvalue::toInteger(storedvalue::number(rows.value(0)));
        // The first row of a day wins, in rowid order: after (3, -1) a later (3, 0) is ignored.
        // Days such as -1 or 14 lie outside the pattern and are dropped.
        if (day < 0 || day >= patternDays || seen[size_t(day)])
            return;
        seen[size_t(day)] = true;
        calendar.SetWeeklyRest(day, storedvalue::toBool(storedvalue::number(rows.value(1))));
    });
}

void readExceptions(Database &db, CCalendar &calendar)
{
    readRows(db, QStringLiteral("SELECT 日期 FROM 休息日历 ORDER BY rowid"), [&](const Recordset &rows) {
        calendar.AddRestDay(storedvalue::toDate(storedvalue::number(rows.value(0))));
    });
}

} // namespace

void LoadCalendar(PlanDocument &state, Database &db)
{
    CCalendar loaded;
    readPattern(db, loaded);
    readExceptions(db, loaded);
    required(state.Calendar).Copy(loaded);
}

void SaveCalendar(PlanDocument &state, Database *db)
{
    Database &target = db ? *db : state.liveDatabase();
    const CCalendar &calendar = required(state.Calendar);
    Transaction transaction(target);
    for (int16_t day = 0; day < patternDays; ++day) {
        const double rest = storedvalue::fromBool(calendar.GetWeeklyRest(day));
        // A count of 0 means the day has no row yet, so it is inserted. Note that the two
        // statements take their values in opposite order.
        if (target.execute(QStringLiteral("UPDATE 周休日历 SET 休息 = ? WHERE 日 = ?"), {rest, day}) == 0)
            target.execute(QStringLiteral("INSERT INTO 周休日历 (日, 休息) VALUES (?, ?)"), {day, rest});
    }
    // Emptied first, so dates taken out of the calendar do not stay in the file.
    target.execute(QStringLiteral("DELETE FROM 休息日历"));
    {
        // The block ends the prepared statement before the commit.
        NativeStatement insert(target, QStringLiteral("INSERT INTO 休息日历 (日期) VALUES (?)"));
        for (const double date : calendar.RestDays())
            insert.exec(QVariantList {date});
    }
    transaction.commit();
}

} // namespace varo
