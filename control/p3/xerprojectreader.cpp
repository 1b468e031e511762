/*
 * Builds one project from the tables of a parsed XER file. The project's row is looked up first,
 * as its id selects the activities and its calendar gives the hours per day that divide durations
 * and lags. Activities are read before relations: the first pass records where each activity of
 * the project lies and which ids belong to other projects, and the second resolves both ends of a
 * relation against these. The lookups are keyed by views of the file's text, so the file must
 * outlive the reading.
 */
#include "p3/xerprojectreader.h"

#include "p3/xerfile.h"

#include "base/vberror.h"

#include <QHash>
#include <QSet>
#include <array>
#include <cmath>
#include <limits>

namespace varo {

namespace {

constexpr float defaultHoursPerDay = 8;

[[noreturn]] void refuse(const QString &reason)
{
    throw VbError(VbError::InvalidArgument, reason);
}

const XerTable &required(const XerFile &file, QStringView name)
{
    const XerTable *table = file.table(name);
    if (!table)
        refuse(QStringLiteral("XER 文件中缺少表 %1").arg(name));
    return *table;
}

//! The columns of \a fields in \a table, in their order; raises when one is missing.
template<size_t N>
std::array<qsizetype, N> columns(const XerTable &table, const std::array<QStringView, N> &fields)
{
    // Looked up before any row is read, so a missing field is refused even in a table without
    // rows.
    std::array<qsizetype, N> found {};
    for (size_t i = 0; i < N; ++i) {
        found[i] = table.column(fields[i]);
        if (found[i] < 0)
            refuse(QStringLiteral("XER 文件的表 %1 中缺少字段 %2").arg(table.name(), fields[i]));
    }
    return found;
}

/*!
 * The number in cell \a column of \a row, 0 for an empty cell; raises for
 * one that is no single or lies outside \a least to \a greatest.
 */
float number(const XerTable &table, qsizetype row, const QList<QStringView> &cells, qsizetype column,
             double least = std::numeric_limits<float>::lowest(), double greatest = std::numeric_limits<float>::max())
{
    const QStringView text = cells[column];
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double value = text.toDouble(&ok);
    // The negated test also refuses NaN, for which both comparisons are false. The default bounds
    // are those of a float, so the conversion below cannot overflow.
    if (!ok || !(value >= least && value <= greatest))
        refuse(QStringLiteral("XER 文件的表 %1 第 %2 行中 %3 的值“%4”无效")
                   .arg(table.name(), QString::number(row + 1), table.fields()[column], text));
    return float(value);
}

struct ProjectRow
{
    QString id;
    QString shortName;
    QString calendar;
};

ProjectRow projectRow(const XerFile &file, QStringView shortName, QStringView projectId)
{
    const XerTable &projects = required(file, u"PROJECT");
    const auto [id, name] = columns<2>(projects, {u"proj_id", u"proj_short_name"});
    // This field is optional: without it the calendar stays empty and hoursPerDay() falls back to
    // its default.
    const qsizetype calendar = projects.column(u"clndr_id");
    for (qsizetype row = 0; row < projects.rowCount(); ++row) {
        const QList<QStringView> cells = projects.cells(row);
        // The first match wins, so without an id two projects of one short name give the earlier
        // row. The id is compared exactly.
        if (cells[name].compare(shortName, Qt::CaseInsensitive) == 0 && (projectId.isEmpty() || cells[id] == projectId))
            return {cells[id].toString(), cells[name].toString(),
                    calendar < 0 ? QString() : cells[calendar].toString()};
    }
    if (!projectId.isEmpty())
        refuse(QStringLiteral("XER 文件中没有编号为 %1 的工程“%2”").arg(projectId, shortName));
    refuse(QStringLiteral("XER 文件中没有工程“%1”").arg(shortName));
}

//! The hours per day of calendar \a id; the default when the file does not give them.
float hoursPerDay(const XerFile &file, QStringView id)
{
    const XerTable *calendars = file.table(u"CALENDAR");
    // Tested before columns(), so that a file without calendars, or a project that names none, is
    // not refused for missing calendar fields.
    if (!calendars || id.isEmpty())
        return defaultHoursPerDay;
    const auto [key, hours] = columns<2>(*calendars, {u"clndr_id", u"day_hr_cnt"});
    for (qsizetype row = 0; row < calendars->rowCount(); ++row) {
        const QList<QStringView> cells = calendars->cells(row);
        if (cells[key] != id)
            continue;
        const float value = number(*calendars, row, cells, hours);
        // The value becomes a divisor, so 0 must not pass.
        if (!(value > 0 && value <= 24))
            refuse(QStringLiteral("XER 文件中日历 %1 每天的工时“%2”无效").arg(id, cells[hours]));
        return value;
    }
    return defaultHoursPerDay;
}

int relationType(QStringView name)
{
    static constexpr std::array<QStringView, 4> types {u"PR_SS", u"PR_FS", u"PR_FF", u"PR_SF"};
    // The result is the 1-based place in the list: PR_SS gives 1, PR_SF gives 4, and a name not
    // listed gives 0.
    for (size_t i = 0; i < types.size(); ++i) {
        if (name == types[i])
            return int(i) + 1;
    }
    return 0;
}

class Reader
{
public:
    Reader(const XerFile &file, const ProjectRow &project)
        : m_file(file), m_projectId(project.id), m_hoursPerDay(hoursPerDay(file, project.calendar))
    {
        m_project.shortName = project.shortName;
    }

    P3Project read()
    {
        // Must come first: readRelations() looks ids up in m_index and m_others, which this fills.
        readActivities();
        if (const XerTable *relations = m_file.table(u"TASKPRED"))
            readRelations(*relations);
        // Moves the project out, so a Reader can be read only once.
        return std::move(m_project);
    }

private:
    void readActivities()
    {
        const XerTable &tasks = required(m_file, u"TASK");
        const auto [id, project, code, name, duration, percent] = columns<6>(
            tasks, {u"task_id", u"proj_id", u"task_code", u"task_name", u"target_drtn_hr_cnt", u"phys_complete_pct"});
        // An upper bound: the table also counts the tasks of other projects.
        m_project.activities.reserve(size_t(tasks.rowCount()));
        for (qsizetype row = 0; row < tasks.rowCount(); ++row) {
            const QList<QStringView> cells = tasks.cells(row);
            if (cells[project] != m_projectId) {
                m_others.insert(cells[id]);
                continue;
            }
            if (m_index.contains(cells[id]))
                refuse(QStringLiteral("XER 文件中有两个作业的 task_id 都是 %1").arg(cells[id]));
            // Taken before the activity is appended, so the size is the new activity's index.
            m_index.insert(cells[id], qsizetype(m_project.activities.size()));
            P3Activity &activity = m_project.activities.emplace_back();
            activity.ActivityID = cells[code].toString();
            activity.Description = cells[name].toString();
            // No work of a plan lasts less than nothing or is done beyond the whole.
            activity.OriginalDuration = number(tasks, row, cells, duration, 0) / m_hoursPerDay;
            activity.PercentComplete = number(tasks, row, cells, percent, 0, 100);
        }
    }

    void readRelations(const XerTable &relations)
    {
        const auto [successor, predecessor, type, lag] =
            columns<4>(relations, {u"task_id", u"pred_task_id", u"pred_type", u"lag_hr_cnt"});
        const qsizetype project = relations.column(u"proj_id");
        for (qsizetype row = 0; row < relations.rowCount(); ++row) {
            const QList<QStringView> cells = relations.cells(row);
            const auto to = m_index.constFind(cells[successor]);
            const auto from = m_index.constFind(cells[predecessor]);
            if (to == m_index.cend() || from == m_index.cend()) {
                // A relation to another project's activity is P3's to leave out; one to no activity is told.
                const bool ours = to != m_index.cend() || from != m_index.cend()
                    || (project >= 0 && cells[project] == m_projectId);
                // If an activity of this project follows X, finding X in m_others leaves the row
                // out silently, while X in neither m_index nor m_others gets the row listed.
                if (ours && (!exists(cells[successor]) || !exists(cells[predecessor])))
                    m_project.unlinked.append(QStringLiteral("%1 第 %2 行：%3 → %4")
                                                  .arg(relations.name(), QString::number(row + 1),
                                                       shown(cells[predecessor]), shown(cells[successor])));
                continue;
            }
            // No lower bound is given, so a negative lag passes: -8 hours at 8 hours a day is -1
            // day. An unlisted type gets the number 0 and keeps its text.
            P3Relation relation {*from, relationType(cells[type]), number(relations, row, cells, lag) / m_hoursPerDay,
                                 cells[type].toString()};
            // One relation is stored at both ends: first a copy with the predecessor's index in
            // the successor's list, then, pointed at the successor, in the predecessor's list.
            m_project.activities[size_t(*to)].Predecessors.push_back(relation);
            relation.activity = *to;
            m_project.activities[size_t(*from)].Successors.push_back(std::move(relation));
        }
    }

    //! True when an activity of the file, of any project, has the id \a id.
    bool exists(QStringView id) const { return m_index.contains(id) || m_others.contains(id); }

    //! \a id as a message names it: the code of its activity of this project, else the id itself.
    QString shown(QStringView id) const
    {
        const auto at = m_index.constFind(id);
        return at == m_index.cend() ? id.toString() : m_project.activities[size_t(*at)].ActivityID;
    }

    const XerFile &m_file;
    QString m_projectId;
    float m_hoursPerDay;
    P3Project m_project;
    // Index in m_project.activities by task_id. Positions stay right when the vector grows; the
    // keys are views of m_file's text.
    QHash<QStringView, qsizetype> m_index;
    //! The activity ids of the file's other projects.
    QSet<QStringView> m_others;
};

} // namespace

P3Project ReadXerProject(const XerFile &file, QStringView shortName, QStringView projectId)
{
    return Reader(file, projectRow(file, shortName, projectId)).read();
}

} // namespace varo
