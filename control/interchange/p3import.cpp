#include "interchange/p3import.h"

#include "p3/p3folder.h"

#include "base/heldmessages.h"
#include "base/prompt.h"
#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "document/interactionstate.h"
#include "document/plandocument.h"
#include "planops/importedworks.h"
#include "planops/operationscope.h"
#include "planops/workids.h"
#include "store/plantakeover.h"
#include "store/workingdatabase.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace varo {

namespace {

//! The relation list's type text of each P3 relation type; type 0 has none.
constexpr std::array<QStringView, 5> typeTexts {u"", u"SS", u"FS", u"FF", u"SF"};

void tell(const ImportProgress &progress, int value, int maximum)
{
    if (progress)
        progress(value, maximum);
}

//! A relation list in the long form ("20FS0;30SS2;"), relations of no type left out.
QString relationList(const std::vector<P3Relation> &relations, const std::vector<CTaskPtr> &works)
{
    QString list;
    for (const P3Relation &relation : relations) {
        if (relation.RelationshipType <= 0 || relation.RelationshipType >= int(typeTexts.size()))
            continue;
        list += QString::number(works[size_t(relation.activity)]->Id) + typeTexts[size_t(relation.RelationshipType)] +
                vb::singleText(relation.RelationshipLag) + u';';
    }
    return list;
}

class WorkBuilder
{
public:
    WorkBuilder(const P3Project &project, bool showXH, const ImportProgress &progress)
        : m_project(project), m_showXH(showXH), m_progress(progress)
    {
    }

    /*!
     * The works of the project, not yet in the plan, with ids from \a ids
     * and codes on from \a highestTop; raises overflow (6) when either
     * leaves 32 bits.
     */
    std::vector<CTaskPtr> build(CProject &ids, double highestTop)
    {
        const std::vector<P3Activity> &activities = m_project.activities;
        const int maximum = int(activities.size()) + 1;
        if (!(highestTop + double(activities.size()) <= std::numeric_limits<int32_t>::max()))
            throw VbError(VbError::Overflow, QStringLiteral("计划的顶层编码已到 %1").arg(highestTop, 0, 'f', 0));
        std::vector<CTaskPtr> works;
        works.reserve(activities.size());
        tell(m_progress, 0, maximum);
        for (const P3Activity &activity : activities) {
            const int position = int(works.size()) + 1;
            works.push_back(makeWork(activity, ids.newMaxID(), position, int64_t(highestTop) + position));
            tell(m_progress, position, maximum);
        }
        tell(m_progress, 0, maximum);
        for (size_t i = 0; i < activities.size(); ++i) {
            works[i]->join = relationList(activities[i].Predecessors, works);
            works[i]->join1 = relationList(activities[i].Successors, works);
            noteUntyped(activities[i]);
            tell(m_progress, int(i) + 1, maximum);
        }
        return works;
    }

    //! The relations left out for want of a type, one line each.
    const QStringList &untyped() const { return m_untyped; }

private:
    CTaskPtr makeWork(const P3Activity &activity, int32_t id, int position, int64_t code) const
    {
        CTaskPtr work = CTask::create();
        work->Id = id;
        work->Name = activity.Description;
        work->PlanTime = activity.OriginalDuration;
        work->percent1 = activity.PercentComplete;
        work->BLevel = 1;
        if (work->PlanTime == 0)
            work->kind = 里程碑;
        work->WBS = vb::Format(code, u"000");
        if (m_showXH)
            work->ContractID = QString::number(position);
        return work;
    }

    void noteUntyped(const P3Activity &activity)
    {
        for (const P3Relation &relation : activity.Predecessors) {
            if (relation.RelationshipType == 0)
                m_untyped.append(QStringLiteral("%1 → %2：%3").arg(m_project.activities[size_t(relation.activity)].ActivityID,
                                                                  activity.ActivityID, relation.typeName));
        }
    }

    const P3Project &m_project;
    bool m_showXH;
    const ImportProgress &m_progress;
    QStringList m_untyped;
};

//! Files \a works into the plan after its last top-level work \a last, chained in their order.
void fileWorks(PlanDocument &state, InteractionState &interaction, const std::vector<CTaskPtr> &works,
               const CTaskPtr &last)
{
    OperationScope::touchList(state, interaction, state.Tasks);
    CTaskPtr previous;
    for (const CTaskPtr &work : works) {
        if (previous) {
            previous->setNextTask(work);
            work->setPreviousTask(previous);
        }
        previous = work;
        state.Tasks->Add(work);
        state.changes().mark(work->Id);
    }
    ChainAfterTopLevel(state, last, works.empty() ? nullptr : works.front());
}

/*!
 * Files \a works after \a last, calculated and saved, with the id ceiling
 * \a taskMaxID, all or nothing: false when the calculation refused the plan
 * (a cycle); then, or when anything raises (a plan the calculation cannot
 * take as a plan file read says it), the plan and the table are put back.
 */
bool fileCalculated(PlanDocument &state, InteractionState &interaction, const std::vector<CTaskPtr> &works,
                    const CTaskPtr &last, int32_t taskMaxID)
{
    OperationScope scope(state, interaction);
    OperationScope::touchCalculated(state);
    fileWorks(state, interaction, works, last);
    state.Project->taskMaxID = taskMaxID;
    state.Project->keyChange = true;
    if (!CalculateOrRefuse([&state] { return state.CalcKeyPath(true); }))
        return false;
    scope.commit();
    return true;
}

//! Tells that the project \a code was not imported, and why, in one sentence.
void refuse(const QString &code, const QString &why)
{
    const QString sentence = why.endsWith(u'。') ? why : why + u'。';
    Prompt::current().message(QStringLiteral("P3工程“%1”没有导入：%2").arg(code, sentence), Prompt::Critical);
}

} // namespace

bool ImportP3Project(PlanDocument &state, InteractionState &interaction, const P3ProjectFile &picked, bool ShowXH,
                     const ImportProgress &progress)
{
    const auto [lastTop, highestTop] = LastTopLevelWork(*state.Tasks);
    std::vector<CTaskPtr> works;
    QStringList untyped;
    QStringList unlinked;
    CProject ids;
    try {
        const P3Project project = OpenP3Project(picked.path, picked.code, picked.id);
        ids.taskMaxID = std::max(state.Project->taskMaxID, HighestIdInUse(state, interaction));
        WorkBuilder builder(project, ShowXH, progress);
        works = builder.build(ids, highestTop);
        untyped = builder.untyped();
        unlinked = project.unlinked;
    } catch (const VbError &error) {
        refuse(picked.code, error.description());
        return false;
    }

    {
        HeldMessages messages;
        try {
            // A plan the calculation refuses (a cycle) keeps the works out, after the calculation's message.
            if (!fileCalculated(state, interaction, works, lastTop, ids.taskMaxID))
                return false;
        } catch (const VbError &error) {
            // Of works taken back only the failure is told; a full temporary folder is named as such.
            messages.drop();
            const QString full = FullTemporaryFolder(state, error);
            refuse(picked.code, full.isEmpty() ? error.description() : full);
            return false;
        }
    }
    // Every relation left out, in one warning.
    QStringList skipped;
    if (!untyped.isEmpty())
        skipped << QStringLiteral("以下关系的类型P3没有定义，没有导入：\n") + untyped.join(u'\n');
    if (!unlinked.isEmpty())
        skipped << QStringLiteral("以下关系指向文件中没有的作业，没有导入：\n") + unlinked.join(u'\n');
    if (!skipped.isEmpty())
        Prompt::current().message(skipped.join(u'\n'), Prompt::Warning);
    return true;
}

} // namespace varo
