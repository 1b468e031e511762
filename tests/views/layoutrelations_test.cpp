/*
 * Checks how LayoutRelations decides whether a plan has changed in a way that a new layout must
 * show. Each case builds a small plan, records it with madeFrom, edits it and asks changed for the
 * verdict. What counts is which work relates to which, with type and lag, and which work is a
 * child of which summary; the order of lists and works without relations do not count.
 */
#include "views/layoutrelations.h"

#include "model/ctasks.h"

#include <functional>
#include <gtest/gtest.h>

namespace varo {

namespace {

/*!
 * Works 1 to 4 (1 before 2 and, start to start with 2 days, before 3;
 * 2 before 4) and summary 5 holding work 6; work 7 is a work of its own.
 */
struct Plan
{
    Plan()
    {
        for (int32_t id = 1; id <= 7; ++id) {
            auto work = std::make_shared<CTask>();
            work->Id = id;
            works.Add(work);
        }
        work(1).join1 = QStringLiteral("2;3SS2;");
        work(2).join1 = QStringLiteral("4;");
        adopt(5, 6);
    }

    CTask &work(int32_t id) { return *works.Item(QString::number(id)); }

    // The child stays in the plan's own list as well, and both lists share one CTask. Deleting a
    // child therefore takes two removals, one from each list.
    void adopt(int32_t parent, int32_t child)
    {
        CTask &summary = work(parent);
        // A work has no child list until it adopts its first child.
        if (!summary.childTasks)
            summary.childTasks = std::make_shared<CTasks>();
        summary.childTasks->Add(works.Item(QString::number(child)));
    }

    CTasks works;
};

} // namespace

TEST(LayoutRelations, TellsTheChangesANewLayoutMustShowFromThoseItNeedNot)
{
    struct Edit
    {
        const char *name;
        std::function<void(Plan &)> make;
        // The answer expected both from changed and from comparing digests.
        bool changed;
    };
    const std::vector<Edit> edits {
        {"nothing", [](Plan &) {}, false},
        {"the works listed in another order",
         [](Plan &p) {
             CTasks reversed;
             for (int32_t id = 7; id >= 1; --id)
                 reversed.Add(p.works.Item(QString::number(id)));
             p.works.TakeWorks(reversed);
         },
         false},
        {"the entries of a list in another order", [](Plan &p) { p.work(1).join1 = QStringLiteral("3SS2;2;"); }, false},
        {"a relation removed and added back",
         [](Plan &p) {
             p.work(1).RemoveJoin1(QStringLiteral("2"));
             QString type = QStringLiteral("FS");
             // The first list names this relation as a bare 2. Adding it back as FS with lag 0
             // must count as the same relation.
             p.work(1).addJoin1(QStringLiteral("2"), type, 0);
         },
         false},
        {"a work without relations added",
         [](Plan &p) {
             auto work = std::make_shared<CTask>();
             work->Id = 8;
             p.works.Add(work);
         },
         false},
        {"a relation added", [](Plan &p) { p.work(3).join1 = QStringLiteral("4;"); }, true},
        {"a relation removed", [](Plan &p) { p.work(2).join1.clear(); }, true},
        {"a lag changed", [](Plan &p) { p.work(1).join1 = QStringLiteral("2;3SS3;"); }, true},
        {"a relation moved to another work",
         [](Plan &p) {
             // The entry "4;" itself stays the same and only its owner changes, from 2 before 4 to
             // 3 before 4, so the owner has to count too.
             p.work(2).join1.clear();
             p.work(3).join1 = QStringLiteral("4;");
         },
         true},
        {"a summary's last child deleted",
         [](Plan &p) {
             // Work 6 has no relations, so its loss matters only because summary 5 is left without
             // children.
             p.work(5).childTasks->Remove(6);
             p.works.Remove(6);
         },
         true},
        {"a work become a summary", [](Plan &p) { p.adopt(7, 4); }, true},
        {"a child moved to another summary",
         [](Plan &p) {
             p.work(5).childTasks->Remove(6);
             p.adopt(7, 6);
         },
         true},
    };
    for (const Edit &edit : edits) {
        SCOPED_TRACE(edit.name);
        // A fresh plan for each case keeps one edit from leaking into the next.
        Plan plan;
        LayoutRelations relations;
        relations.madeFrom(plan.works);
        edit.make(plan);
        EXPECT_EQ(relations.changed(plan.works, true), edit.changed);
        // The second plan is built anew from other CTask objects, so equal digests must come from
        // the content and not from object identity.
        EXPECT_EQ(LayoutRelations::digest(plan.works) != LayoutRelations::digest(Plan().works), edit.changed);
    }
}

// The plan's relations and work list are watched without reading the works at every check.
TEST(LayoutRelations, SeesARelationOrWorkListChangeUnasked)
{
    Plan plan;
    LayoutRelations relations;
    relations.madeFrom(plan.works);
    EXPECT_FALSE(relations.changed(plan.works));
    plan.work(3).join1 = QStringLiteral("4;");
    EXPECT_TRUE(relations.changed(plan.works));
    plan.work(3).join1.clear();
    // Undoing the edit makes the answer false again: the plan is compared with the state given to
    // madeFrom, and the earlier true answer did not replace that state.
    EXPECT_FALSE(relations.changed(plan.works));
    plan.work(5).childTasks->Remove(6);
    plan.works.Remove(6);
    EXPECT_TRUE(relations.changed(plan.works));
}

} // namespace varo
