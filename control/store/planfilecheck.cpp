#include "store/planfilecheck.h"

#include "base/dayserial.h"
#include "base/overloaded.h"
#include "base/texttable.h"
#include "model/cnodes.h"
#include "model/relationentry.h"
#include "views/crulerset.h"
#include "db/database.h"
#include "db/dberror.h"
#include "db/rowreader.h"
#include "db/tabledef.h"
#include "store/settingkeys.h"
#include "store/workcodes.h"
#include "store/workcolumns.h"
#include "store/workrecords.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <limits>
#include <variant>

namespace varo {

namespace {

// The day serials a date holds: 1 January 100 to 31 December 9999, its time of day included.
std::pair<double, double> dateRange()
{
    const double beforeFirstDay = vb::toSerial(QDate(100, 1, 1)) - 1;
    const double afterLastDay = vb::toSerial(QDate(9999, 12, 31)) + 1;
    return {std::nextafter(beforeFirstDay, 0.0), std::nextafter(afterLastDay, 0.0)};
}

// The days the calendar counts: from Sunday 7 January 1900, where its two-week
// rest pattern begins (before it a day is neither worked nor rest), to 31
// December 9999. A plan starts within them.
std::pair<double, double> calendarDays()
{
    return {vb::toSerial(QDate(1900, 1, 7)), std::nextafter(vb::toSerial(QDate(9999, 12, 31)) + 1, 0.0)};
}

// The most days a day count of the calculation (a duration, an early start,
// a lag) can span, forwards or back: all the calendar counts. A single holds
// each whole number up to it.
std::pair<double, double> dayCounts()
{
    const double days = std::floor(calendarDays().second) - calendarDays().first + 1;
    return {-days, days};
}

// The work's day counts the calculation takes from a row: the others it computes.
bool isDayCount(const WorkColumn &column)
{
    return column.member == WorkColumn::Member(&CTask::PlanTime) || column.member == WorkColumn::Member(&CTask::TES);
}

// The days of the weekly rest pattern: two weeks.
constexpr int patternDays = 14;

template<typename T>
constexpr std::pair<double, double> rangeOf()
{
    if constexpr (std::is_floating_point_v<T>)
        return {-double(std::numeric_limits<T>::max()), double(std::numeric_limits<T>::max())};
    else
        return {double(std::numeric_limits<T>::min()), double(std::numeric_limits<T>::max())};
}

// The range of the number \a column is read into; low above high for a text.
std::pair<double, double> rangeOf(const WorkColumn &column)
{
    return std::visit(Overloaded {
                          [](float CTask::*) { return rangeOf<float>(); },
                          // Double members are dates.
                          [](double CTask::*) { return dateRange(); },
                          [](int32_t CTask::*) { return rangeOf<int32_t>(); },
                          [](int16_t CTask::*) { return rangeOf<int16_t>(); },
                          [](bool CTask::*) { return rangeOf<double>(); },
                          []<std::derived_from<QString> Text>(Text CTask::*) { return std::pair(0.0, -1.0); },
                          [](任务类型 CTask::*) { return rangeOf<uint8_t>(); },
                      },
                      column.member);
}

// The ranges of workColumns(), by position: every row looks them up.
const std::vector<std::pair<double, double>> &workColumnRanges()
{
    static const std::vector<std::pair<double, double>> ranges = [] {
        std::vector<std::pair<double, double>> all;
        for (const WorkColumn &column : workColumns())
            all.push_back(isDayCount(column) ? dayCounts() : rangeOf(column));
        return all;
    }();
    return ranges;
}

bool isNumber(const WorkColumn &column)
{
    const auto &[low, high] = workColumnRanges()[size_t(&column - workColumns().data())];
    return low <= high;
}

bool isWhole(const WorkColumn &column)
{
    return std::visit(Overloaded {
                          [](float CTask::*) { return false; },
                          [](double CTask::*) { return false; },
                          [](QString CTask::*) { return false; },
                          [](auto) { return true; },
                      },
                      column.member);
}

// Whether a reader takes \a text as the number it holds: a text that is no
// number, or a fraction in a whole-number member, would read as 0.
bool readsAsNumber(const QString &text, bool whole)
{
    bool ok = false;
    if (whole)
        text.toLongLong(&ok);
    else
        text.toDouble(&ok);
    return ok;
}

// The column as SQL, or Null where the table lacks it (as the read takes it).
QString columnOrNull(Database &file, const QString &table, const QString &column)
{
    return file.hasField(table, column) ? tabledef::quoted(column) : QStringLiteral("NULL");
}

QString faultText(const QString &table, qint64 row, const QString &column, const QString &value, const QString &why)
{
    return QStringLiteral("%1 第%2行 %3 = %4：%5").arg(table, QString::number(row), column, value, why);
}

QString invalidUtf8()
{
    return QStringLiteral("不是有效的 UTF-8 文本");
}

// The tables a plan read needs: a file without one of them is no plan file.
const char16_t *const planTables[] = {u"工程信息表", u"工作表", u"节点表",   u"虚工作",  u"环境参数",
                                      u"环境参数文本", u"周休日历", u"休息日历", u"时间标尺"};

// The columns those tables are read by, without which a part of the plan
// would read as none (the readers pass over what they cannot read).
const std::pair<const char16_t *, const char16_t *> planColumns[] = {
    {u"工作表", u"ID"},         {u"工作表", u"WBS"},         {u"环境参数", u"参数"}, {u"环境参数", u"值"},
    {u"环境参数文本", u"参数"}, {u"环境参数文本", u"值"},    {u"周休日历", u"日"},   {u"周休日历", u"休息"},
    {u"休息日历", u"日期"},     {u"时间标尺", u"RulerSet"}, {u"时间标尺", u"Ruler"},
};

// Enough to say what is wrong; a file with thousands of faults names the first.
constexpr qsizetype faultsNamed = 10;
constexpr int faultsPerQuery = 100;

// What the check of codes finds of one code.
struct CodeFound
{
    //! How many rows hold the code, told at its first row only.
    uint32_t copies = 0;
    //! Whether a row holds the code of the work it lies under.
    bool parent = false;
};

bool inOutlineOrder(const std::vector<std::pair<QString, int64_t>> &codes)
{
    return std::is_sorted(codes.begin(), codes.end(),
                          [](const auto &code, const auto &other) { return WorkCodes::precedes(code.first, other.first); });
}

// In outline order a code's copies stand together, and every code between
// a code and a work under it lies under the code too: the work's parent,
// when a row holds it, is the code last seen a level up.
std::vector<CodeFound> foundInOrder(const std::vector<std::pair<QString, int64_t>> &codes)
{
    std::vector<CodeFound> found(codes.size());
    // By the count of dots, which a parent has one fewer of.
    std::vector<QStringView> lastAtDepth;
    size_t first = 0;
    for (size_t i = 0; i < codes.size(); ++i) {
        const QStringView code = codes[i].first;
        if (i > 0 && code != QStringView(codes[i - 1].first))
            first = i;
        ++found[first].copies;
        const auto depth = size_t(code.count(u'.'));
        if (depth > 0 && depth <= lastAtDepth.size())
            found[i].parent = lastAtDepth[depth - 1] == WorkCodes::parentOf(code);
        if (depth >= lastAtDepth.size())
            lastAtDepth.resize(depth + 1);
        lastAtDepth[depth] = code;
    }
    return found;
}

std::vector<CodeFound> foundByHash(const std::vector<std::pair<QString, int64_t>> &codes)
{
    std::vector<CodeFound> found(codes.size());
    TextTable<QStringView, uint32_t> firstOf;
    firstOf.reserve(codes.size());
    for (size_t i = 0; i < codes.size(); ++i)
        ++found[*firstOf.tryEmplace(QStringView(codes[i].first), uint32_t(i)).first].copies;
    for (size_t i = 0; i < codes.size(); ++i) {
        if (const QStringView code = codes[i].first; WorkCodes::hasParent(code))
            found[i].parent = firstOf.contains(WorkCodes::parentOf(code));
    }
    return found;
}

} // namespace

void PlanFileCheck::requirePlanFile(Database &file, const QString &path)
{
    const QStringList tables = file.tableNames();
    for (const char16_t *table : planTables) {
        const QString name = QString::fromUtf16(table);
        if (!tables.contains(name, Qt::CaseInsensitive))
            throw DbError(DbError::EngineFailure, notAPlanFile(path, QStringLiteral("缺少表 ") + name));
    }
    for (const auto &[table, column] : planColumns) {
        const QString name = QString::fromUtf16(table) + u'.' + QString::fromUtf16(column);
        if (!file.hasField(QString::fromUtf16(table), QString::fromUtf16(column)))
            throw DbError(DbError::EngineFailure, notAPlanFile(path, QStringLiteral("缺少列 ") + name));
    }
    Recordset project = file.openRecordset(QStringLiteral("SELECT 1 FROM 工程信息表 LIMIT 1"));
    if (!project.next())
        throw DbError(DbError::EngineFailure, notAPlanFile(path, QStringLiteral("工程信息表没有记录")));
}

QString PlanFileCheck::notAPlanFile(const QString &path, const QString &why)
{
    return path + QStringLiteral(" 不是进度计划文件：") + why;
}

PlanFileCheck::PlanFileCheck(Database &file)
{
    checkWorkRows(file);
    worksChecked(file);
}

void PlanFileCheck::worksChecked(Database &file)
{
    const size_t worksRead = m_ids.size();
    checkIds(m_ids);
    checkCodes(m_codes);
    m_ids = {};
    m_codes = {};
    checkOtherTables(file);
    checkTexts(file, worksRead);
    for (const auto &[row, code] : m_noWorks)
        fault(QStringLiteral("工作表"), row, QStringLiteral("WBS"), code, QStringLiteral("读不回工作"));
    m_noWorks = {};
}

void PlanFileCheck::checkOtherTables(Database &file)
{
    const auto [singleLow, singleHigh] = rangeOf<float>();
    std::vector<NumberColumn> projectNumbers;
    for (const char *name : {"httime", "pjtime", "facttime", "AdjustTime", "InDirectRate", "bounty", "punish",
                             "shortTime", "SR", "wkRate", "clRate", "jxRate", "deviceRate", "planIndirectR",
                             "otherRate"})
        projectNumbers.push_back({QString::fromLatin1(name), singleLow, singleHigh});
    projectNumbers.push_back({QStringLiteral("AdjustFlag"), 0, 255});
    // The plan's start is the day every chart and calculation counts from.
    const auto [firstDay, lastDay] = calendarDays();
    projectNumbers.push_back({QStringLiteral("startdate"), firstDay, lastDay});
    checkNumbers(file, QStringLiteral("工程信息表"), projectNumbers,
                 QStringLiteral("rowid = (SELECT min(rowid) FROM 工程信息表)"));

    const auto [longLow, longHigh] = rangeOf<int32_t>();
    const auto [integerLow, integerHigh] = rangeOf<int16_t>();
    checkNumbers(file, QStringLiteral("节点表"),
                 {{QStringLiteral("Nx"), singleLow, singleHigh},
                  {QStringLiteral("Ny"), longLow, longHigh},
                  {QStringLiteral("N"), longLow, longHigh, TextRead::Key},
                  {QStringLiteral("color"), longLow, longHigh, TextRead::Whole},
                  {QStringLiteral("tag"), integerLow, integerHigh, TextRead::Whole},
                  {QStringLiteral("stype"), 0, 255, TextRead::Whole}},
                 QString());
    checkUnique(file, QStringLiteral("节点表"), QStringLiteral("N"), QString());
    checkNodes(file);
    checkNumbers(file, QStringLiteral("虚工作"),
                 {{QStringLiteral("E"), longLow, longHigh, TextRead::Key},
                  {QStringLiteral("S"), longLow, longHigh, TextRead::Key},
                  {QStringLiteral("Y"), longLow, longHigh, TextRead::Whole},
                  {QStringLiteral("C"), longLow, longHigh, TextRead::Whole},
                  {QStringLiteral("VH"), 0, 255}},
                 QString());
    checkDummyWorks(file);
    checkCalendar(file);
    checkRulers(file);
    checkSettings(file);
}

// A day or flag that does not read as one (a Null, a day with a fraction)
// is passed over by the read, so that day reads as worked, and the next
// save writes it so; a Null date would read as a rest day of its own.
void PlanFileCheck::checkCalendar(Database &file)
{
    const QString pattern = QStringLiteral("周休日历");
    checkNumbers(file, pattern,
                 {{.name = QStringLiteral("日"), .low = 0, .high = patternDays - 1, .text = TextRead::Whole, .wholeOnly = true},
                  {QStringLiteral("休息"), -std::numeric_limits<double>::max(), std::numeric_limits<double>::max()}},
                 QString(), Nulls::Refused);
    checkUnique(file, pattern, QStringLiteral("日"), QString());
    checkWorkingDay(file);
    const auto [firstDate, lastDate] = dateRange();
    checkNumbers(file, QStringLiteral("休息日历"), {{QStringLiteral("日期"), firstDate, lastDate}}, QString(),
                 Nulls::Refused);
}

// A calendar whose every day rests, every week, and that works on no other
// day has no working day for any work to take.
void PlanFileCheck::checkWorkingDay(Database &file)
{
    Recordset rows = file.openRecordset(
        QStringLiteral("SELECT max(rowid), count(DISTINCT 日), (SELECT count(*) FROM 休息日历) FROM 周休日历 "
                       "WHERE typeof(休息) IN ('integer', 'real') AND 休息 <> 0 AND 日 BETWEEN 0 AND %1")
            .arg(patternDays - 1));
    if (rows.next() && rows.value(1).toInt() == patternDays && rows.value(2).toInt() == 0) {
        Recordset last = file.openRecordset(QStringLiteral("SELECT 休息 FROM 周休日历 WHERE rowid = ?"), {rows.value(0)});
        fault(QStringLiteral("周休日历"), rows.value(0).toLongLong(), QStringLiteral("休息"),
              last.next() ? last.value(0).toString() : QString(), QStringLiteral("每天都休息，没有工作日"));
    }
}

// Only the bar chart's rulers are read; a ruler row that does not read (a
// Null among its numbers, a fraction in a whole number) is passed over, and
// the next save leaves it out. The other sets are kept as stored.
void PlanFileCheck::checkRulers(Database &file)
{
    const auto [integerLow, integerHigh] = rangeOf<int16_t>();
    const auto [longLow, longHigh] = rangeOf<int32_t>();
    const auto [singleLow, singleHigh] = rangeOf<float>();
    const auto [firstDate, lastDate] = dateRange();
    checkNumbers(file, QStringLiteral("时间标尺"),
                 {{.name = QStringLiteral("Ruler"), .low = -1, .high = CRulerSet::MaxSegments, .text = TextRead::Whole, .wholeOnly = true},
                  {.name = QStringLiteral("Interval"), .low = integerLow, .high = integerHigh, .wholeOnly = true},
                  {.name = QStringLiteral("Length"), .low = longLow, .high = longHigh, .wholeOnly = true},
                  {QStringLiteral("StartDate"), firstDate, lastDate},
                  {QStringLiteral("UnitX"), singleLow, singleHigh}},
                 QStringLiteral("RulerSet = 0"), Nulls::Refused);
}

// A setting the read takes as a number reads its default in place of a
// text or a Null, and the next save writes the default. Keys no setting has are kept as stored.
void PlanFileCheck::checkSettings(Database &file)
{
    QStringList keys;
    for (const SettingKey &key : settingKeys()) {
        if (!key.isText())
            keys << u'\'' + QString(key.key).replace(u'\'', QStringLiteral("''")) + u'\'';
    }
    checkNumbers(file, QStringLiteral("环境参数"),
                 {{QStringLiteral("值"), -std::numeric_limits<double>::max(), std::numeric_limits<double>::max()}},
                 QStringLiteral("参数 COLLATE NOCASE IN (") + keys.join(u',') + u')', Nulls::Refused);
}

void PlanFileCheck::requireNone(const QString &path, const QString &refusal) const
{
    if (m_faults.isEmpty())
        return;
    QString text = path + refusal;
    for (const QString &fault : m_faults.first(std::min(faultsNamed, m_faults.size())))
        text += u'\n' + fault;
    if (m_faults.size() > faultsNamed)
        text += QStringLiteral("\n……另有 %1 处").arg(m_faults.size() - faultsNamed);
    throw DbError(DbError::EngineFailure, text);
}

// The database finds the rows holding a number out of range, a text or a
// BLOB (shown as the text its bytes hold), a fraction where only whole
// numbers read, and a Null where it is refused; the few rows found are
// looked at here to name the column.
void PlanFileCheck::checkNumbers(Database &file, const QString &table, const std::vector<NumberColumn> &columns,
                                 const QString &where, Nulls nulls)
{
    std::vector<NumberColumn> present;
    QStringList names;
    QStringList outside;
    for (const NumberColumn &column : columns) {
        if (!file.hasField(table, column.name))
            continue;
        present.push_back(column);
        const QString name = tabledef::quoted(column.name);
        const QString value = QStringLiteral("CAST(") + name + QStringLiteral(" AS REAL)");
        names << name;
        outside << QStringLiteral("(%1 IS NOT NULL AND (%2 < %3 OR %2 > %4 OR typeof(%1) IN ('text', 'blob')%5))")
                       .arg(name, value, QString::number(column.low, 'g', 17), QString::number(column.high, 'g', 17),
                            column.wholeOnly ? QStringLiteral(" OR %1 <> round(%1)").arg(value) : QString());
        if (nulls == Nulls::Refused)
            outside << name + QStringLiteral(" IS NULL");
    }
    if (present.empty())
        return;
    const QString filter = QStringLiteral(" WHERE ") + (where.isEmpty() ? QString() : u'(' + where + QStringLiteral(") AND "))
        + u'(' + outside.join(QStringLiteral(" OR ")) + u')';
    Recordset rows = file.openRecordset(QStringLiteral("SELECT rowid, ") + names.join(QStringLiteral(", "))
                                        + QStringLiteral(" FROM ") + tabledef::quoted(table) + filter
                                        + QStringLiteral(" ORDER BY rowid LIMIT %1").arg(faultsPerQuery));
    while (rows.next()) {
        for (int i = 0; i < int(present.size()); ++i)
            checkNumber(table, rows.value(0).toLongLong(), present[size_t(i)], rows.value(i + 1), nulls);
    }
}

void PlanFileCheck::checkNumber(const QString &table, qint64 row, const NumberColumn &column, const QVariant &value,
                                Nulls nulls)
{
    if (value.isNull()) {
        if (nulls == Nulls::Refused)
            notANumber(table, row, column.name, QStringLiteral("Null"));
        return;
    }
    // A BLOB is no number, whatever its bytes spell.
    const bool blob = value.typeId() == QMetaType::QByteArray;
    const bool text = value.typeId() == QMetaType::QString;
    if (blob || (text && column.text != TextRead::Key && !readsAsNumber(value.toString(), column.text == TextRead::Whole))) {
        notANumber(table, row, column.name, value.toString());
        return;
    }
    const double number = value.toDouble();
    if (!(number >= column.low && number <= column.high))
        fault(table, row, column.name, value.toString(), QStringLiteral("超出范围"));
    else if (column.wholeOnly && number != std::round(number))
        fault(table, row, column.name, value.toString(), QStringLiteral("不是整数"));
}

void PlanFileCheck::checkUnique(Database &file, const QString &table, const QString &column, const QString &where)
{
    if (!file.hasField(table, column))
        return;
    const QString name = tabledef::quoted(column);
    Recordset rows = file.openRecordset(QStringLiteral("SELECT min(rowid), ") + name + QStringLiteral(", count(*) FROM ")
                                        + tabledef::quoted(table)
                                        + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where)
                                        + QStringLiteral(" GROUP BY ") + name
                                        + QStringLiteral(" HAVING count(*) > 1 ORDER BY 1 LIMIT %1").arg(faultsPerQuery));
    while (rows.next()) {
        fault(table, rows.value(0).toLongLong(), column, rows.value(1).toString(),
              QStringLiteral("出现 %1 次").arg(rows.value(2).toLongLong()));
    }
}

// A node whose number or row does not read as one is passed over by the
// read (and lost by the next save). The database finds the few rows that
// might be such; each is tried as the read adds it.
void PlanFileCheck::checkNodes(Database &file)
{
    const QString table = QStringLiteral("节点表");
    auto reads = [](const QVariant &number, float row) {
        CNodes nodes;
        QString key = number.toString();
        return nodes.Add(0, row, key) != nullptr;
    };
    Recordset rows = file.openRecordset(
        QStringLiteral("SELECT rowid, %1, %2 FROM 节点表 WHERE typeof(%1) <> 'integer' OR NOT abs(%2) < 1e9 "
                       "ORDER BY rowid LIMIT %3")
            .arg(columnOrNull(file, table, QStringLiteral("N")), columnOrNull(file, table, QStringLiteral("Ny")))
            .arg(faultsPerQuery));
    const QString why = QStringLiteral("不能读作节点");
    while (rows.next()) {
        const qint64 at = rows.value(0).toLongLong();
        const QVariant number = rows.value(1);
        const QVariant row = rows.value(2);
        if (!reads(number, 0))
            fault(table, at, QStringLiteral("N"), number.toString(), why);
        else if (!reads(number, row.toFloat()))
            fault(table, at, QStringLiteral("Ny"), row.toString(), why);
    }
}

// A dummy work from or to no node is passed over by the read (and lost by
// the next save), and one without its relation text cannot be read.
void PlanFileCheck::checkDummyWorks(Database &file)
{
    const QString table = QStringLiteral("虚工作");
    const QString noRelation = file.hasField(table, QStringLiteral("Rel")) ? QStringLiteral("Rel IS NULL")
                                                                             : QStringLiteral("0");
    Recordset rows = file.openRecordset(
        QStringLiteral("SELECT rowid, %1, %2, %3 FROM 虚工作 WHERE %3 OR NOT (typeof(%1) = 'integer' AND %1 <> 0 "
                       "AND typeof(%2) = 'integer' AND %2 <> 0) ORDER BY rowid LIMIT %4")
            .arg(columnOrNull(file, table, QStringLiteral("E")), columnOrNull(file, table, QStringLiteral("S")),
                 noRelation)
            .arg(faultsPerQuery));
    const QString why = QStringLiteral("不能读作虚工作");
    while (rows.next()) {
        const qint64 row = rows.value(0).toLongLong();
        if (rows.value(1).toInt() == 0)
            fault(table, row, QStringLiteral("E"), rows.value(1).toString(), why);
        else if (rows.value(2).toInt() == 0)
            fault(table, row, QStringLiteral("S"), rows.value(2).toString(), why);
        else if (rows.value(3).toBool())
            fault(table, row, QStringLiteral("Rel"), QString(), why);
    }
}

// A works table is read once, natively, each number taken as the reader
// takes it (a text as the number it reads as).
void PlanFileCheck::checkWorkRows(Database &file)
{
    const QString table = QStringLiteral("工作表");
    const WorkColumn &id = workColumnOf(u"ID");
    std::vector<const WorkColumn *> columns;
    int idAt = -1;
    QString sql = QStringLiteral("SELECT rowid");
    for (const WorkColumn &column : workColumns()) {
        const QString name = QString::fromUtf16(column.name);
        const bool checked = isNumber(column) || name == QStringLiteral("WBS") || name == QStringLiteral("Join")
            || name == QStringLiteral("Join1");
        if (column.form == WorkColumn::Derived || !checked || !file.hasField(table, name))
            continue;
        if (&column == &id)
            idAt = int(columns.size());
        columns.push_back(&column);
        sql += QStringLiteral(", ") + tabledef::quoted(name);
    }
    RowReader rows(file, sql + QStringLiteral(" FROM 工作表") + WorkRows::loadable());
    std::vector<SqlValue> values(columns.size());
    checkWorksOf(columns);
    while (rows.next()) {
        for (size_t i = 0; i < columns.size(); ++i)
            values[i] = rows.value(int(i) + 1);
        checkWork(rows.integer(0), idAt < 0 ? 0 : rows.integer(idAt + 1), values);
    }
}

void PlanFileCheck::checkWorksOf(std::span<const WorkColumn *const> columns)
{
    static const WorkColumn *const code = &workColumnOf(u"WBS");
    static const WorkColumn *const lists[] = {&workColumnOf(u"Join"), &workColumnOf(u"Join1")};
    const auto &ranges = workColumnRanges();
    m_codeAt.reset();
    m_listsAt = {};
    m_numbers.clear();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] == code)
            m_codeAt = i;
        for (size_t list = 0; list < m_listsAt.size(); ++list) {
            if (columns[i] == lists[list])
                m_listsAt[list] = i;
        }
        const auto &[low, high] = ranges[size_t(columns[i] - workColumns().data())];
        if (low <= high)
            m_numbers.push_back({i, columns[i], low, high});
    }
}

// A read takes the rows WorkRows::loadable() chooses.
void PlanFileCheck::checkWritten(int64_t row, int64_t id, std::span<const SqlValue> values)
{
    const QString code = m_codeAt ? values[*m_codeAt].toString() : QString();
    if (!code.isEmpty() && !code.startsWith(QStringLiteral("cut"))) {
        checkWork(row, id, values);
        return;
    }
    if (qsizetype(m_noWorks.size()) < faultsNamed)
        m_noWorks.emplace_back(row, code);
}

void PlanFileCheck::followWith(PlanFileCheck &&later)
{
    const auto moveAll = [](auto &into, auto &from) {
        into.insert(into.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    };
    m_faults << later.m_faults;
    moveAll(m_ids, later.m_ids);
    moveAll(m_codes, later.m_codes);
    m_unreadTexts << later.m_unreadTexts;
    moveAll(m_noWorks, later.m_noWorks);
    if (qsizetype(m_noWorks.size()) > faultsNamed)
        m_noWorks.resize(size_t(faultsNamed));
}

void PlanFileCheck::checkWork(int64_t row, int64_t id, std::span<const SqlValue> values)
{
    static const QString listNames[] = {QStringLiteral("Join"), QStringLiteral("Join1")};
    m_ids.emplace_back(id, row);
    if (m_codeAt)
        m_codes.emplace_back(values[*m_codeAt].toString(), row);
    for (size_t list = 0; list < m_listsAt.size(); ++list) {
        if (m_listsAt[list])
            checkRelations(row, listNames[list], values[*m_listsAt[list]].toString());
    }
    static const WorkColumn *const idColumn = &workColumnOf(u"ID");
    for (const NumberValue &number : m_numbers) {
        const SqlValue &value = values[number.at];
        // A written NaN is stored, and read, as Null.
        if (value.isNull() || (value.kind() == SqlValue::Kind::Real && std::isnan(value.real()))) {
            // A work without an id would take 0, which names no work.
            if (number.column == idColumn)
                notANumber(QStringLiteral("工作表"), row, QStringLiteral("ID"), QStringLiteral("Null"));
            continue;
        }
        if (value.kind() == SqlValue::Kind::Text && !readsAsNumber(value.text(), isWhole(*number.column))) {
            notANumber(QStringLiteral("工作表"), row, QString::fromUtf16(number.column->name), value.text());
            continue;
        }
        const double read = value.toDouble();
        if (!(read >= number.low && read <= number.high))
            outOfRange(row, *number.column, value);
    }
}

void PlanFileCheck::outOfRange(qint64 row, const WorkColumn &column, const SqlValue &value)
{
    fault(QStringLiteral("工作表"), row, QString::fromUtf16(column.name), value.toString(), QStringLiteral("超出范围"));
}

void PlanFileCheck::notANumber(const QString &table, qint64 row, const QString &column, const QString &value)
{
    fault(table, row, column, value, QStringLiteral("不能读作数字"));
}

void PlanFileCheck::checkIds(std::vector<std::pair<int64_t, int64_t>> &ids)
{
    std::sort(ids.begin(), ids.end());
    for (auto first = ids.begin(); first != ids.end();) {
        const auto last = std::find_if(first, ids.end(), [&](const auto &id) { return id.first != first->first; });
        if (last - first > 1) {
            fault(QStringLiteral("工作表"), first->second, QStringLiteral("ID"), QString::number(first->first),
                  QStringLiteral("出现 %1 次").arg(last - first));
        }
        first = last;
    }
}

// Codes are many: each is looked at once, in outline order (as a save
// writes them) without a table, in any other order by hash.
void PlanFileCheck::checkCodes(const std::vector<std::pair<QString, int64_t>> &codes)
{
    const QString table = QStringLiteral("工作表");
    const std::vector<CodeFound> found = inOutlineOrder(codes) ? foundInOrder(codes) : foundByHash(codes);
    for (size_t i = 0; i < codes.size(); ++i) {
        const auto &[code, row] = codes[i];
        if (found[i].copies > 1)
            fault(table, row, QStringLiteral("WBS"), code, QStringLiteral("出现 %1 次").arg(found[i].copies));
        if (WorkCodes::levelOf(code) == 1)
            continue;
        if (!WorkCodes::hasParent(code))
            fault(table, row, QStringLiteral("WBS"), code, QStringLiteral("不能放在任何工作之下"));
        else if (!found[i].parent)
            fault(table, row, QStringLiteral("WBS"), code,
                  QStringLiteral("找不到上级工作 ") + WorkCodes::parentOf(code).toString());
    }
}

// An entry whose id is no work id names no work, which the calculation
// passes over; one naming a work must give a lag a single holds.
void PlanFileCheck::checkRelations(qint64 row, const QString &column, const QString &list)
{
    const qsizetype end = list.lastIndexOf(u';');
    if (end < 0)
        return;
    for (const QStringView entry : QStringView(list).first(end).tokenize(u';')) {
        if (!RelationEntry::workId(RelationEntry::leadingNumber(entry)))
            continue;
        bool inRange = true;
        try {
            inRange = double(std::fabs(RelationEntry::parse(entry).lag)) <= dayCounts().second;
        } catch (const VbError &) {
            inRange = false;
        }
        if (!inRange)
            fault(QStringLiteral("工作表"), row, column, list, entry.toString() + QStringLiteral(" 的搭接时间超出范围"));
    }
}

void PlanFileCheck::invalidText(const QString &table, qint64 row, const QString &column, const QString &shown)
{
    fault(table, row, column, shown, invalidUtf8());
}

// A text that is no well-formed UTF-8 would read mended or not at all, in
// any table a read takes or keeps (a virtual table's rows lie in its own
// tables, which are looked at).
void PlanFileCheck::checkTexts(Database &file, size_t worksRead)
{
    Recordset tables = file.openRecordset(
        QStringLiteral("SELECT name, wr FROM pragma_table_list WHERE schema = 'main' AND type IN ('table', 'shadow') "
                       "AND (substr(name, 1, 7) <> 'sqlite_' OR name = 'sqlite_sequence') ORDER BY name"));
    while (tables.next())
        checkTextsOf(file, tables.value(0).toString(), tables.value(1).toInt() != 0, worksRead);
}

// The works rows a read loads were looked at in their work's columns as
// they were read: only their other columns are, here, and rows that load
// as no work whole; those other columns too where the read looked at
// them. A table without rowids names its rows by their place.
void PlanFileCheck::checkTextsOf(Database &file, const QString &table, bool withoutRowids, size_t worksRead)
{
    const bool works = table.compare(QStringLiteral("工作表"), Qt::CaseInsensitive) == 0;
    int found = 0;
    if (works && m_unreadLookedAt) {
        found = int(m_unreadTexts.size());
        m_faults << m_unreadTexts;
        m_unreadTexts.clear();
        // Counting the rows reads the index of ids, not the works' rows.
        Recordset count = file.openRecordset(QStringLiteral("SELECT count(*) FROM 工作表"));
        if (count.next() && count.value(0).toULongLong() == worksRead)
            return;
    }
    // The loaded rows' other columns, where the read did not look at them.
    const bool unreadLeft = works && !m_unreadLookedAt;
    QStringList names;
    std::vector<bool> readAsWork;
    QStringList unread;
    for (const FieldDef &field : file.fields(table)) {
        // Only the works table's columns are looked up among the members.
        const bool member = works && std::any_of(workColumns().begin(), workColumns().end(), [&](const WorkColumn &column) {
            return column.form != WorkColumn::Derived && field.name.compare(QStringView(column.name), Qt::CaseInsensitive) == 0;
        });
        names << field.name;
        readAsWork.push_back(member);
        if (!readAsWork.back() && unreadLeft)
            unread << tabledef::quoted(field.name) + QStringLiteral(" >= ''");
    }
    if (names.isEmpty())
        return;
    QString sql = QStringLiteral("SELECT ") + (withoutRowids ? QStringLiteral("NULL") : QStringLiteral("rowid"));
    QString where;
    if (works) {
        const QString other = u'(' + WorkRows::unloadable().mid(QStringLiteral(" WHERE ").size()) + u')';
        sql += QStringLiteral(", ") + other;
        where = QStringLiteral(" WHERE ") + other + (unread.isEmpty() ? QString() : QStringLiteral(" OR ") + unread.join(QStringLiteral(" OR ")));
    } else {
        sql += QStringLiteral(", 1");
    }
    for (const QString &name : names)
        sql += QStringLiteral(", ") + tabledef::quoted(name);
    RowReader rows(file, sql + QStringLiteral(" FROM ") + tabledef::quoted(table) + where);
    qint64 place = 0;
    while (rows.next() && found < faultsPerQuery) {
        ++place;
        const bool whole = rows.integer(1) != 0;
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (readAsWork[size_t(i)] && !whole)
                continue;
            RowReader::Held held = RowReader::Held::AsRead;
            const SqlValue value = rows.value(int(i) + 2, held);
            if (held == RowReader::Held::InvalidText) {
                invalidText(table, withoutRowids ? place : rows.integer(0), names[i], value.text());
                ++found;
            }
        }
    }
}

void PlanFileCheck::invalidUnreadText(qint64 row, const QString &column, const QString &shown)
{
    if (m_unreadTexts.size() < faultsPerQuery)
        m_unreadTexts << faultText(QStringLiteral("工作表"), row, column, shown, invalidUtf8());
}

void PlanFileCheck::fault(const QString &table, qint64 row, const QString &column, const QString &value,
                          const QString &why)
{
    m_faults << faultText(table, row, column, value, why);
}

} // namespace varo
