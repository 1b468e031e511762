#include "interchange/xmlimport.h"

#include "interchange/xmlplanreader.h"
#include "xml/xmlelementstream.h"

#include "base/heldmessages.h"
#include "base/prompt.h"
#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "db/database.h"
#include "db/dberror.h"
#include "document/interactionstate.h"
#include "document/plandocument.h"
#include "planops/importedworks.h"
#include "planops/operationscope.h"
#include "planops/workids.h"
#include "planops/worklists.h"
#include "store/plantakeover.h"
#include "store/workcodes.h"
#include "store/workrecords.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <limits>
#include <vector>

namespace varo {

namespace {

//! New ids are 16-bit numbers.
constexpr int64_t highestNewId = 32767;

[[noreturn]] void refuse(const QString &reason)
{
    throw VbError(VbError::InvalidArgument, reason);
}

//! Tells the user the document was not imported, for \a reason; \a source names the document's file, if any.
void refused(const QString &source, const QString &reason)
{
    const QString named = source.isEmpty() ? QString() : source + QStringLiteral("：\n");
    Prompt::current().message(named + reason + QStringLiteral("没有导入。"), Prompt::Critical);
}

/*!
 * The works of the document's "tasks" section, in document order, with the
 * plan GID they carry and what was passed over; raises what refuses the
 * document (ReadXmlPlanWorks).
 */
std::vector<CTaskPtr> readWorks(XmlElementStream &in, const CProject &current, QString &planGID,
                                QStringList &skipped)
{
    XmlPlanRead read = ReadXmlPlanWorks(in, current);
    if (read.planGID)
        planGID = *read.planGID;
    skipped = read.skipped;
    std::vector<CTaskPtr> works;
    works.reserve(size_t(read.works->Count()));
    for (const CTaskPtr &work : *read.works)
        works.push_back(work);
    return works;
}

// Every work must load from its row into its place: one code each (the
// reader keeps one work of an id), and every code but a top-level one under
// the code of another.
void checkOutline(const std::vector<CTaskPtr> &works)
{
    QSet<QString> codes;
    for (const CTaskPtr &work : works) {
        if (work->WBS.isEmpty() || work->WBS.startsWith(QStringLiteral("cut")))
            refuse(QStringLiteral("XML 文档中工作 %1 的编码“%2”不能使用，").arg(work->Id).arg(work->WBS));
        if (codes.contains(work->WBS))
            refuse(QStringLiteral("XML 文档中有两个工作的编码都是 %1，").arg(work->WBS));
        codes.insert(work->WBS);
    }
    for (const CTaskPtr &work : works) {
        if (work->WBS.contains(u'.') && !codes.contains(WorkCodes::parentOf(work->WBS).toString()))
            refuse(QStringLiteral("XML 文档中工作 %1 的编码 %2 不在任何工作之下，").arg(work->Id).arg(work->WBS));
    }
}

//! The code of \a work's top-level work: its code up to the first ".".
QStringView topCodeOf(const CTask &work)
{
    const qsizetype dot = work.WBS.indexOf(u'.');
    return dot < 0 ? QStringView(work.WBS) : QStringView(work.WBS).first(dot);
}

/*!
 * Numbers the document's top-level works on from \a highest in the order
 * of their codes, and puts each one's number in place of its code's first
 * segment in the codes of its subtree.
 */
void numberTopLevel(const std::vector<CTaskPtr> &works, int64_t highest)
{
    std::vector<QString> tops;
    for (const CTaskPtr &work : works) {
        if (!work->WBS.contains(u'.'))
            tops.push_back(work->WBS);
    }
    std::sort(tops.begin(), tops.end(), [](const QString &a, const QString &b) { return WorkCodes::precedes(a, b); });
    QHash<QString, QString> numbers;
    for (const QString &top : tops)
        numbers.insert(top, vb::Format(++highest, u"000"));
    for (const CTaskPtr &work : works) {
        const QStringView top = topCodeOf(*work);
        work->WBS = numbers.value(top.toString()) + work->WBS.sliced(top.size());
    }
}

/*!
 * Writes \a works into the works table as staging rows under their ids
 * negated, and loads them back from there, each under its parent: the new
 * works in load order, with their document ids.
 */
CTasksPtr stageAndLoad(PlanDocument &state, const std::vector<CTaskPtr> &works)
{
    Database &db = state.liveDatabase();
    const QString dropStaging = QStringLiteral("DELETE FROM 工作表 WHERE ID < 0");
    db.execute(dropStaging);
    TableCursor &cursor = state.worksCursor();
    for (const CTaskPtr &work : works) {
        work->Id = -work->Id;
        AppendTaskRecord(cursor, *work);
    }
    const WorkRows rows = WorkRows::read(db, WorkRows::Levels::FromCode, WorkRows::Ids::Negated);
    db.execute(dropStaging);
    auto loaded = std::make_shared<CTasks>();
    loaded->reserve(rows.count());
    CTaskPtr previous;
    for (const int row : rows.topRows()) {
        if (CTaskPtr work = LoadTaskRecord(previous, *loaded, rows, row, nullptr))
            previous = std::move(work);
    }
    return loaded;
}

} // namespace

bool ImportXML(PlanDocument &state, InteractionState &interaction, const QString &XmlString, QString &planGID)
{
    if (XmlString.isEmpty())
        return false;
    XmlElementStream in(XmlString);
    return ImportXML(state, interaction, in, planGID, QString());
}

bool ImportXML(PlanDocument &state, InteractionState &interaction, XmlElementStream &in, QString &planGID,
               const QString &source)
{
    const CTaskPtr target = interaction.CurrentTask;
    if (target && !heldUnderId(*state.Tasks, target))
        throw VbError(VbError::InvalidArgument);
    const auto [lastTop, highestTop] = LastTopLevelWork(*state.Tasks);
    QString readGID = planGID;
    std::vector<CTaskPtr> works;
    QStringList skipped;
    try {
        works = readWorks(in, *state.Project, readGID, skipped);
        checkOutline(works);
        const int64_t lastId = int64_t(HighestIdInUse(state, interaction)) + 2 * int64_t(works.size());
        if (lastId > highestNewId)
            refuse(QStringLiteral("导入的工作要用到编号 %1，超出了 %2，").arg(lastId).arg(highestNewId));
        if (!target && !(highestTop + double(works.size()) <= std::numeric_limits<int32_t>::max()))
            refuse(QStringLiteral("计划的顶层编码已到 %1，").arg(highestTop, 0, 'f', 0));
    } catch (const VbError &error) {
        refused(source, error.description());
        return false;
    }
    if (!target)
        numberTopLevel(works, int64_t(highestTop));

    HeldMessages messages;
    OperationScope scope(state, interaction);
    if (target)
        RemoveSubworks(state, interaction, target);
    CTasksPtr loaded = stageAndLoad(state, works);
    const QStringList dropped = MergeImportedWorks(state, interaction, loaded, target);
    if (!target)
        ChainAfterTopLevel(state, lastTop, loaded->Item(1));
    state.Project->taskMaxID = std::max(state.Project->taskMaxID, HighestIdInUse(state, interaction));
    // A plan the calculation refuses (a cycle) or cannot take (times past the last date) keeps the works out:
    // the scope puts the plan and the table back. A failed write is no refusal of the plan: it is raised as
    // it is, to be told as every other import's.
    try {
        if (!OperationScope::calculateWithSaving(state))
            return false;
    } catch (const DbError &) {
        throw;
    } catch (const VbError &error) {
        messages.drop();
        refused(source, CalculationRefusal(error));
        return false;
    }
    scope.commit();
    planGID = readGID;
    // Everything passed over, in one warning.
    QStringList told;
    if (!skipped.isEmpty())
        told << QStringLiteral("XML 文档中以下内容无效，没有导入：\n") + skipped.join(u'\n');
    if (!dropped.isEmpty())
        told << QStringLiteral("以下工作的关系指向 XML 文档中没有的工作，已删去：\n") + dropped.join(u'\n');
    if (!told.isEmpty())
        Prompt::current().message(told.join(u'\n'), Prompt::Warning);
    return true;
}

} // namespace varo
