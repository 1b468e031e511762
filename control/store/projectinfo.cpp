/*
 * One list ties each column of 工程信息表 to a member of the project or of its rates, and saving,
 * reading, copying and preserving the record all walk it. A column added to the list thus takes
 * part in all four. The kind of member decides the conversion, chosen by visiting a variant of
 * member pointers. Version is not in the list, so callers have to handle it themselves.
 */
#include "store/projectinfo.h"

#include "base/overloaded.h"
#include "model/cproject.h"
#include "model/rate.h"
#include "db/database.h"
#include "db/tabledef.h"
#include "document/plandocument.h"

#include <QVariant>
#include <variant>
#include <vector>

namespace varo {

namespace {

// A column with the member it is stored in. The last alternative of the variant points into the
// rate object, which a project may lack, so each visitor has to deal with an empty FareRate.
struct ProjectColumn
{
    using Member = std::variant<QString CProject::*, double CProject::*, float CProject::*, bool CProject::*,
                                uint8_t CProject::*, float rate::*>;
    const char16_t *name;
    Member member;
    //! Texts are cut to this many characters when written; 0 keeps them whole.
    int limit = 0;
};

// In the order they are written; the rates only when the project has them.
const ProjectColumn columns[] = {
    {u"pjName", &CProject::Name, 50},
    {u"pjcode", &CProject::pjCode, 25},
    {u"datapath", &CProject::dataPath},
    {u"startdate", &CProject::StartDate},
    {u"enddate", &CProject::endDate},
    {u"pjtime", &CProject::pjtime},
    {u"httime", &CProject::htTime},
    {u"factS", &CProject::factS},
    {u"factE", &CProject::factE},
    {u"facttime", &CProject::factTime},
    {u"shortTime", &CProject::shortTime},
    {u"keychange", &CProject::keyChange},
    {u"RsChange", &CProject::RsChange},
    {u"Dwltchange", &CProject::DwltChange},
    {u"InDirectRate", &CProject::IndirectRate},
    {u"bounty", &CProject::Bounty},
    {u"punish", &CProject::Punish},
    {u"AdjustFlag", &CProject::adjustFlag},
    {u"AdjustTime", &CProject::adjustTime},
    {u"dePath", &CProject::dePath},
    {u"SR", &rate::SR},
    {u"wkRate", &rate::wkRate},
    {u"clRate", &rate::clRate},
    {u"jxRate", &rate::jxRate},
    {u"deviceRate", &rate::deviceRate},
    {u"otherRate", &rate::otherRate},
    {u"planIndirectR", &rate::planIndirectR},
};

//! The value the column stores; invalid for a rate of a project without rates.
QVariant valueOf(const CProject &project, const ProjectColumn &column)
{
    // Texts are cut here and not in the project: a name of 60 characters is stored as its first 50
    // while the member keeps all 60. Booleans are stored as -1 and 0, and assign takes every
    // nonzero number as true.
    return std::visit(Overloaded {
                          [&](QString CProject::*m) {
                              return QVariant(column.limit > 0 ? (project.*m).left(column.limit) : project.*m);
                          },
                          [&](double CProject::*m) { return QVariant(project.*m); },
                          [&](float CProject::*m) { return QVariant(double(project.*m)); },
                          [&](bool CProject::*m) { return QVariant(project.*m ? -1 : 0); },
                          [&](uint8_t CProject::*m) { return QVariant(int(project.*m)); },
                          [&](float rate::*m) {
                              // The invalid value tells SaveProjectInfo to leave the column out,
                              // so rates already in the record are not overwritten by a project
                              // that has none.
                              return project.FareRate ? QVariant(double(*project.FareRate.*m)) : QVariant();
                          },
                      },
                      column.member);
}

// Expects Null to have been replaced through emptyValueOf already.
void assign(CProject &project, const ProjectColumn &column, const QVariant &value)
{
    std::visit(Overloaded {
                   [&](QString CProject::*m) { project.*m = value.toString(); },
                   [&](double CProject::*m) { project.*m = value.toDouble(); },
                   [&](float CProject::*m) { project.*m = value.toFloat(); },
                   [&](bool CProject::*m) { project.*m = value.toInt() != 0; },
                   [&](uint8_t CProject::*m) { project.*m = uint8_t(value.toInt()); },
                   [&](float rate::*m) {
                       // The first rate assigned creates the object, even for an empty value, so a
                       // project filled by ReadProjectInfo has rates whatever the record held.
                       if (!project.FareRate)
                           project.FareRate = std::make_shared<rate>();
                       *project.FareRate.*m = value.toFloat();
                   },
               },
               column.member);
}

//! What \a column reads as where the record holds Null or lacks it: a new project's value, never the plan's before.
QVariant emptyValueOf(const ProjectColumn &column)
{
    return std::holds_alternative<QString CProject::*>(column.member) ? QVariant(QString()) : QVariant(0);
}

bool holdsSame(const CProject &project, const CProject &other, const ProjectColumn &column)
{
    // Numbers are compared exactly, without a tolerance. A rate counts as different when either
    // project has no rates.
    return std::visit(Overloaded {
                          [&](float rate::*m) {
                              return project.FareRate && other.FareRate && *project.FareRate.*m == *other.FareRate.*m;
                          },
                          [&](auto m) { return project.*m == other.*m; },
                      },
                      column.member);
}

} // namespace

// Updates the first record by rowid, or inserts one when the table is empty, so repeated saves
// keep to one row.
void SaveProjectInfo(const CProject &project, Database &db)
{
    const QString table = QStringLiteral("工程信息表");
    QStringList names;
    QVariantList values;
    for (const ProjectColumn &column : columns) {
        const QString name = QString::fromUtf16(column.name);
        const QVariant value = valueOf(project, column);
        // A column an older file lacks is left out; the others are still written.
        if (value.isValid() && db.hasField(table, name)) {
            // Names and values grow together, since the placeholders below are matched to the
            // values by position.
            names << tabledef::quoted(name);
            values << value;
        }
    }
    QVariant row;
    {
        // The inner scope ends the recordset before the table is written. Without a record, row
        // stays invalid and so counts as Null.
        Recordset first = db.openRecordset(QStringLiteral("SELECT rowid FROM 工程信息表 ORDER BY rowid LIMIT 1"));
        if (first.next())
            row = first.value(0);
    }
    if (row.isNull()) {
        db.execute(QStringLiteral("INSERT INTO 工程信息表 (") + names.join(u',') + QStringLiteral(") VALUES (")
                       + QStringList(names.size(), QStringLiteral("?")).join(u',') + u')',
                   values);
    } else {
        // The separator carries the placeholders: names a and b give "a = ?, b = ? WHERE rowid =
        // ?", and the rowid is appended as the last value to match.
        db.execute(QStringLiteral("UPDATE 工程信息表 SET ") + names.join(QStringLiteral(" = ?, "))
                       + QStringLiteral(" = ? WHERE rowid = ?"),
                   values << row);
    }
}

void SaveProjectInfo(const PlanDocument &document)
{
    SaveProjectInfo(*document.Project, document.liveDatabase());
}

const QStringList &ProjectInfoColumnNames()
{
    static const QStringList names = [] {
        QStringList result;
        for (const ProjectColumn &column : columns)
            result << QString::fromUtf16(column.name);
        return result;
    }();
    return names;
}

// Overwrites every listed member, so nothing from an earlier plan survives in them: a missing or
// Null pjtime becomes 0 and a missing text becomes empty.
void ReadProjectInfo(CProject &project, const Recordset &row)
{
    for (const ProjectColumn &column : columns) {
        const int at = row.column(QString::fromUtf16(column.name));
        const QVariant value = at >= 0 ? row.value(at) : QVariant();
        assign(project, column, value.isNull() ? emptyValueOf(column) : value);
    }
}

// Copies the listed members only; others, such as Version and pathName, are left to the caller.
void TakeProjectInfo(CProject &project, const CProject &read)
{
    for (const ProjectColumn &column : columns) {
        std::visit(Overloaded {
                       [&](float rate::*m) {
                           // Rates are copied by value into the project's own object instead of
                           // sharing the one of the project read, and become 0 where that has
                           // none.
                           if (!project.FareRate)
                               project.FareRate = std::make_shared<rate>();
                           *project.FareRate.*m = read.FareRate ? *read.FareRate.*m : 0;
                       },
                       [&](auto m) { project.*m = read.*m; },
                   },
                   column.member);
    }
}

// Each value is read into a new project, as a read does, and kept where
// that gives what the project holds now: an edited member is written as a save writes it.
void KeepProjectInfoAsHeld(const CProject &project, Database &db, const QStringList &names, const QVariantList &values)
{
    // Run after a save, this undoes losses in members nobody edited. If the file held a name of 80
    // characters and the project still holds all 80, the save wrote 50 and this puts the 80 back;
    // an edited name differs and stays as saved. A Null whose member is still at its empty value
    // becomes Null again in the same way. The values must run parallel to the names.
    QStringList kept;
    QVariantList keptValues;
    for (const ProjectColumn &column : columns) {
        const QString name = QString::fromUtf16(column.name);
        for (qsizetype at = 0; at < names.size(); ++at) {
            if (names[at].compare(name, Qt::CaseInsensitive) != 0)
                continue;
            // A fresh project for each value keeps one comparison from seeing what another
            // assigned.
            CProject read;
            assign(read, column, values[at].isNull() ? emptyValueOf(column) : values[at]);
            if (holdsSame(project, read, column)) {
                kept << tabledef::quoted(name);
                keptValues << values[at];
            }
        }
    }
    // Without a column the statement would have an empty SET list.
    if (kept.isEmpty())
        return;
    // The smallest rowid is the same record SaveProjectInfo updates; in an empty table it is Null
    // and no row matches.
    db.execute(QStringLiteral("UPDATE 工程信息表 SET ") + kept.join(QStringLiteral(" = ?, "))
                   + QStringLiteral(" = ? WHERE rowid = (SELECT min(rowid) FROM 工程信息表)"),
               keptValues);
}

} // namespace varo
