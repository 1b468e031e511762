#include "store/rulertables.h"

#include "db/database.h"
#include "db/nativestatement.h"
#include "document/plandocument.h"
#include "store/storedvalue.h"
#include "store/viewmodels.h"
#include "views/crulerset.h"

#include <optional>

namespace varo {

namespace {

constexpr int mainRuler = -1;

struct RulerRow
{
    int16_t ruler = 0;
    int16_t interval = 0;
    QString scales;
    int32_t length = 0;
    double startDate = 0;
    QString style;
    float unitX = 0;
};

double numberIn(const Recordset &rows, const QString &column)
{
    return storedvalue::number(rows.value(column));
}

std::optional<RulerRow> rulerRow(const Recordset &rows)
{
    try {
        RulerRow row;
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
void restore(CRulerSet &rulers, const RulerRow &row)
{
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
    try {
        Recordset rows = state.liveDatabase().openRecordset(
            QStringLiteral("SELECT * FROM 时间标尺 WHERE RulerSet = ? ORDER BY rowid"), {setNumber});
        while (rows.next()) {
            if (const std::optional<RulerRow> row = rulerRow(rows))
                restore(rulers, *row);
        }
    } catch (const VbError &) {
        // No live database or no ruler table: the axis keeps its rulers.
    }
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
