// Relations across works: addLink and its loop check, families, cutting relations,
// effective predecessor and successor lists.
#include "planbuilder.h"
#include "scriptedprompt.h"
#include "base/vbnumbers.h"

#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace varo {

namespace {

using Pairs = std::vector<std::pair<int32_t, int32_t>>;

// One question to the loop check: may a relation from predecessor s to successor e be added to a
// plan that already has these works and links?
struct LoopCase
{
    const char *name;
    Pairs works; // {id, parent id}
    Pairs links; // finish-start relations {from, to}
    int32_t s;
    int32_t e;
    bool allowed;
};

// All works are added before the first link, so a link may name works in any order.
PlanBuilder planOf(const Pairs &works, const Pairs &links)
{
    PlanBuilder plan;
    for (auto [id, parent] : works)
        plan.work(id, parent);
    for (auto [from, to] : links)
        plan.link(from, to);
    return plan;
}

// lineJC takes the successor first and the predecessor second, the reverse of this helper's
// arguments. Swapping them would ask about the opposite relation.
bool allowed(const PlanBuilder &plan, int32_t s, int32_t e)
{
    return plan.all.lineJC(QString::number(e), QString::number(s));
}

TEST(LineJC, RefusesRelationsThatCloseALoop)
{
    // The walk starts at e, follows successors, and refuses once it meets s or an ancestor or
    // descendant of s. For 3 to 2 with 2 under 1 and a link 1 to 3, the family of 2 includes 1,
    // whose successor is 3, so the relation is refused. Siblings are not family: with 2 and 3
    // under 1 and a link 2 to 4, the relation 4 to 3 is allowed.
    const LoopCase cases[] = {
        {"to itself", {{1, 0}}, {}, 1, 1, false},
        {"to its summary", {{1, 0}, {2, 1}}, {}, 2, 1, false},
        {"to its sub-work", {{1, 0}, {2, 1}}, {}, 1, 2, false},
        {"closing a chain", {{1, 0}, {2, 0}, {3, 0}}, {{1, 2}, {2, 3}}, 3, 1, false},
        {"along a chain", {{1, 0}, {2, 0}, {3, 0}}, {{1, 2}, {2, 3}}, 1, 3, true},
        {"into a sub-work whose summary leads back", {{1, 0}, {2, 1}, {3, 0}}, {{1, 3}}, 3, 2, false},
        {"to a summary whose sub-work leads back", {{1, 0}, {2, 1}, {3, 0}}, {{2, 3}}, 3, 1, false},
        {"a reached work's summary leads back", {{1, 0}, {2, 0}, {3, 0}, {4, 3}}, {{2, 4}, {3, 1}}, 1, 2, false},
        {"a reached work's sub-work leads back", {{1, 0}, {2, 0}, {3, 0}, {4, 3}}, {{2, 3}, {4, 1}}, 1, 2, false},
        {"reaching a sub-work of the predecessor", {{1, 0}, {2, 1}, {3, 0}}, {{3, 2}}, 1, 3, false},
        {"between parallel chains", {{1, 0}, {2, 0}, {3, 0}, {4, 0}}, {{1, 2}, {3, 4}}, 2, 3, true},
        {"between siblings of one summary", {{1, 0}, {2, 1}, {3, 1}}, {{2, 3}}, 2, 3, true},
        {"back between siblings", {{1, 0}, {2, 1}, {3, 1}}, {{2, 3}}, 3, 2, false},
        {"past an existing loop", {{1, 0}, {2, 0}, {3, 0}, {4, 0}}, {{1, 2}, {2, 3}, {3, 2}}, 4, 1, true},
        {"through an existing loop", {{1, 0}, {2, 0}, {3, 0}}, {{1, 2}, {2, 1}, {2, 3}}, 3, 1, false},
        // A reached work pushes its summaries' spans on to their successors,
        // and a reached summary binds its sub-works: the walk goes on there.
        {"on from a reached work's summary", {{1, 0}, {2, 1}, {3, 0}, {4, 0}, {5, 4}}, {{1, 3}, {3, 5}}, 4, 2, false},
        {"on from two summaries up", {{1, 0}, {2, 1}, {3, 2}, {4, 0}, {5, 0}}, {{1, 4}, {4, 5}}, 5, 3, false},
        {"on from a reached summary's sub-work", {{1, 0}, {2, 1}, {3, 0}, {4, 0}}, {{2, 3}, {3, 4}}, 4, 1, false},
        {"a sub-work on past its summary", {{1, 0}, {2, 1}, {3, 0}, {4, 0}, {5, 4}}, {{1, 3}, {3, 5}}, 2, 5, true},
        {"a sibling of a reached work stays free", {{1, 0}, {2, 1}, {3, 1}, {4, 0}}, {{2, 4}}, 4, 3, true},
    };
    for (const LoopCase &c : cases)
        EXPECT_EQ(allowed(planOf(c.works, c.links), c.s, c.e), c.allowed) << c.name;
}

// Type and lag do not matter to the walk, which needs just the number in front: from 1 it reads
// "2SS3;", then "3FF-1.5;", and so arrives at the predecessor 3.
TEST(LineJC, TypedAndLaggedRelationsLeadOnToo)
{
    PlanBuilder plan = planOf({{1, 0}, {2, 0}, {3, 0}}, {});
    plan.link(1, 2, u"SS"_qs, 3);
    plan.link(2, 3, u"FF"_qs, -1.5f);
    EXPECT_FALSE(allowed(plan, 3, 1));
}

// The lists have empty entries or lack the closing semicolon, and work 2 names itself and 1 as
// successors. The walk must still come to an end, and as no entry names 3, the answer is that the
// relation is allowed.
TEST(LineJC, EndsOnListsThatBreakTheFormat)
{
    const char16_t *lists[] = {u"2", u"2;;2FS;2", u"2;;;", u";2"};
    for (const char16_t *list : lists) {
        PlanBuilder plan = planOf({{1, 0}, {2, 0}, {3, 0}}, {});
        plan.at(1)->join1 = QString::fromUtf16(list);
        plan.at(2)->join1 = u"2;1;"_qs; // a loop through itself
        EXPECT_TRUE(allowed(plan, 3, 1)) << QString::fromUtf16(list).toStdString();
    }
}

TEST(LineJC, MissingWorksRaiseInvalidArgument)
{
    PlanBuilder plan = planOf({{1, 0}, {2, 1}, {3, 0}}, {});
    // Either end of the asked relation must be in the list, and so must each successor id the walk
    // comes to look up. A dangling id raises instead of being passed over.
    EXPECT_EQ(errorNumberOf([&] { plan.all.lineJC(u"1"_qs, u"99"_qs); }), VbError::InvalidArgument);
    EXPECT_EQ(errorNumberOf([&] { plan.all.lineJC(u"99"_qs, u"1"_qs); }), VbError::InvalidArgument);
    plan.at(3)->join1 = u"98;"_qs;
    EXPECT_EQ(errorNumberOf([&] { plan.all.lineJC(u"3"_qs, u"1"_qs); }), VbError::InvalidArgument);

    // Asked of a list that lacks the summary of a reached work.
    CTasks partial;
    partial.Add(plan.at(2));
    partial.Add(plan.at(3));
    EXPECT_EQ(errorNumberOf([&] { partial.lineJC(u"2"_qs, u"3"_qs); }), VbError::InvalidArgument);
}

TEST(LineJC, AWorkListedTwiceWaitsForItsLastEntry)
{
    // S 1; E 2 -> A 3, B 4; A -> C 5; B -> 99 (missing), C; C -> S.
    // C is listed by A and then by B, behind the missing id: the check
    // reaches the missing id first and fails there.
    PlanBuilder plan = planOf({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, {{2, 3}, {2, 4}, {3, 5}, {5, 1}});
    // After 3 is handled the queue reads 4, 5; after 4 it reads 5, 99, 5. The first 5 gives way to
    // the later one, so 99 is looked up before 5 can lead back to 1, and the result is an error
    // rather than a refusal.
    plan.at(4)->join1 = u"99;5;"_qs;
    EXPECT_EQ(errorNumberOf([&] { allowed(plan, 1, 2); }), VbError::InvalidArgument);
}

// The loop check as a text queue, each work handled once at its last entry,
// the successors of every member of its family queued after its own, each
// list once: the reference for the test below. Outcomes: 1 allowed, 0 refused, else the error.
int lineJCByText(const CTasks &tasks, const QString &EGX, const QString &SGX)
{
    auto item = [&](const QString &id) {
        const CTaskPtr task = tasks.Item(id);
        if (!task)
            throw VbError(VbError::InvalidArgument);
        return task;
    };
    // Val reads the leading number, so "20SS2" becomes "20", and turning it back into text gives
    // one spelling for each id, whatever type and lag follow.
    auto idOf = [](QStringView text) { return QString::number(qint64(vb::Val(text))); };
    try {
        // The semicolon in front lets a search for ";id;" match whole ids only. Without it the
        // first id in the list could not be found, and a search for "1;" alone would also hit
        // "21;".
        const QString family = u';' + tasks.taskFamily(item(SGX));
        QString queue = EGX + u';';
        QSet<QString> handled;
        QSet<QString> read; // works whose successors were queued
        while (!queue.isEmpty()) {
            const QString id = idOf(queue);
            queue = queue.mid(queue.indexOf(u';') + 1);
            // An id that occurs again further back is dropped here and handled at its last place.
            // It may stand there bare or followed by a type, which begins with S or F, so three
            // patterns are tried.
            const QString rest = u';' + queue;
            if (rest.contains(u';' + id + u';') || rest.contains(u';' + id + u'S') || rest.contains(u';' + id + u'F')
                || handled.contains(id))
                continue;
            handled.insert(id);
            // The lookup comes before the family test and before any successors are queued, so an
            // id that names no work raises at its turn in the queue.
            const CTaskPtr t = item(id);
            // The work's own list goes in whole and ahead of those of its relatives. If a relative
            // was handled earlier this list is already queued, and adding it again would change
            // which entry counts as the last.
            if (!read.contains(id))
                queue += t->join1;
            if (family.contains(u';' + id + u';'))
                return 0;
            // Every member's successors go on the queue, the work's own already there.
            for (const QString &member : tasks.taskFamily(t).split(u';', Qt::SkipEmptyParts)) {
                // Relatives share most of their family, so without this set the same lists would
                // be queued again for each member reached.
                if (read.contains(member))
                    continue;
                read.insert(member);
                const QStringList entries = item(member)->join1.split(u';');
                // The piece behind the last semicolon is left out: it is empty in a list that is
                // properly closed.
                for (qsizetype i = 0; i + 1 < entries.size(); ++i) {
                    // A successor inside the predecessor's family refuses at once, without waiting
                    // for its turn in the queue. It therefore wins over a missing id that is still
                    // queued.
                    if (family.contains(u';' + idOf(entries[i]) + u';'))
                        return 0;
                    if (member != id && !entries[i].isEmpty())
                        queue += entries[i] + u';';
                }
            }
        }
        return 1;
    } catch (const VbError &error) {
        // The added 1 keeps a raised error number, which is at least 1, apart from the outcomes 0
        // and 1.
        return error.number() + 1;
    }
}

TEST(LineJC, MatchesTheTextQueueWalkOnRandomPlans)
{
    static const char16_t *shapes[] = {u"", u"", u"SS1", u"FF-2", u"FS0.5", u"SF0"};
    // The fixed seed gives the same plans on each run, so the round number in a failure message is
    // enough to find the plan again.
    QRandomGenerator random(7041);
    for (int round = 0; round < 3000; ++round) {
        const int32_t works = random.bounded(2, 14);
        PlanBuilder plan;
        // A third of the works draw a parent from 0 to id - 1. The parent is thus an earlier work
        // or none, and the tree cannot contain a cycle.
        for (int32_t id = 1; id <= works; ++id)
            plan.work(id, random.bounded(3) == 0 ? random.bounded(id) : 0);
        // Ids up to works + 2: a few successors name no work. Loops are allowed.
        for (int32_t id = 1; id <= works; ++id) {
            for (int i = random.bounded(4); i > 0; --i) {
                plan.at(id)->join1 += QString::number(random.bounded(1, works + 3))
                                      + QString::fromUtf16(shapes[random.bounded(6)]) + u';';
            }
        }
        // Sometimes the list asked lacks a work that the tree still holds.
        CTasks asked;
        // 0 stands for leaving nothing out, which works because ids start at 1.
        const int32_t left = random.bounded(5) == 0 ? random.bounded(1, works + 1) : 0;
        for (const CTaskPtr &task : plan.all) {
            if (task->Id != left)
                asked.Add(task);
        }
        const QString s = QString::number(random.bounded(1, works + 1));
        // The upper bound is exclusive, so e can be works + 1, an id without a work, while s
        // always names one that was built, though it may be the one left out.
        const QString e = QString::number(random.bounded(1, works + 2));
        int outcome = 0;
        try {
            outcome = asked.lineJC(e, s) ? 1 : 0;
        } catch (const VbError &error) {
            // Coded as in lineJCByText, so the comparison covers the kind of error as well as the
            // answer.
            outcome = error.number() + 1;
        }
        ASSERT_EQ(outcome, lineJCByText(asked, e, s)) << "round " << round;
    }
}

// The type is passed by reference and comes back in capitals. Both works store the same relation
// from their own side, each naming the other. A second call for the same pair replaces the entry,
// and finish-start with lag 0 is stored bare, so "20SS2;" becomes "20;".
TEST(AddLink, WritesBothSidesWhenNoLoopCloses)
{
    ScriptedPrompt prompt;
    PlanBuilder plan = planOf({{10, 0}, {20, 0}}, {});
    QString type = u"ss"_qs;
    plan.all.addLink(u"10"_qs, u"20"_qs, type, 2);
    EXPECT_EQ(type, u"SS");
    EXPECT_EQ(plan.at(10)->join1, u"20SS2;");
    EXPECT_EQ(plan.at(20)->join, u"10SS2;");
    EXPECT_TRUE(prompt.shown().isEmpty());

    type = u"FS"_qs;
    plan.all.addLink(u"10"_qs, u"20"_qs, type, 0);
    EXPECT_EQ(plan.at(10)->join1, u"20;");
    EXPECT_EQ(plan.at(20)->join, u"10;");
}

// With 10 before 20 in place, 20 before 10 is refused by one message box and not by an error, so a
// caller learns of it from the unchanged lists.
TEST(AddLink, ReportsALoopAndChangesNothing)
{
    ScriptedPrompt prompt;
    PlanBuilder plan = planOf({{10, 0}, {20, 0}}, {{10, 20}});
    QString type = u"FS"_qs;
    plan.all.addLink(u"20"_qs, u"10"_qs, type, 0);
    EXPECT_EQ(plan.at(20)->join1, u"");
    EXPECT_EQ(plan.at(10)->join, u"");
    // This has to stop the test on failure, because the next lines index the first message.
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, u"网络有回路！");
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::NoIcon);
    EXPECT_EQ(prompt.shown()[0].buttons, Prompt::Ok);
    EXPECT_EQ(prompt.shown()[0].title, u"");
}

TEST(AddLink, AnInvalidTypeWritesNothingAndMissingWorksRaise)
{
    ScriptedPrompt prompt;
    PlanBuilder plan = planOf({{10, 0}, {20, 0}}, {});
    QString type = u"sx"_qs;
    plan.all.addLink(u"10"_qs, u"20"_qs, type, 0);
    // The capitals are written back even though the type is rejected; neither list is touched and
    // no message appears.
    EXPECT_EQ(type, u"SX");
    EXPECT_EQ(plan.at(10)->join1, u"");
    EXPECT_EQ(plan.at(20)->join, u"");

    type = u"FS"_qs;
    EXPECT_EQ(errorNumberOf([&] { plan.all.addLink(u"10"_qs, u"99"_qs, type, 0); }), VbError::InvalidArgument);
    EXPECT_EQ(errorNumberOf([&] { plan.all.addLink(u"99"_qs, u"10"_qs, type, 0); }), VbError::InvalidArgument);
    // The failed call with the missing successor 99 must not leave half a relation on 10.
    EXPECT_EQ(plan.at(10)->join1, u"");
    EXPECT_TRUE(prompt.shown().isEmpty());
}

// Ancestors come nearest first, then the work itself, then its descendants. Work 2 gives 1, then
// 2, then 3 with its children 4 and 5, then 6.
TEST(TaskFamily, ListsAncestorsUpwardsThenTheSubtreeDepthFirst)
{
    // 1 { 2 { 3 { 4, 5 }, 6 } }, 7
    const PlanBuilder plan = planOf({{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 3}, {6, 2}, {7, 0}}, {});
    EXPECT_EQ(plan.all.taskFamily(plan.at(4)), u"3;2;1;4;");
    EXPECT_EQ(plan.all.taskFamily(plan.at(2)), u"1;2;3;4;5;6;");
    EXPECT_EQ(plan.all.taskFamily(plan.at(7)), u"7;");
    EXPECT_EQ(errorNumberOf([&] { plan.all.taskFamily(nullptr); }), VbError::ObjectNotSet);
}

// Relations that do not involve work 2 survive: 1 keeps 3 as a successor and 3 keeps 1 as a
// predecessor. The typed relation from 4 to 2 goes like the bare ones.
TEST(RemoveLink, CutsEveryRelationWithTheGivenWorksOnBothSides)
{
    PlanBuilder plan = planOf({{1, 0}, {2, 0}, {3, 0}, {4, 0}}, {{1, 2}, {2, 3}, {1, 3}, {3, 4}});
    plan.link(4, 2, u"SS"_qs, 1);
    CTasks cut;
    cut.Add(plan.at(2));
    plan.all.RemoveLink(cut);
    EXPECT_EQ(plan.at(1)->join1, u"3;");
    EXPECT_EQ(plan.at(2)->join, u"");
    EXPECT_EQ(plan.at(2)->join1, u"");
    EXPECT_EQ(plan.at(3)->join, u"1;");
    EXPECT_EQ(plan.at(4)->join1, u"");
}

// RemoveLink as the pairwise edits define it: the reference for the test below.
void removeLinkPairwise(CTasks &all, const CTasks &cut)
{
    // Each pair takes four edits, since either work may name the other as predecessor or
    // successor. Entries whose id belongs to no work in these pairs stay where they are.
    for (const CTaskPtr &a : cut) {
        for (const CTaskPtr &b : all) {
            a->RemoveJoin1(QString::number(b->Id));
            a->RemoveJoin(QString::number(b->Id));
            b->RemoveJoin1(QString::number(a->Id));
            b->RemoveJoin(QString::number(a->Id));
        }
    }
}

// Produces broken lists on purpose: an unknown type x, doubled semicolons, and now and then a last
// entry "7" without its semicolon. Both ways of cutting must leave such text identical.
QString randomList(QRandomGenerator &random, int32_t works)
{
    static const char16_t *shapes[] = {u"", u"SS1", u"FF-2", u"FS0.5", u"x", u""};
    QString list;
    const int entries = random.bounded(5);
    for (int i = 0; i < entries; ++i) {
        list += QString::number(random.bounded(1, works + 1)) + QString::fromUtf16(shapes[random.bounded(6)]) + u';';
        if (random.bounded(10) == 0)
            list += u';';
    }
    if (random.bounded(8) == 0)
        list += u"7";
    return list;
}

TEST(RemoveLink, MatchesThePairwiseEditsOnRandomPlans)
{
    QRandomGenerator random(20240601);
    for (int round = 0; round < 200; ++round) {
        const int32_t works = random.bounded(2, 9);
        // Cutting edits the works in place and list copies share their works, so the two methods
        // need separate plans filled with equal texts.
        PlanBuilder mine;
        PlanBuilder reference;
        for (int32_t id = 1; id <= works; ++id) {
            mine.work(id);
            reference.work(id);
            const QString join = randomList(random, works);
            const QString join1 = randomList(random, works);
            mine.at(id)->join = reference.at(id)->join = join;
            mine.at(id)->join1 = reference.at(id)->join1 = join1;
        }
        CTasks mineCut;
        CTasks referenceCut;
        for (int32_t id = 1; id <= works; ++id) {
            if (random.bounded(3) == 0) {
                mineCut.Add(mine.at(id));
                referenceCut.Add(reference.at(id));
            }
        }
        // Sometimes the cut works are outside the list asked.
        if (random.bounded(4) == 0) {
            // This work has the id of one in the plan but is another object. Its own key "o" lets
            // it join the cut list even when the plan's work 2 is already there under "2".
            auto outsider = std::make_shared<CTask>();
            outsider->Id = 2;
            outsider->join1 = u"1;2;3;1SS2;"_qs;
            auto twin = std::make_shared<CTask>();
            twin->Id = 2;
            twin->join1 = outsider->join1;
            QString mineKey = u"o"_qs;
            QString referenceKey = u"o"_qs;
            mineCut.Add(outsider, mineKey);
            referenceCut.Add(twin, referenceKey);
        }
        mine.all.RemoveLink(mineCut);
        removeLinkPairwise(reference.all, referenceCut);
        for (int32_t id = 1; id <= works; ++id) {
            ASSERT_EQ(mine.at(id)->join, reference.at(id)->join) << "round " << round << " work " << id;
            ASSERT_EQ(mine.at(id)->join1, reference.at(id)->join1) << "round " << round << " work " << id;
        }
        // The outsider is not part of the plan, so the loop above does not see its lists;
        // comparing the cut works by position covers them.
        for (int32_t position = 1; position <= mineCut.Count(); ++position) {
            ASSERT_EQ(mineCut.Item(position)->join, referenceCut.Item(position)->join) << "round " << round;
            ASSERT_EQ(mineCut.Item(position)->join1, referenceCut.Item(position)->join1) << "round " << round;
        }
    }
}

TEST(DeOuterJoin, CutsOutsideRelationsOnOneOrBothSides)
{
    // The plan is built anew for each value because the cut changes it. Value 1 clears outside
    // entries from the works of the set alone, so 9 and 8 still name them; value 2 clears those
    // entries on the other side as well.
    for (uint8_t dType : {uint8_t(1), uint8_t(2)}) {
        // A 1 and B 2 are cut loose from X 9 and Y 8; A keeps B.
        PlanBuilder plan = planOf({{1, 0}, {2, 0}, {9, 0}, {8, 0}}, {{2, 1}, {9, 1}, {1, 8}});
        plan.link(9, 2, u"SS"_qs, 2);
        CTasks set;
        set.Add(plan.at(1));
        set.Add(plan.at(2));
        plan.all.DeOuterJoin(set, dType);
        EXPECT_EQ(plan.at(1)->join, u"2;");
        EXPECT_EQ(plan.at(1)->join1, u"");
        EXPECT_EQ(plan.at(2)->join, u"");
        EXPECT_EQ(plan.at(2)->join1, u"1;");
        EXPECT_EQ(plan.at(9)->join1, dType == 2 ? u"" : u"1;2SS2;");
        EXPECT_EQ(plan.at(8)->join, dType == 2 ? u"" : u"1;");
    }
}

TEST(DeOuterJoin, AMissingOutsideWorkRaisesOnlyWhenBothSidesAreCut)
{
    PlanBuilder plan = planOf({{1, 0}, {2, 0}, {9, 0}}, {{9, 1}});
    plan.at(1)->join = u"9;77;2;"_qs;
    plan.at(1)->join1 = u"2;"_qs;
    CTasks set;
    set.Add(plan.at(1));
    // Entries are cut one after another: 9 is removed on both sides, 77 is removed and then not
    // found. The error stops the work there, so 2 stays in both lists although it too is outside
    // the set.
    EXPECT_EQ(errorNumberOf([&] { plan.all.DeOuterJoin(set, 2); }), VbError::InvalidArgument);
    EXPECT_EQ(plan.at(1)->join, u"2;");
    EXPECT_EQ(plan.at(1)->join1, u"2;");
    EXPECT_EQ(plan.at(9)->join1, u"");

    plan.at(1)->join = u"77;"_qs;
    // Cutting one side needs no lookup of the other work, so the unknown 77 simply disappears.
    plan.all.DeOuterJoin(set, 1);
    EXPECT_EQ(plan.at(1)->join, u"");
    EXPECT_EQ(plan.at(1)->join1, u"");
}

TEST(RelationReaders, EntriesBeyond32BitsNameNoWork)
{
    // 1 { 2, 3 }, 9: 2 runs on to its sibling 3, beside entries whose numbers are no work id.
    PlanBuilder plan = planOf({{1, 0}, {2, 1}, {3, 1}, {9, 0}}, {{2, 3}});
    plan.at(2)->join1 = u"99999999999SS2;3;-1e40FS1e40;"_qs;
    // 4294967298 is 2 to the power 32, plus 2. Cut down to 32 bits it would become 2 and be taken
    // for the sibling, so the readers must compare the full number.
    plan.at(3)->join = u"2;4294967298;"_qs;
    EXPECT_EQ(plan.all.getJoin1(plan.at(2)), u"99999999999;3;-1e+40;");
    EXPECT_EQ(plan.all.getJoin(plan.at(3)), u"2;4294967298;");
    EXPECT_TRUE(plan.all.ckInSeg(plan.at(2)));
    // The loop check looks them up and misses, as for a deleted work.
    EXPECT_EQ(errorNumberOf([&] { plan.all.lineJC(u"2"_qs, u"9"_qs); }), VbError::InvalidArgument);

    CTasks sibling;
    sibling.Add(plan.at(3));
    CTasks pair;
    pair.Add(plan.at(2));
    // The list asked holds work 2 and the cut list work 3. Just the entries for these two vanish;
    // the oversized numbers keep their original text, type and lag included.
    pair.RemoveLink(sibling);
    EXPECT_EQ(plan.at(2)->join1, u"99999999999SS2;-1e40FS1e40;");
    EXPECT_EQ(plan.at(3)->join, u"4294967298;");

    plan.all.DeOuterJoin(pair, 1);
    EXPECT_EQ(plan.at(2)->join1, u"");
    plan.at(3)->join = u"4294967298;"_qs;
    // Cutting both sides looks the number up and fails, but the entry is already gone from work 3
    // by then.
    EXPECT_EQ(errorNumberOf([&] { plan.all.DeOuterJoin(sibling, 2); }), VbError::InvalidArgument);
    EXPECT_EQ(plan.at(3)->join, u"");
}

// A lag of 1e40 is far above the roughly 3.4e38 that a float can hold, so reading the relation
// raises instead of carrying an infinite lag.
TEST(RelationReaders, ASiblingRelationWithALagBeyondASingleIsRefused)
{
    PlanBuilder plan = planOf({{1, 0}, {2, 1}, {3, 1}}, {});
    plan.at(2)->join1 = u"3FS1e40;"_qs;
    EXPECT_EQ(errorNumberOf([&] { plan.all.ckInSeg(plan.at(2)); }), VbError::Overflow);
}

// The list is put on work 2, as its successors or as its predecessors depending on the flag.
struct InSegCase
{
    const char *name;
    const char16_t *list;
    bool successors;
    bool expected;
};

// Finish-start and finish-finish count, while start-start and start-finish do not. The other work
// must have the same parent, so 5, a child of the sibling 4, does not qualify. An unknown id is
// passed over and the search goes on.
TEST(CkInSeg, LooksForASiblingTiedToThePredecessorsFinish)
{
    // 1 { 2, 3, 4 { 5 } }, 6, 7
    const InSegCase cases[] = {
        {"sibling finish-start", u"3;", true, true},
        {"sibling finish-finish", u"3FF1;", true, true},
        {"sibling start-start", u"3SS0;", true, false},
        {"sibling start-finish", u"3SF2;", true, false},
        {"a work below a sibling", u"5;", true, false},
        {"a top-level work", u"6;", true, false},
        {"a missing work, then a sibling", u"99;4FS1;", true, true},
        {"predecessor side", u"3;", false, true},
        {"predecessor side, start-start", u"3SS1;", false, false},
    };
    for (const InSegCase &c : cases) {
        PlanBuilder plan = planOf({{1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 4}, {6, 0}, {7, 0}}, {});
        const QString list = QString::fromUtf16(c.list);
        (c.successors ? plan.at(2)->join1 : plan.at(2)->join) = list;
        EXPECT_EQ(plan.all.ckInSeg(plan.at(2), c.successors), c.expected) << c.name;
    }
    // Works at the top level have no parent but still count as siblings of one another.
    PlanBuilder top = planOf({{6, 0}, {7, 0}}, {{6, 7}});
    EXPECT_TRUE(top.all.ckInSeg(top.at(6)));
    EXPECT_TRUE(top.all.ckInSeg(top.at(7), false));
}

// 10 -> S 20 { 21, 22 after 21 } -> 30; 20 { 23 { 24 } } with 23 after 22 start-start.
PlanBuilder summaryPlan()
{
    PlanBuilder plan = planOf({{10, 0}, {20, 0}, {21, 20}, {22, 20}, {23, 20}, {24, 23}, {30, 0}},
                              {{10, 20}, {21, 22}, {20, 30}});
    plan.link(22, 23, u"SS"_qs, 0);
    return plan;
}

// Successor 20 is replaced by the leaves that can start it: 21, and 24 by way of 23, whose
// start-start relation does not hide it. 22 follows 21 and drops out. The unknown 99 cannot be
// resolved and keeps its number.
TEST(GetJoin1, ResolvesSummariesIntoTheirStartLeaves)
{
    const PlanBuilder plan = summaryPlan();
    EXPECT_EQ(plan.all.getJoin1(plan.at(10)), u"21;24;");
    plan.at(10)->join1 = u"20;99SS1;"_qs;
    EXPECT_EQ(plan.all.getJoin1(plan.at(10)), u"21;24;99;");
}

TEST(GetJoin1, ASubWorkEndingItsSummaryInheritsTheSummarysSuccessors)
{
    const PlanBuilder plan = summaryPlan();
    // No sibling waits for the finish of 22, so it ends its summary. With true the summary's id 20
    // stands for that, with false the summary's successor 30 does; 24 is the start leaf of 23. 21
    // has 22 behind it and inherits nothing.
    EXPECT_EQ(plan.all.getJoin1(plan.at(22), true), u"20;24;");
    EXPECT_EQ(plan.all.getJoin1(plan.at(22), false), u"30;24;");
    EXPECT_EQ(plan.all.getJoin1(plan.at(21), true), u"22;");
    // Two levels down: 24 inherits from 23, which inherits from 20.
    EXPECT_EQ(plan.all.getJoin1(plan.at(24), true), u"23;");
    EXPECT_EQ(plan.all.getJoin1(plan.at(24), false), u"30;");
}

TEST(GetJoin1, LooksSuccessorsUpInTheGivenList)
{
    const PlanBuilder plan = summaryPlan();
    CTasks only;
    only.Add(plan.at(30));
    // The given list lacks 20, so the entry cannot be opened into leaves and stays as written.
    EXPECT_EQ(plan.all.getJoin1(plan.at(10), false, &only), u"20;");
}

TEST(GetJoin, ResolvesSummariesIntoTheirEndLeavesAndInheritsOnlyTheSummarysId)
{
    const PlanBuilder plan = summaryPlan();
    // 20 is replaced by its end leaves. 21 is hidden by 22, while 22 remains because its relation
    // to 23 is start-start, and 23 gives way to its child 24.
    EXPECT_EQ(plan.all.getJoin(plan.at(30)), u"22;24;");
    // The first sub-work receives the id of its summary, not the predecessor 10 that stands before
    // that summary.
    EXPECT_EQ(plan.all.getJoin(plan.at(21)), u"20;");
    EXPECT_EQ(plan.all.getJoin(plan.at(22)), u"21;");
    // Its only predecessor inside is start-start: the summary comes first, then the sibling's end leaves.
    EXPECT_EQ(plan.all.getJoin(plan.at(23)), u"20;22;");
    EXPECT_EQ(plan.all.getJoin(plan.at(10)), u"");
}

// A level of 2 claims a summary above, yet the work has no parent to ask, so both directions
// raise. At level 1 no parent is needed and the list is simply empty.
TEST(GetJoin, ASubWorkWithoutItsParentRaisesObjectNotSet)
{
    auto orphan = std::make_shared<CTask>();
    orphan->Id = 5;
    orphan->BLevel = 2;
    CTasks list;
    list.Add(orphan);
    EXPECT_EQ(errorNumberOf([&] { list.getJoin(orphan); }), VbError::ObjectNotSet);
    EXPECT_EQ(errorNumberOf([&] { list.getJoin1(orphan); }), VbError::ObjectNotSet);
    orphan->BLevel = 1;
    EXPECT_EQ(list.getJoin1(orphan), u"");
}

} // namespace

} // namespace varo
