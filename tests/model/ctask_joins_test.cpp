// The edits of one relation list: addJoin/addJoin1 and RemoveJoin/RemoveJoin1.
#include "planbuilder.h"

#include <gtest/gtest.h>

namespace varo {

namespace {

// Both lists follow the same rules; each case runs on join and on join1.
enum class Side { Predecessors, Successors };

QString &listOf(CTask &task, Side side)
{
    return side == Side::Predecessors ? task.join : task.join1;
}

void add(CTask &task, Side side, const QString &id, QString &type, float lag)
{
    side == Side::Predecessors ? task.addJoin(id, type, lag) : task.addJoin1(id, type, lag);
}

void remove(CTask &task, Side side, const QString &id, const QString &strp, uint8_t &rt)
{
    side == Side::Predecessors ? task.RemoveJoin(id, strp, rt) : task.RemoveJoin1(id, strp, rt);
}

class JoinEdits : public ::testing::TestWithParam<Side>
{
protected:
    CTaskPtr task = [] {
        auto t = std::make_shared<CTask>();
        t->Id = 5;
        return t;
    }();
    QString &list() { return listOf(*task, GetParam()); }
};

struct AddCase
{
    const char16_t *before;
    const char16_t *id;
    const char16_t *type;
    float lag;
    const char16_t *after;
    const char16_t *typeAfter;
};

TEST_P(JoinEdits, AddWritesTheShortFormOnlyForFinishStartWithoutLag)
{
    const AddCase cases[] = {
        {u"", u"12", u"fs", 0, u"12;", u"FS"},
        {u"", u"12", u"SS", 2, u"12SS2;", u"SS"},
        {u"", u"12", u"FS", 1.5f, u"12FS1.5;", u"FS"},
        {u"", u"12", u"SS", 0, u"12SS0;", u"SS"},
        {u"", u"12", u"sf", -1, u"12SF-1;", u"SF"},
        {u"", u"12", u"FF", 1.0f / 3, u"12FF0.3333333;", u"FF"},
        // An existing entry for the id is replaced, whatever its type, and moves to the end.
        {u"12;15;", u"12", u"SS", 0, u"15;12SS0;", u"SS"},
        {u"12;1SS2;12FF3;", u"12", u"FS", 0, u"1SS2;12;", u"FS"},
        {u"120;12;", u"12", u"FS", 0, u"120;12;", u"FS"},
        // Empty pieces and the text after the last ";" are dropped on rebuilding.
        {u"12;;15;x", u"7", u"FS", 0, u"12;15;7;", u"FS"},
        // A type that is not two letters F or S writes nothing but still comes back upper-cased.
        {u"12;", u"20", u"F", 0, u"12;", u"F"},
        {u"12;", u"20", u"FSS", 0, u"12;", u"FSS"},
        {u"12;", u"20", u"xy", 0, u"12;", u"XY"},
        {u"12;", u"20", u"", 0, u"12;", u""},
        // A work is never its own predecessor or successor; the type is left as passed.
        {u"12;", u"5", u"fs", 0, u"12;", u"fs"},
        {u"12;", u"5.2", u"fs", 0, u"12;", u"fs"},
    };
    for (const AddCase &c : cases) {
        list() = QString::fromUtf16(c.before);
        QString type = QString::fromUtf16(c.type);
        add(*task, GetParam(), QString::fromUtf16(c.id), type, c.lag);
        const QString label = QString::fromUtf16(c.before) + u" + " + QString::fromUtf16(c.id);
        EXPECT_EQ(list(), QString::fromUtf16(c.after)) << label.toStdString();
        EXPECT_EQ(type, QString::fromUtf16(c.typeAfter)) << label.toStdString();
    }
}

TEST_P(JoinEdits, AddRefusesAnIdThatIsNoNumber)
{
    list() = u"12;"_qs;
    QString type = u"FS"_qs;
    EXPECT_EQ(errorNumberOf([&] { add(*task, GetParam(), u"x12"_qs, type, 0); }), VbError::TypeMismatch);
    EXPECT_EQ(list(), u"12;");
}

struct RemoveCase
{
    const char16_t *before;
    const char16_t *id;
    const char16_t *strp;
    uint8_t rt;
    const char16_t *after;
    uint8_t rtAfter; // the caller's variable afterwards
};

TEST_P(JoinEdits, RemoveEditsOnlyTheFirstEntryForTheId)
{
    const RemoveCase cases[] = {
        {u"12;1SS2;", u"1", u"", 0, u"12;", 0},
        {u"12;7;12SS2;", u"12", u"", 0, u"7;12SS2;", 0},
        {u"12SS2;", u"12", u"20", 1, u"20SS2;", 1},
        {u"12SS2;", u"12", u"20", 0, u"20;", 0},
        {u"12SS2;", u"12", u"20", 2, u"20;", 2},
        {u"12FF-1.5;", u"12", u"@50", 1, u"@50FF-1.5;", 1},
        // An empty replacement always deletes, and sets the caller's Rt to 0.
        {u"12SS2;", u"12", u"", 1, u"", 0},
        {u"7;", u"12", u"", 1, u"7;", 0},
        // No match still rebuilds the list.
        {u"12;;15", u"99", u"", 0, u"12;", 0},
        {u"12", u"12", u"", 0, u"", 0},
        // The work's own id and an empty list are left alone, Rt too.
        {u"5;;6", u"5", u"", 1, u"5;;6", 1},
        {u"", u"12", u"", 1, u"", 1},
        // A marked entry reads as id 0: it never matches its own id, and any mark matches the first marked entry.
        {u"@12;12SS2;", u"12", u"", 0, u"@12;", 0},
        {u"@30FS2;@40;12;", u"@40", u"", 0, u"@40;12;", 0},
        // Only the leading number of the id argument counts, whatever the text holds.
        {u"7;12FS3;", u"12SS9", u"", 0, u"7;", 0},
        {u"99999999999SS2;7;", u"99999999999", u"", 0, u"7;", 0},
        {u"7;1e40;", u"1E40FS", u"", 0, u"7;", 0},
    };
    for (const RemoveCase &c : cases) {
        list() = QString::fromUtf16(c.before);
        uint8_t rt = c.rt;
        remove(*task, GetParam(), QString::fromUtf16(c.id), QString::fromUtf16(c.strp), rt);
        const QString label = QString::fromUtf16(c.before) + u" - " + QString::fromUtf16(c.id);
        EXPECT_EQ(list(), QString::fromUtf16(c.after)) << label.toStdString();
        EXPECT_EQ(rt, c.rtAfter) << label.toStdString();
    }
}

TEST_P(JoinEdits, ListsBeyond32767EntriesOverflow)
{
    QString type = u"FS"_qs;
    uint8_t rt = 0;
    list() = u"9;"_qs.repeated(32767);
    remove(*task, GetParam(), u"9"_qs, QString(), rt);
    EXPECT_EQ(list().size(), 2 * 32766);

    const QString tooLong = u"9;"_qs.repeated(32768);
    list() = tooLong;
    EXPECT_EQ(errorNumberOf([&] { remove(*task, GetParam(), u"9"_qs, QString(), rt); }), VbError::Overflow);
    EXPECT_EQ(errorNumberOf([&] { add(*task, GetParam(), u"8"_qs, type, 0); }), VbError::Overflow);
    EXPECT_EQ(list(), tooLong);
}

INSTANTIATE_TEST_SUITE_P(BothLists, JoinEdits, ::testing::Values(Side::Predecessors, Side::Successors),
                         [](const auto &info) {
                             return info.param == Side::Predecessors ? "join" : "join1";
                         });

TEST(AddJoin, PredecessorListsHoldAtMost256Entries)
{
    CTask task;
    task.Id = 99999;
    QString entries;
    for (int id = 1; id <= 255; ++id)
        entries += QString::number(id) + u';';
    task.join = entries;
    QString type = u"FS"_qs;
    task.addJoin(u"1000"_qs, type, 0);
    EXPECT_EQ(task.join, entries + u"1000;");

    const QString full = task.join;
    EXPECT_EQ(errorNumberOf([&] { task.addJoin(u"1001"_qs, type, 0); }), VbError::Overflow);
    EXPECT_EQ(task.join, full);
}

TEST(AddJoin, AnUnterminatedPredecessorListOverflowsWhereTheSuccessorListIsReplaced)
{
    CTask task;
    task.join = u"12"_qs;
    task.join1 = u"12"_qs;
    QString type = u"SS"_qs;
    EXPECT_EQ(errorNumberOf([&] { task.addJoin(u"15"_qs, type, 1); }), VbError::Overflow);
    EXPECT_EQ(task.join, u"12");
    task.addJoin1(u"15"_qs, type, 1);
    EXPECT_EQ(task.join1, u"15SS1;");
}

} // namespace

} // namespace varo
