// The work collection: keys and positions, copies, WorkTask, RegenWBS, JoinTasks.
#include "planbuilder.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace varo {

namespace {

CTaskPtr newWork(int32_t id)
{
    auto task = std::make_shared<CTask>();
    task->Id = id;
    return task;
}

// Reads the ids from the works and not from the keys, so it shows the order of the list even where
// a work is filed under another key.
QStringList idsOf(const CTasks &tasks)
{
    QStringList ids;
    for (const CTaskPtr &task : tasks)
        ids.append(QString::number(task->Id));
    return ids;
}

// The ids are out of order so that an id and a position cannot be confused: position 3 holds work
// 7, while work 3 is at position 2.
CTasks tenThreeSevenTwenty()
{
    CTasks tasks;
    for (int32_t id : {10, 3, 7, 20})
        tasks.Add(newWork(id));
    return tasks;
}

// The argument type selects the lookup, so Item("3") and Item(3) give different works. Positions
// run from 1 to Count(), and a miss of either kind returns null instead of raising.
TEST(CTasks, TextsAreKeysAndNumbersArePositions)
{
    const CTasks tasks = tenThreeSevenTwenty();
    EXPECT_EQ(tasks.Count(), 4);
    EXPECT_EQ(tasks.Item(u"3"_qs)->Id, 3);
    EXPECT_EQ(tasks.Item(3)->Id, 7);
    EXPECT_EQ(tasks.Item(u"99"_qs), nullptr);
    EXPECT_EQ(tasks.Item(0), nullptr);
    EXPECT_EQ(tasks.Item(5), nullptr);
    EXPECT_TRUE(tasks.contains(u"20"_qs));
    EXPECT_FALSE(tasks.contains(u"4"_qs));
    EXPECT_EQ(idsOf(tasks), QStringList({u"10"_qs, u"3"_qs, u"7"_qs, u"20"_qs}));
}

// Unlike Item, Remove reads a number as an id: Remove(3) takes work 3 and leaves 7, the work at
// position 3. An unknown id raises, and later works move up a position.
TEST(CTasks, RemoveTakesAnIdNeverAPosition)
{
    CTasks tasks = tenThreeSevenTwenty();
    tasks.Remove(3);
    EXPECT_EQ(idsOf(tasks), QStringList({u"10"_qs, u"7"_qs, u"20"_qs}));
    tasks.Remove(u"20"_qs);
    EXPECT_EQ(errorNumberOf([&] { tasks.Remove(u"20"_qs); }), VbError::InvalidArgument);
    EXPECT_EQ(errorNumberOf([&] { tasks.Remove(4); }), VbError::InvalidArgument);
    EXPECT_EQ(idsOf(tasks), QStringList({u"10"_qs, u"7"_qs}));
    EXPECT_EQ(tasks.Item(2)->Id, 7);
}

// An empty key is filled with the id and handed back through the reference. Adding a second work
// under a taken key returns that work although the list still holds the first, so the return value
// does not prove that it was added. A different key admits it despite the equal id.
TEST(CTasks, AddKeysByIdAndKeepsTheFirstWorkOfAKey)
{
    CTasks tasks;
    const CTaskPtr first = newWork(7);
    QString key;
    EXPECT_EQ(tasks.Add(first, key), first);
    EXPECT_EQ(key, u"7");

    const CTaskPtr second = newWork(7);
    EXPECT_EQ(tasks.Add(second), second);
    EXPECT_EQ(tasks.Count(), 1);
    EXPECT_EQ(tasks.Item(u"7"_qs), first);

    QString own = u"x"_qs;
    tasks.Add(second, own);
    EXPECT_EQ(own, u"x");
    EXPECT_EQ(tasks.Item(u"x"_qs), second);

    EXPECT_EQ(errorNumberOf([&] { tasks.Add(nullptr); }), VbError::ObjectNotSet);
}

// Only the plain decimal form of a 32-bit number may be treated as an id. "007" and "+7" would
// otherwise fall together with "7", and 2147483648 is one above the largest such number.
TEST(CTasks, KeysThatOnlyLookLikeIdsStayTexts)
{
    CTasks tasks;
    const char16_t *keys[] = {u"007", u"+7", u"-0", u" 7", u"2147483648", u"7.0"};
    int32_t id = 100;
    for (const char16_t *text : keys) {
        QString key = QString::fromUtf16(text);
        tasks.Add(newWork(id++), key);
    }
    tasks.Add(newWork(-7));
    tasks.Add(newWork(7));
    for (int32_t i = 0; i < 6; ++i) {
        const QString key = QString::fromUtf16(keys[i]);
        ASSERT_TRUE(tasks.contains(key)) << key.toStdString();
        EXPECT_EQ(tasks.Item(key)->Id, 100 + i) << key.toStdString();
    }
    EXPECT_EQ(tasks.Item(u"7"_qs)->Id, 7);
    EXPECT_EQ(tasks.Item(u"-7"_qs)->Id, -7);
    // Removing "007" must leave the work filed under "7" alone, and removing the id 7 must leave
    // "+7".
    tasks.Remove(u"007"_qs);
    EXPECT_EQ(tasks.Item(u"7"_qs)->Id, 7);
    tasks.Remove(7);
    EXPECT_FALSE(tasks.contains(u"7"_qs));
    EXPECT_TRUE(tasks.contains(u"+7"_qs));
}

// Copy replaces what the target held, so work 99 is gone, and it takes over WorkTask too. Changes
// to a work show in both lists, while removing one affects a single list.
TEST(CTasks, CopiesShareWorksButNotMembership)
{
    CTasks original = tenThreeSevenTwenty();
    original.setWorkTask(original.Item(u"7"_qs));
    CTasks copy;
    copy.Add(newWork(99));
    copy.Copy(original);
    EXPECT_EQ(idsOf(copy), idsOf(original));
    EXPECT_EQ(copy.WorkTask(), original.Item(u"7"_qs));

    copy.Item(u"3"_qs)->Name = u"shared"_qs;
    EXPECT_EQ(original.Item(u"3"_qs)->Name, u"shared");
    copy.Remove(3);
    EXPECT_EQ(original.Count(), 4);

    // Copying a list onto itself must not empty it before reading from it.
    copy.Copy(copy);
    EXPECT_EQ(copy.Count(), 3);
}

// Copy files works by id, whatever their keys in the source were. Keys a and c both hold id 1, so
// the third work raises, and the target keeps the two copied before it.
TEST(CTasks, CopyRaisesAtASecondWorkWithTheSameId)
{
    CTasks source;
    QString a = u"a"_qs;
    QString b = u"b"_qs;
    QString c = u"c"_qs;
    source.Add(newWork(1), a);
    source.Add(newWork(2), b);
    source.Add(newWork(1), c);
    CTasks target;
    EXPECT_EQ(errorNumberOf([&] { target.Copy(source); }), VbError::DuplicateKey);
    EXPECT_EQ(idsOf(target), QStringList({u"1"_qs, u"2"_qs}));
}

// A list finds ids by a scan while small and by a table made as it grows:
// each way of filling a list past that size, and removing, rekeying and
// handing on its works, keeps every lookup by id right.
TEST(CTasks, IdLookupsHoldBelowAndAboveTheScannedSize)
{
    for (const int32_t size : {3, 16, 17, 40}) {
        for (const bool reserved : {false, true}) {
            SCOPED_TRACE(testing::Message() << size << " works, reserved " << reserved);
            std::vector<CTaskPtr> works;
            for (int32_t id = 1; id <= size; ++id)
                works.push_back(newWork(id * 10));
            CTasks tasks;
            if (reserved)
                tasks.reserve(size);
            // The later half one by one, then the first half as a run in front.
            const auto half = works.begin() + size / 2;
            for (auto work = half; work != works.end(); ++work)
                tasks.Add(*work);
            // Inserting after position 0 puts the run in front, so the works already filed all
            // move to later positions and lookups by id must follow them.
            tasks.insertAfter(0, std::vector<CTaskPtr>(works.begin(), half));
            for (const CTaskPtr &work : works) {
                EXPECT_EQ(tasks.Item(QString::number(work->Id)), work);
                EXPECT_EQ(tasks.itemByNumber(work->Id), work);
            }
            EXPECT_EQ(tasks.Item(u"15"_qs), nullptr);

            tasks.Remove(10);
            EXPECT_FALSE(tasks.contains(u"10"_qs));
            EXPECT_EQ(tasks.itemByNumber(10), nullptr);
            // The id is changed first and rekey is then called with the old key, which is how the
            // list still finds the work to file it under 15.
            works[1]->Id = 15;
            tasks.rekey(u"20"_qs);
            EXPECT_EQ(tasks.itemByNumber(15), works[1]);
            EXPECT_FALSE(tasks.contains(u"20"_qs));

            CTasks taken;
            // TakeWorks leaves the source empty but usable. Adding one work afterwards must not
            // bring back lookups for ids that moved away.
            taken.TakeWorks(tasks);
            EXPECT_EQ(taken.itemByNumber(15), works[1]);
            EXPECT_EQ(taken.Item(QString::number(size * 10)), works.back());
            EXPECT_EQ(tasks.itemByNumber(15), nullptr);
            tasks.Add(works[0]);
            EXPECT_EQ(tasks.itemByNumber(10), works[0]);
            EXPECT_EQ(tasks.itemByNumber(size * 10), nullptr);
        }
    }
}

// A new list has no WorkTask, Clear supplies a blank one with id 0, and Destroy takes it away
// again, so a caller may meet null before the first Clear and after Destroy.
TEST(CTasks, WorkTaskLifecycle)
{
    CTasks tasks = tenThreeSevenTwenty();
    EXPECT_EQ(tasks.WorkTask(), nullptr);
    tasks.Clear();
    ASSERT_NE(tasks.WorkTask(), nullptr);
    EXPECT_EQ(tasks.WorkTask()->Id, 0);
    EXPECT_EQ(tasks.Count(), 0);

    tasks = tenThreeSevenTwenty();
    tasks.Clear();
    tasks.Add(newWork(5));
    tasks.Destroy();
    EXPECT_EQ(tasks.WorkTask(), nullptr);
    EXPECT_EQ(tasks.Count(), 0);
}

TEST(RegenWBS, NumbersTheWholeOutlineFromAFlatList)
{
    PlanBuilder plan;
    plan.works({{1, 0}, {2, 1}, {3, 2}, {4, 1}, {5, 0}});
    // Old numbering is overwritten, not used as a starting point.
    plan.at(5)->WBS = u"cut001"_qs;
    plan.all.RegenWBS(QString());
    const std::pair<int32_t, const char16_t *> expected[] = {
        {1, u"001"}, {2, u"001.001"}, {3, u"001.001.001"}, {4, u"001.002"}, {5, u"002"}};
    for (auto [id, wbs] : expected)
        EXPECT_EQ(plan.at(id)->WBS, QString::fromUtf16(wbs)) << id;
}

TEST(RegenWBS, SkipsWorksBelowTheTopWithoutARootAndNumbersAllWithOne)
{
    PlanBuilder plan;
    plan.works({{1, 0}, {2, 1}, {3, 0}});
    CTasks list;
    // Work 2 comes before its parent here. Without a root its own turn is skipped and it gets its
    // number when 1 is reached, so 3 becomes 001 and 1 becomes 002.
    for (int32_t id : {2, 3, 1})
        list.Add(plan.at(id));
    list.RegenWBS(QString());
    EXPECT_EQ(plan.at(3)->WBS, u"001");
    EXPECT_EQ(plan.at(1)->WBS, u"002");
    EXPECT_EQ(plan.at(2)->WBS, u"002.001");

    // Under a root every work takes a number; a parent then renumbers its children.
    list.RegenWBS(u"007"_qs);
    EXPECT_EQ(plan.at(3)->WBS, u"007.002");
    EXPECT_EQ(plan.at(1)->WBS, u"007.003");
    EXPECT_EQ(plan.at(2)->WBS, u"007.003.001");
}

// Three digits are the least width, not a limit. Child ids start at 2, so work 1000 is child 999
// and work 1001 is child 1000.
TEST(RegenWBS, TheThousandthChildGetsFourDigits)
{
    PlanBuilder plan;
    plan.work(1);
    for (int32_t id = 2; id <= 1001; ++id)
        plan.work(id, 1);
    plan.all.RegenWBS(QString());
    EXPECT_EQ(plan.at(1000)->WBS, u"001.999");
    EXPECT_EQ(plan.at(1001)->WBS, u"001.1000");
}

// The entry with a type is passed over, the repeated 12 counts once and the unknown 99 is ignored,
// which leaves 12. The result follows the order of the entries, so 20 comes before 15.
TEST(JoinTasks, FindsOnlyWorksNamedByBareEntries)
{
    PlanBuilder plan;
    plan.works({{12, 0}, {15, 0}, {20, 0}, {30, 0}});
    const CTaskPtr t = plan.at(30);
    t->join = u"12;15SS2;12;99;"_qs;
    t->join1 = u"20;15;"_qs;
    EXPECT_EQ(idsOf(*plan.all.JoinTasks(t)), QStringList({u"12"_qs}));
    EXPECT_EQ(idsOf(*plan.all.Join1Tasks(t)), QStringList({u"20"_qs, u"15"_qs}));
    EXPECT_EQ(plan.all.JoinTasks(plan.at(12))->Count(), 0);
    EXPECT_EQ(errorNumberOf([&] { plan.all.JoinTasks(nullptr); }), VbError::ObjectNotSet);
}

} // namespace

} // namespace varo
