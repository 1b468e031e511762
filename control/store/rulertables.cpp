/*
 * Keeps a chart's time axis as database rows, one for each ruler of a set. Loading first turns the
 * rows into plain TimeRulerRow values and then applies these to a CRulerSet, so the query is
 * finished before a ruler changes. Saving goes the other way, from ruler -1 up to Count, inside
 * one transaction. Loading swallows a VbError, whereas saving lets it out to the caller.
 */
#include "store/rulertables.h"

#include "db/database.h"
#include "db/nativestatement.h"
#include "document/plandocument.h"
#include "store/storedvalue.h"
#include "store/viewmodels.h"
#include "views/crulerset.h"

#include <optional>
#include <utility>

namespace varo {

namespace {

constexpr int mainRuler = -1;

double numberIn(const Recordset &rows, const QString &column)
{
    return storedvalue::number(rows.value(column));
}

std::optional<TimeRulerRow> rulerRow(const Recordset &rows)
{
    // A number that does not convert raises, and the empty result then drops this row alone: the
    // loop in ReadTimeRulers goes on with the next.
    try {
        TimeRulerRow row;
        row.ruler = storedvalue::toInteger(numberIn(rows, QStringLiteral("Ruler")));
        if (row.ruler < mainRuler || row.ruler > CRulerSet::MaxSegments)
            return std::nullopt;
        row.interval = storedvalue::toInteger(numberIn(rows, QStringLiteral("Interval")));
        row.scales = rows.value(QStringLiteral("Scales")).toString();
        row.length = storedvalue::toLong(numberIn(rows, QStringLiteral("Length")));
        row.startDate = storedvalue::toDate(numberIn(rows, QStringLiteral("StartDate")));
        row.style = rows.value(QStringLiteral("style")).toString();
        row.unitX = storedvalue::toSingle(numberIn(rows, QStringLiteral("unitx")));
        return row;
    } catch (const VbError &) {
        return std::nullopt;
    }
}

// Count first, then the fields in the order the axis was always restored in.
void restore(CRulerSet &rulers, const TimeRulerRow &row)
{
    // The count is set so that the ruler exists before it is asked for. Rows -1, 0, 1, 2 take it
    // through 0 and 1 to 2.
    if (row.ruler != mainRuler)
        rulers.setCount(row.ruler);
    CTimeRuler &ruler = row.ruler == mainRuler ? *rulers.MainRuler() : *rulers.Ruler(row.ruler);
    ruler.setInterval(row.interval);
    ruler.setScales(row.scales);
    ruler.setLength(row.length);
    ruler.setStartDate(row.startDate);
    ruler.setStyle(row.style);
    ruler.setUnitX(row.unitX);
    if (row.ruler == mainRuler)
        rulers.setShowDays(row.length != 0);
}

// The unit and style columns refuse the empty text; an empty one is stored as Null.
QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

void LoadTimeRulers(PlanDocument &state, CRulerSet &rulers, int16_t setNumber)
{
    RestoreTimeRulers(state, rulers, ReadTimeRulers(state, setNumber));
}

std::vector<TimeRulerRow> ReadTimeRulers(PlanDocument &state, int16_t setNumber)
{
    std::vector<TimeRulerRow> read;
    try {
        // Rows come back in the order they were inserted; restore relies on it, as the last ruler
        // number read decides the final Count.
        Recordset rows = state.liveDatabase().openRecordset(
            QStringLiteral("SELECT * FROM 时间标尺 WHERE RulerSet = ? ORDER BY rowid"), {setNumber});
        while (rows.next()) {
            if (std::optional<TimeRulerRow> row = rulerRow(rows))
                read.push_back(std::move(*row));
        }
    } catch (const VbError &) {
        // No live database or no ruler table: the axis keeps its rulers.
    }
    return read;
}

void RestoreTimeRulers(PlanDocument &state, CRulerSet &rulers, const std::vector<TimeRulerRow> &rows)
{
    try {
        for (const TimeRulerRow &row : rows)
            restore(rulers, row);
    } catch (const VbError &) {
        // A ruler the axis cannot take: it keeps the rest as they were.
    }
    // A try of its own, so the day scale gets the project start even after a refused row. It
    // replaces the StartDate that ruler's row held.
    try {
        rulers.Ruler(0)->setStartDate(required(state.Project).StartDate);
    } catch (const VbError &) {
    }
}

void SaveTimeRulers(PlanDocument &state, CRulerSet &rulers, int16_t setNumber)
{
    Database &db = state.liveDatabase();
    Transaction transaction(db);
    db.execute(QStringLiteral("DELETE FROM 时间标尺 WHERE RulerSet = ?"), {setNumber});
    {
        NativeStatement insert(db, QStringLiteral("INSERT INTO 时间标尺 (RulerSet, Ruler, Interval, Scales, Length, "
                                                  "StartDate, style, UnitX) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        // Count itself is included: with two segments four rows are written, -1, 0, 1 and 2.
        for (int i = mainRuler; i <= rulers.Count(); ++i) {
            CTimeRuler &ruler = i == mainRuler ? *rulers.MainRuler() : *rulers.Ruler(i);
            if (i == mainRuler) // the axis in memory says what the saved one says
                ruler.setLength(int32_t(storedvalue::fromBool(rulers.ShowDays())));
            insert.exec(QVariantList {setNumber, i, ruler.Interval(), textOrNull(ruler.Scales()), ruler.Length(),
                                      ruler.StartDate(), textOrNull(ruler.style()), double(ruler.UnitX())});
        }
    }
    transaction.commit();
}

} // namespace varo
