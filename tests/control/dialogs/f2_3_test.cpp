/*
 * Drives the dialog that edits the relation between two works, opened from a drawn relation, from
 * a list of picked pairs, from the network and through the editing commands. A relation is stored
 * twice as text, in join of the successor and in join1 of the predecessor, so the tests look at
 * both works after Apply and Delete. The fixture's helpers set the state an opener reads and then
 * run a script on the modal dialog. Checks inside the script see the dialog open, those after it
 * see the plan once the dialog has closed.
 */
#include "dialogs/dialogopeners.h"
#include "dialogs/f2_3.h"
#include "dialogs/plandialogs.h"
#include "dialogtest.h"
#include "relationloops.h"
#include "schedule/schedulecalc.h"
#include "views/chdt.h"

#include <QLineEdit>
#include <QTableWidget>
#include <map>

namespace varo {
namespace {

// Starts with four works, 11 to 14, none under another and none related, so a test writes just the
// relations it needs. A relation list holds entries ended by semicolons: "11;12SS1.5;" in join
// names 11 as a plain finish-to-start predecessor and 12 as a start-to-start one with a lag of
// 1.5.
class RelationDialog : public DialogTest
{
protected:
    RelationDialog()
    {
        build({{11, 0}, {12, 0}, {13, 0}, {14, 0}});
        save();
    }

    //! The bar chart's drawn relation from \a from to \a to.
    void drawn(int32_t from, int32_t to, const std::function<void(F2_3 &)> &user)
    {
        // The opener takes the successor from CurrentTask and the predecessor as its argument.
        state.CurrentTask = at(to);
        withDialog<F2_3>([&] { EditDrawnRelation(state, state, state, globals, nullptr, at(from)); }, user);
    }

    //! The pairs a double-click picked, as (predecessor, successor).
    void picked(const std::vector<std::pair<int32_t, int32_t>> &pairs, const std::function<void(F2_3 &)> &user)
    {
        LinkLineRegistry &links = state.printSet->mHDT->mDJXRectCol;
        // Drops the pairs of an earlier call, so that the registry holds just the ones given here.
        links.RemoveAllDJXRelationArray();
        for (size_t i = 0; i < pairs.size(); ++i) {
            // Entries count from 1, and the sides are easily swapped: the S side takes the
            // successor and the E side the predecessor, so the pair {11, 13} is stored as S 13 and
            // E 11.
            links.setDJXRelationArraySTask(int32_t(i + 1), pairs[i].second);
            links.setDJXRelationArrayETask(int32_t(i + 1), pairs[i].first);
        }
        withDialog<F2_3>([&] { EditPickedRelations(state, state, state, globals, nullptr, int(pairs.size())); }, user);
    }
};

// One relation must have one spelling, however the lag was typed. FS with a lag of 0 or 00 shrinks
// to "12;", while the other types keep the zero, as in "12SS0;". A plus sign is dropped, so
// "+3.25" gives "12SF3.25;". A lag that is no number is refused and leaves both lists empty.
TEST_F(RelationDialog, AppliedEntriesAreCanonical)
{
    const struct
    {
        const char16_t *type;
        const char16_t *lag;
        const char16_t *join;  // of the successor; nullptr: refused with a message
        const char16_t *join1; // of the predecessor
    } cases[] = {
        {u"FS 完成-开始", u"0", u"12;", u"13;"},
        {u"FS 完成-开始", u"00", u"12;", u"13;"},
        {u"SS 开始-开始", u"0", u"12SS0;", u"13SS0;"},
        {u"FS 完成-开始", u"1.5", u"12FS1.5;", u"13FS1.5;"},
        {u"FF 完成-完成", u"-2", u"12FF-2;", u"13FF-2;"},
        {u"SF 开始-完成", u"+3.25", u"12SF3.25;", u"13SF3.25;"},
        {u"FS 完成-开始", u"", nullptr, nullptr},
        {u"FS 完成-开始", u"1.2.3", nullptr, nullptr},
        {u"FS 完成-开始", u"-", nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.lag).toStdString());
        // The two lists this pair writes are emptied, or the dialog would open on the relation the
        // case before applied.
        at(12)->join1.clear();
        at(13)->join.clear();
        globals.bnChanged = false;
        // The prompt collects messages over all the cases, so only those after this count belong
        // to the present one.
        const qsizetype shownBefore = prompt.texts().size();
        drawn(12, 13, [&](F2_3 &d) {
            choose(child<QComboBox>(d, "Combo1"), QString::fromUtf16(c.type));
            retype(d, "Text3", QString::fromUtf16(c.lag));
            click(d, "Apply");
            if (!c.join) {
                // A refusal keeps the dialog open, and the script has to leave through Exit
                // because withDialog fails a dialog left open.
                EXPECT_TRUE(d.isVisible());
                EXPECT_EQ(prompt.texts().mid(shownBefore), QStringList {QStringLiteral("搭接时间必须是数字！")});
                click(d, "Exit");
            }
        });
        EXPECT_EQ(at(13)->join, c.join ? QString::fromUtf16(c.join) : QString());
        EXPECT_EQ(at(12)->join1, c.join1 ? QString::fromUtf16(c.join1) : QString());
        EXPECT_EQ(globals.bnChanged, c.join != nullptr);
    }
}

TEST_F(RelationDialog, LagBoxTakesNoOtherCharactersTypedOrPasted)
{
    drawn(12, 13, [&](F2_3 &d) {
        // The semicolon and the letters are dropped key by key, which leaves 214. A semicolon let
        // through would end the entry and start another relation in the list.
        retype(d, "Text3", QStringLiteral("2;14SS"));
        EXPECT_EQ(child<QLineEdit>(d, "Text3")->text(), QStringLiteral("214"));
        auto *box = child<QLineEdit>(d, "Text3");
        box->selectAll();
        // Inserted text is taken or refused as a whole: "5;14" is not cut down to 514, and the box
        // keeps 214.
        box->insert(QStringLiteral("5;14"));
        EXPECT_EQ(box->text(), QStringLiteral("214"));
        click(d, "Exit");
    });
    EXPECT_EQ(at(13)->join, QString());
}

TEST_F(RelationDialog, ExistingRelationShowsUnroundedAndIsReplacedInPlace)
{
    // The relations are 11 to 13, 12 to 13, 12 to 14 and 14 to 13, each written on both works.
    // They form no loop, so Apply has no reason to refuse.
    at(13)->join = QStringLiteral("11;12FS1.5;14;");
    at(12)->join1 = QStringLiteral("13FS1.5;14;");
    at(11)->join1 = QStringLiteral("13;");
    at(14)->join1 = QStringLiteral("13;");
    at(14)->join = QStringLiteral("12;");
    drawn(12, 13, [&](F2_3 &d) {
        EXPECT_EQ(child<QLineEdit>(d, "Text3")->text(), QStringLiteral("1.5"));
        EXPECT_TRUE(child<QAbstractButton>(d, "Delete")->isEnabled());
        EXPECT_EQ(d.InD, 1.5f);
        // Only the type is changed. The entry for 12 must keep its lag of 1.5 and its place
        // between 11 and 14.
        choose(child<QComboBox>(d, "Combo1"), QStringLiteral("SS 开始-开始"));
        click(d, "Apply");
    });
    EXPECT_EQ(at(13)->join, QStringLiteral("11;12SS1.5;14;"));
    EXPECT_EQ(at(12)->join1, QStringLiteral("13SS1.5;14;"));
}

// A relation that moves no work's times still reaches the works table, on both sides, applied and deleted.
TEST_F(RelationDialog, RelationListsReachTheWorksTableWithoutATimeChange)
{
    // The times are settled beforehand; a start-to-start relation without lag then leaves 13
    // starting together with 12, so only the lists differ.
    ScheduleCalc(state.scheduleModel()).CalcKeyPath(true);
    // A row is its columns joined by spaces, so "12  13SS0;" is work 12 with an empty join. The
    // brackets are needed because JOIN is an SQL keyword.
    const auto relationRows = [this] { return tableRows(QStringLiteral("ID, [join], join1"), QStringLiteral("ID")); };
    drawn(12, 13, [&](F2_3 &d) {
        choose(child<QComboBox>(d, "Combo1"), QStringLiteral("SS 开始-开始"));
        click(d, "Apply");
    });
    EXPECT_EQ(relationRows(), (QStringList {QStringLiteral("11  "), QStringLiteral("12  13SS0;"),
                                            QStringLiteral("13 12SS0; "), QStringLiteral("14  ")}));
    drawn(12, 13, [&](F2_3 &d) { click(d, "Delete"); });
    EXPECT_EQ(relationRows(), (QStringList {QStringLiteral("11  "), QStringLiteral("12  "), QStringLiteral("13  "),
                                            QStringLiteral("14  ")}));
}

TEST_F(RelationDialog, LoopIsRefusedWithoutChange)
{
    link(12, 13);
    // With 12 already before 13, the opposite relation would close a loop. Nothing is stored in
    // this direction yet, which is why Delete is disabled.
    drawn(13, 12, [&](F2_3 &d) {
        EXPECT_FALSE(child<QAbstractButton>(d, "Delete")->isEnabled());
        click(d, "Apply");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(prompt.texts(), QStringList {QStringLiteral("网络产生了回路！")});
        EXPECT_EQ(prompt.shown().last().icon, Prompt::Critical);
        click(d, "Exit");
    });
    EXPECT_EQ(at(12)->join, QString());
    EXPECT_EQ(at(13)->join1, QString());
    EXPECT_FALSE(globals.bnChanged);
}

// A relation that closes a loop through the relations of summaries, at any
// depth, is refused as any loop is; one beside such a loop is applied.
TEST_F(RelationDialog, LoopsThroughSummariesAreRefusedAndOthersApplied)
{
    // Leads from the two-letter type a loop case uses to the full entry shown in the combo box.
    const std::map<QString, QString> typeEntries {{u"FS"_qs, u"FS 完成-开始"_qs},
                                                  {u"SS"_qs, u"SS 开始-开始"_qs},
                                                  {u"SF"_qs, u"SF 开始-完成"_qs},
                                                  {u"FF"_qs, u"FF 完成-完成"_qs}};
    for (const RelationLoopCase &c : relationLoopCases()) {
        SCOPED_TRACE(c.name);
        clear();
        build(c.works);
        for (const RelationLoopCase::Link &link : c.links) {
            // The links go straight into both lists as text, without passing through the dialog
            // whose refusal is being tested.
            at(link.from)->join1 += relationEntry(link.to, link) + u';';
            at(link.to)->join += relationEntry(link.from, link) + u';';
        }
        save();
        // Taken after the save and before the dialog opens, so a refused relation has to leave the
        // plan exactly like this.
        const QStringList before = picture();
        const qsizetype told = prompt.texts().size();
        drawn(c.added.from, c.added.to, [&](F2_3 &d) {
            choose(child<QComboBox>(d, "Combo1"), typeEntries.at(c.added.type));
            retype(d, "Text3", QString::number(c.added.lag));
            click(d, "Apply");
            if (c.refused) {
                EXPECT_TRUE(d.isVisible());
                EXPECT_EQ(prompt.texts().mid(told), QStringList {QStringLiteral("网络产生了回路！")});
                click(d, "Exit");
            }
        });
        if (c.refused) {
            EXPECT_EQ(picture(), before);
        } else {
            EXPECT_EQ(prompt.texts().mid(told), QStringList());
            // Only the end is compared, since the works may already have relations from the case's
            // own links and the new one is appended.
            EXPECT_TRUE(at(c.added.to)->join.endsWith(relationEntry(c.added.from, c.added) + u';'));
            EXPECT_TRUE(at(c.added.from)->join1.endsWith(relationEntry(c.added.to, c.added) + u';'));
        }
    }
}

TEST_F(RelationDialog, DeleteRecalculatesAndCloses)
{
    link(12, 13);
    ScheduleCalc(state.scheduleModel()).CalcKeyPath(true);
    // 13 waits until 12 finishes at 1; without the relation it falls back to 0, which shows that
    // Delete calculates the plan again.
    ASSERT_EQ(at(13)->TES, 1);
    drawn(12, 13, [&](F2_3 &d) { click(d, "Delete"); });
    EXPECT_EQ(at(13)->join, QString());
    EXPECT_EQ(at(12)->join1, QString());
    EXPECT_EQ(at(13)->TES, 0);
    EXPECT_TRUE(globals.bnChanged);
    EXPECT_TRUE(state.bnAutoDwlt);
}

TEST_F(RelationDialog, PairListDeletesPairByPairAndClosesOnTheLast)
{
    link(11, 13);
    link(12, 13);
    link(12, 14);
    // The middle pair is deleted first. From 11-13, 12-13 and 12-14 that leaves two rows, and the
    // dialog moves on to 12-14, as Text1_1 shows. Deleting that one leaves 11-13, and deleting
    // this last pair closes the dialog by itself, so the script needs no Exit.
    picked({{11, 13}, {12, 13}, {12, 14}}, [&](F2_3 &d) {
        auto *grid = child<QTableWidget>(d, "DJXGrid");
        ASSERT_EQ(grid->rowCount(), 3);
        EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("12 工作 12"));
        EXPECT_EQ(grid->item(1, 3)->text(), QStringLiteral("FS 完成-开始"));
        // A click on the row makes its pair the one shown, and Delete acts on the shown pair.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(1, 0)).center());
        EXPECT_EQ(child<QLineEdit>(d, "Text1_0")->text(), QStringLiteral("工作 12"));
        click(d, "Delete");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(child<QLineEdit>(d, "Text1_1")->text(), QStringLiteral("工作 14"));
        click(d, "Delete");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(grid->rowCount(), 1);
        click(d, "Delete");
    });
    for (int32_t id : {11, 12})
        EXPECT_EQ(at(id)->join1, QString());
    for (int32_t id : {13, 14})
        EXPECT_EQ(at(id)->join, QString());
    EXPECT_FALSE(state.printSet->bDJXFocus);
}

TEST_F(RelationDialog, PairListDeletesTheShownPairWithoutARowClicked)
{
    link(11, 13);
    link(12, 13);
    link(12, 14);
    picked({{11, 13}, {12, 13}, {12, 14}}, [&](F2_3 &d) {
        auto *grid = child<QTableWidget>(d, "DJXGrid");
        EXPECT_EQ(grid->currentRow(), 0);
        // No row has been clicked, so this removes 11-13, the pair of row 0 that the dialog opened
        // on, and 12-13 moves up into its place.
        click(d, "Delete");
        ASSERT_TRUE(d.isVisible());
        EXPECT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(child<QLineEdit>(d, "Text1_0")->text(), QStringLiteral("工作 12"));
        // An applied pair refills the list, which stays on that pair.
        click(d, "Apply");
        // Must remove 12-13 and not another pair, although Apply has just refilled the list.
        click(d, "Delete");
        ASSERT_TRUE(d.isVisible());
        EXPECT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(child<QLineEdit>(d, "Text1_1")->text(), QStringLiteral("工作 14"));
        click(d, "Exit");
    });
    EXPECT_EQ(at(13)->join, QString());
    // 12-14 was shown last but not deleted, so leaving through Exit must keep it.
    EXPECT_EQ(at(14)->join, QStringLiteral("12;"));
}

TEST_F(RelationDialog, SingleCodeNetworkShowsTheExistingRelation)
{
    at(12)->join1 = QStringLiteral("13SS2;");
    at(13)->join = QStringLiteral("12SS2;");
    // Here CurrentTask is the predecessor and the argument the successor, the reverse of the drawn
    // relation's opener.
    state.CurrentTask = at(12);
    withDialog<F2_3>([&] { EditNetworkRelation(state, state, state, globals, at(13)); }, [&](F2_3 &d) {
        EXPECT_EQ(child<QComboBox>(d, "Combo1")->currentText(), QStringLiteral("SS 开始-开始"));
        EXPECT_EQ(child<QLineEdit>(d, "Text3")->text(), QStringLiteral("2"));
        EXPECT_TRUE(child<QAbstractButton>(d, "Delete")->isEnabled());
        click(d, "Exit");
    });
    EXPECT_EQ(globals.RelationEditorMode, QStringLiteral("GYSE"));
}

TEST_F(RelationDialog, FlowWorkKeepsItsTypeButTakesALag)
{
    link(12, 13);
    // A Flow other than 0 locks the type but not the lag: a lag of 3 turns "12;" into "12FS3;".
    at(13)->Flow = 2;
    drawn(12, 13, [&](F2_3 &d) {
        EXPECT_FALSE(child<QComboBox>(d, "Combo1")->isEnabled());
        retype(d, "Text3", QStringLiteral("3"));
        click(d, "Apply");
    });
    EXPECT_EQ(at(13)->join, QStringLiteral("12FS3;"));
}

TEST_F(RelationDialog, EditingCommandsSayWhetherTheRelationChanged)
{
    PlanDialogs dialogs(state, state, state.printSet, state.bnAutoDwlt, state.services(), globals, nullptr);
    // Starts as true, so the false expected after Exit can only come from the command.
    bool changed = true;
    withDialog<F2_3>([&] { changed = dialogs.editRelation(at(12), at(13)); }, [&](F2_3 &d) { click(d, "Exit"); });
    EXPECT_FALSE(changed);
    // Apply with nothing edited still counts as a change, because it stores a plain relation that
    // was not there before.
    withDialog<F2_3>([&] { changed = dialogs.editRelation(at(12), at(13)); }, [&](F2_3 &d) { click(d, "Apply"); });
    EXPECT_TRUE(changed);
    EXPECT_EQ(at(13)->join, QStringLiteral("12;"));
}

TEST_F(RelationDialog, AppliedRelationIsCalculatedSavedAndKeptByTheStore)
{
    drawn(12, 13, [&](F2_3 &d) {
        retype(d, "Text3", QStringLiteral("2.5"));
        click(d, "Apply");
    });
    // 12 finishes at 1 and the lag adds 2.5, so 13 starts at 3.5.
    EXPECT_EQ(at(13)->TES, 3.5f);
    const std::unique_ptr<ControlState> reloaded = roundTrip();
    // Read from the reloaded control, so both lists must have gone through the saved file.
    EXPECT_EQ(reloaded->Tasks->Item(QStringLiteral("13"))->join, QStringLiteral("12FS2.5;"));
    EXPECT_EQ(reloaded->Tasks->Item(QStringLiteral("12"))->join1, QStringLiteral("13FS2.5;"));
}

} // namespace
} // namespace varo
