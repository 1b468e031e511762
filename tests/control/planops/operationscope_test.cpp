// Every plan operation is all or nothing: failed at any one of its writes to
// the works table, it leaves every member of every work, every list, the
// control's flags, the change set and the table as they were. Done, it has
// marked every work whose row no longer holds what the work holds, and no
// work it left alone.
#include "base/prompt.h"
#include "planops/clipboardcommand.h"
#include "planops/clipboardoperations.h"
#include "planops/outlinemoves.h"
#include "planops/subprojectimport.h"
#include "planops/wbsrenumber.h"
#include "db/database.h"
#include "db/tablecursor.h"
#include "qstringprinter.h"
#include "schedule/schedulecalc.h"
#include "state/controlstate.h"
#include "store/planschema.h"
#include "store/workingdatabase.h"
#include "store/workrecords.h"
#include "worktree.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace varo {
namespace {

// Installs itself on construction and leaves no prompt installed on destruction, so it must be
// declared before the operation runs, and the lives of two of them must not overlap.
class AnsweringPrompt : public Prompt
{
public:
    explicit AnsweringPrompt(Answer answer) : m_answer(answer) { install(this); }
    ~AnsweringPrompt() override { install(nullptr); }
    Answer ask(const QString &, Icon, Buttons buttons, const QString &, DefaultButton) override
    {
        // A message with nothing but an Ok button can come up whatever the case, so it gets Ok,
        // and the stored answer is kept for real choices.
        return buttons == Ok ? AnswerOk : m_answer;
    }

private:
    Answer m_answer;
};

// An address as text, "-" for null. Comparing addresses catches a rollback that puts an equal work
// in place of the old one. It makes sense only within one Control, as another has its works
// elsewhere.
QString identity(const void *p)
{
    return p ? QString::number(quintptr(p), 16) : QStringLiteral("-");
}

QString number(double value)
{
    // 17 significant digits tell any two different doubles apart, so a value restored only
    // approximately shows up.
    return QString::number(value, 'g', 17);
}

//! The members the calculation writes into every work: its own changes, not the operation's.
QStringList calculatedMembers(const CTask &w)
{
    // Kept apart from otherMembers() because the rollback test compares these as well, while the
    // marking test leaves them out; otherwise each work shifted by the recalculation would count
    // as changed by the operation.
    return {number(w.PlanTime), number(w.TES),   number(w.TEF),   number(w.TLS),   number(w.TLF),  number(w.FF),
            number(w.FT),       number(w.drwES), number(w.drwEF), number(w.drwLS), number(w.drwLF), number(w.drwFF),
            number(w.drwPS),    number(w.drwPF), number(w.drwCF), number(w.waitTime1)};
}

QString rect(const RECT &r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

//! Every member of \a w but the calculated ones.
QStringList otherMembers(const CTask &w)
{
    // The list is written out by hand, so a member added to CTask has to be added here or to
    // calculatedMembers(); otherwise the comparisons do not see it.
    return {QString::number(w.Id), w.join, w.join1, number(w.forceTime), number(w.forceTime1),
            QString::number(int(w.kind)), QString::number(w.BLevel), QString::number(w.forceType),
            QString::number(w.Flow), number(w.percent1), w.Name, w.WBS, QString::number(w.childNum),
            number(w.shortTime), number(w.PaintPlans), number(w.PaintTES), number(w.PaintTLS), number(w.PaintFacts),
            number(w.drwAS), number(w.drwAF), number(w.planS), number(w.planE), number(w.factS), number(w.factE),
            number(w.adjustS), number(w.adjustE), QString::number(w.power), QString::number(w.Break), w.BreakInfo,
            w.ContractID, number(w.percent2), number(w.waitTime2), w.FlowInfo, w.template_, number(w.wkAmount),
            number(w.wkAmount1), QString::number(w.wkAmountType), w.Unit, w.Space, number(w.MinSpace),
            QString::number(w.MaxWker), QString::number(w.wkerNum), number(w.rationCount), w.wkerRate, w.layerInfo,
            QString::number(w.LayerID), number(w.wkTime), QString::number(w.drawNum), w.remark,
            QString::number(w.Cy2), QString::number(w.Cx2), QString::number(w.Ns), QString::number(w.Ne),
            QString::number(w.drawY), w.QualityID, w.SafetyID, w.TechnicsID, number(w.adjustTime), w.Dept, w.Wdirt,
            w.Qaim, QString::number(w.BlnChange), QString::number(w.Sele), QString::number(w.Visible),
            number(w.CatchFF), QString::number(w.FlowFloor), QString::number(w.FlowSect), QString::number(w.FlowNo),
            QString::number(w.FlowID), QString::number(w.Top), QString::number(w.Left), QString::number(w.Right),
            QString::number(w.Bottom), QString::number(w.HdtRow), QString::number(w.HDTGridRow),
            QString::number(w.TimeRegionType), QString::number(w.RemarkOrder), QString::number(w.DJXTop),
            QString::number(w.DJXLeft), QString::number(w.DJXRight), QString::number(w.DJXBottom),
            rect(w.NameOffset), rect(w.TxtMouseOffset), QString::number(w.readOnly)};
}

//! A work's place: its links and its children, by identity.
QString place(const CTask &w)
{
    // Children are listed in their order, so two swapped siblings are a difference. The last part
    // is the work that the child list itself names as its WorkTask.
    QStringList children;
    for (const CTaskPtr &child : *w.childTasks)
        children << identity(child.get());
    return QStringLiteral("up %1 prev %2 next %3 [%4] %5")
        .arg(identity(w.Parent().get()), identity(w.PreviousTask().get()), identity(w.NextTask().get()), children.join(u' '),
             identity(w.childTasks->WorkTask().get()));
}

QString workLine(const CTask &w)
{
    return identity(&w) + u' ' + otherMembers(w).join(u'|') + u' ' + calculatedMembers(w).join(u'|') + u' ' + place(w);
}

/*!
 * A control with the plan 10 [11] | 20 [21 22 23 [231] 24] | 30 [31 32] |
 * 40, relations 21 -> 23 -> 24, 23 -> 30, 31 -> 32 and 10 -> 40, progress
 * on 22, 31 and 32, calculated and saved. Its table counts the writes and
 * refuses the one numbered failAt (0: none).
 */
struct Control
{
    Control()
    {
        CreateWorkingDatabase(state, QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
        // Id and parent, 0 for the top level, with each parent ahead of its children.
        const std::pair<int32_t, int32_t> works[] = {{10, 0},  {11, 10},  {20, 0},  {21, 20}, {22, 20}, {23, 20},
                                                     {231, 23}, {24, 20}, {30, 0},  {31, 30}, {32, 30}, {40, 0}};
        for (auto [id, parentId] : works) {
            auto work = std::make_shared<CTask>();
            work->Id = id;
            work->Name = QStringLiteral("工作 %1").arg(id);
            // Durations of one to three, such as 2 for work 10 (10 % 3 + 1) and 1 for work 231.
            work->PlanTime = float(id % 3 + 1);
            work->drawNum = 1;
            work->remark = QStringLiteral("备注 %1").arg(id);
            fileCodedWork(*state.Tasks, work, parentId);
        }
        // Linked once all works are filed, since link() looks both ends up by id.
        for (auto [from, to] : {std::pair {21, 23}, {23, 24}, {23, 30}, {31, 32}, {10, 40}})
            link(from, to);
        at(31)->percent1 = 50;
        at(32)->percent1 = 100;
        at(22)->percent1 = 40;
        ScheduleCalc(state.scheduleModel()).CalcKeyPath(true);
        // The calculation saves the drawing times the works had before it: every row as its work stands.
        for (const CTaskPtr &work : *state.Tasks)
            SaveTaskRecord(state.worksCursor(), *work);
        Database &db = state.liveDatabase();
        // Holds a single row: n counts the writes so far and failAt is the number of the one to
        // refuse.
        db.execute(QStringLiteral("CREATE TABLE writes (n INTEGER, failAt INTEGER)"));
        db.execute(QStringLiteral("INSERT INTO writes VALUES (0, 0)"));
        // SQLite fires these once per affected row, so n counts rows and not statements. n is
        // raised first and compared after, so failAt 1 refuses the very first row, and 0 refuses
        // none because n is at least 1 by then. ABORT undoes the refused statement together with
        // its counting, but leaves earlier statements for the operation to take back.
        for (const char *kind : {"INSERT", "UPDATE", "DELETE"})
            db.execute(QStringLiteral("CREATE TRIGGER count%1 BEFORE %1 ON 工作表 BEGIN UPDATE writes SET n = n + 1; "
                                      "SELECT RAISE(ABORT, 'refused') FROM writes WHERE n = failAt; END")
                           .arg(QLatin1String(kind)));
        state.changes().clear();
        state.changes().mark(11);
    }

    // A relation stands in two lists, the successor in join1 of the one work and the predecessor
    // in join of the other, so both ends are filled together. Both works must exist.
    void link(int32_t from, int32_t to)
    {
        QString type = QStringLiteral("FS");
        at(from)->addJoin1(QString::number(to), type, 0);
        at(to)->addJoin(QString::number(from), type, 0);
    }

    CTaskPtr at(int32_t id) const { return state.Tasks->Item(QString::number(id)); }

    // Needs at least one id, because the first also becomes the current work.
    void select(std::initializer_list<int32_t> ids)
    {
        CTasks &selection = *state.printSet->mHDT->SelTasks;
        selection.Clear();
        for (int32_t id : ids)
            selection.Add(at(id));
        state.CurrentTask = at(*ids.begin());
    }

    // Resets the count as well, so the numbering starts with the next row: failAt(3) lets two rows
    // through and refuses the third.
    void failAt(int writes)
    {
        state.liveDatabase().execute(QStringLiteral("UPDATE writes SET n = 0, failAt = ?"), {writes});
    }

    int writes()
    {
        Recordset count = state.liveDatabase().openRecordset(QStringLiteral("SELECT n FROM writes"));
        return count.next() ? count.value(0).toInt() : -1;
    }

    //! The rows \a where picks, every column, in rowid order.
    QStringList table(const QString &where = QStringLiteral("1"), const QVariantList &params = {})
    {
        // The rowid leads each line, so a row deleted and put back under another rowid counts as
        // changed.
        QStringList rows;
        Recordset all = state.liveDatabase().openRecordset(
            QStringLiteral("SELECT rowid, * FROM 工作表 WHERE %1 ORDER BY rowid").arg(where), params);
        while (all.next()) {
            QStringList values;
            // A column past the last reads as an invalid value, Null as a null text.
            for (int c = 0; all.value(c).isValid(); ++c)
                values << all.value(c).toString();
            rows << values.join(u'|');
        }
        return rows;
    }

    //! The works the plan, the clipboard and the selection reach, by identity.
    std::set<const CTask *> reached() const
    {
        // A work can be reached from more than one list, as a selected work is usually in the plan
        // too. insert() then reports it as known, and its children are not walked again.
        std::set<const CTask *> works;
        std::function<void(const CTask &)> add = [&](const CTask &work) {
            if (works.insert(&work).second)
                for (const CTaskPtr &child : *work.childTasks)
                    add(*child);
        };
        for (const CTasksPtr &list : {state.Tasks, state.ClipboardTasks, state.printSet->mHDT->SelTasks})
            if (list)
                for (const CTaskPtr &work : *list)
                    add(*work);
        return works;
    }

    //! Everything an operation may change, in memory and in the table.
    QStringList everything()
    {
        // The snapshot holds the three lists in their order, the works behind them, the flags, the
        // marks and the table. The works come in address order, which stays the same as long as
        // the same works are reached, so a work lost or gained shows up as well.
        QStringList out;
        for (const CTasksPtr &list : {state.Tasks, state.ClipboardTasks, state.printSet->mHDT->SelTasks}) {
            QStringList works;
            if (list)
                for (const CTaskPtr &work : *list)
                    works << identity(work.get());
            out << identity(list.get()) + u' ' + (list ? identity(list->WorkTask().get()) : QString()) + u' ' + works.join(u' ');
        }
        for (const CTask *work : reached())
            out << workLine(*work);
        const CProject &p = *state.Project;
        out << QStringLiteral("current %1 done %2 flow %3 key %4 dwlt %5 redraw %6 max %7 old %8 %9 %10 %11")
                   .arg(identity(state.CurrentTask.get()))
                   .arg(state.OperationDone)
                   .arg(state.FlowSelection)
                   .arg(p.keyChange)
                   .arg(p.DwltChange)
                   .arg(p.blnRedraw)
                   .arg(p.taskMaxID)
                   .arg(p.oldMaxID())
                   .arg(number(p.pjtime), number(p.restTime), number(p.endDate));
        // Sorted, so that the order in which works were marked makes no difference.
        std::set<int32_t> marked(state.changes().ids().begin(), state.changes().ids().end());
        QStringList ids;
        for (int32_t id : marked)
            ids << QString::number(id);
        out << QStringLiteral("changes all %1: %2").arg(state.changes().all()).arg(ids.join(u' '));
        out << table();
        return out;
    }

    ControlState state;
};

QString firstDifference(const QStringList &a, const QStringList &b)
{
    // Finds the first pair of unequal lines, or gives the two lengths when one list merely
    // continues the other: three lines against four with the same start give "3 lines became 4".
    // An empty result means equal.
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return a[i] + QStringLiteral("\n  became\n") + b[i];
    return a.size() == b.size() ? QString() : QStringLiteral("%1 lines became %2").arg(a.size()).arg(b.size());
}

//! A plan file of the works 10 001 [20 001.001] and 30 002 with 20 -> 30 FS2.
QString subProjectFile(const QTemporaryDir &dir)
{
    // Written anew on each run under the same name in the test's directory. Its rows go into a
    // database of their own, so the triggers on the control's table do not count them.
    const QString path = dir.filePath(QStringLiteral("sub.npl"));
    CreateProjectDatabase(path);
    Database db = Database::open(path);
    // A plan file holds its project record.
    db.execute(QStringLiteral("INSERT INTO 工程信息表 (pjName) VALUES ('子项目')"));
    TableCursor cursor(db, QStringLiteral("工作表"), QStringLiteral("ID"));
    const struct
    {
        int32_t id;
        const char *code;
        const char *join;
        const char *join1;
    } works[] = {{10, "001", "", ""}, {20, "001.001", "", "30FS2;"}, {30, "002", "20FS2;", ""}};
    for (const auto &w : works) {
        CTask work;
        work.Id = w.id;
        work.WBS = QString::fromLatin1(w.code);
        // Three digits per level with a dot between: "001" gives (3 - 3) / 4 + 1 = 1 and "001.001"
        // gives (7 - 3) / 4 + 1 = 2.
        work.BLevel = int16_t((work.WBS.size() - 3) / 4 + 1);
        work.PlanTime = 2;
        work.join = QString::fromLatin1(w.join);
        work.join1 = QString::fromLatin1(w.join1);
        SaveTaskRecord(cursor, work);
    }
    return path;
}

// setup brings a fresh control to the point where the operation starts, and run performs just that
// operation. What setup writes is not counted, so a command needed only as preparation, such as
// the copy ahead of a paste, belongs there.
struct OperationCase
{
    const char *name;
    Prompt::Answer answer;
    std::function<void(Control &, const QTemporaryDir &)> setup;
    // Called again on a new control for each write to be refused, so it must make the same writes
    // in the same order every time.
    std::function<void(Control &, const QTemporaryDir &)> run;
};

void select(Control &c, std::initializer_list<int32_t> ids)
{
    c.select(ids);
}

// The names become part of the test names, so GoogleTest needs them unique and free of spaces and
// punctuation.
const OperationCase cases[] = {
    {"Raise", Prompt::AnswerYes, [](Control &c, auto &) { select(c, {23}); },
     [](Control &c, auto &) { UpgradeSelTask(c.state, c.state, c.state.printSet); }},
    {"RaiseTwoOutOfTheMiddle", Prompt::AnswerYes, [](Control &c, auto &) { select(c, {22, 23}); },
     [](Control &c, auto &) { UpgradeSelTask(c.state, c.state, c.state.printSet); }},
    {"LowerUnderTheWorkInFront", Prompt::AnswerYes, [](Control &c, auto &) { select(c, {22}); },
     [](Control &c, auto &) { DegradeSelTask(c.state, c.state, c.state.printSet); }},
    {"LowerUnderANewSummary", Prompt::AnswerNo, [](Control &c, auto &) { select(c, {23, 24}); },
     [](Control &c, auto &) { DegradeSelTask(c.state, c.state, c.state.printSet); }},
    {"Delete", Prompt::AnswerYes, [](Control &c, auto &) { select(c, {23}); },
     [](Control &c, auto &) { CutCopyDelTasks(c.state, c.state, c.state.printSet, DeleteWorks); }},
    {"DeleteALastChild", Prompt::AnswerYes, [](Control &c, auto &) { select(c, {11}); },
     [](Control &c, auto &) { CutCopyDelTasks(c.state, c.state, c.state.printSet, DeleteWorks); }},
    {"Cut", Prompt::AnswerYes, [](Control &c, auto &) { select(c, {20}); },
     [](Control &c, auto &) { TaskClipboardCommand(c.state, c.state, c.state.printSet, 6); }},
    {"PasteCopiesInFrontOfAWork", Prompt::AnswerYes,
     [](Control &c, auto &) {
         select(c, {30});
         TaskClipboardCommand(c.state, c.state, c.state.printSet, 7);
         c.state.CurrentTask = c.at(20);
     },
     [](Control &c, auto &) { TaskClipboardCommand(c.state, c.state, c.state.printSet, 8); }},
    {"PasteCutWorksAtTheEnd", Prompt::AnswerYes,
     [](Control &c, auto &) {
         select(c, {20});
         // Cut during the setup, so that the refused writes are those of the paste alone, with the
         // cut rows already waiting in the table.
         TaskClipboardCommand(c.state, c.state, c.state.printSet, 6);
         c.state.CurrentTask = nullptr;
     },
     [](Control &c, auto &) { TaskClipboardCommand(c.state, c.state, c.state.printSet, 8); }},
    {"PasteSubworksIntoALeaf", Prompt::AnswerYes,
     [](Control &c, auto &) {
         select(c, {22});
         TaskClipboardCommand(c.state, c.state, c.state.printSet, 7);
         // 40 is a leaf at the top level and 22 a work of level 2, so the copy needs a new summary
         // around both.
         c.state.CurrentTask = c.at(40);
     },
     [](Control &c, auto &) { TaskClipboardCommand(c.state, c.state, c.state.printSet, 8); }},
    {"RenumberEveryLevel", Prompt::AnswerYes,
     [](Control &c, auto &) {
         // A gap at the top level and a work a level down out of order.
         c.state.liveDatabase().execute(QStringLiteral("UPDATE 工作表 SET WBS = '005' WHERE ID = 40"));
         c.at(40)->WBS = QStringLiteral("005");
         // Changed in the table alone, while the work in memory keeps its code. 002.009 sorts 21
         // behind its siblings 22, 23 and 24, so there is something to renumber on this level too.
         c.state.liveDatabase().execute(QStringLiteral("UPDATE 工作表 SET WBS = '002.009' WHERE ID = 21"));
     },
     [](Control &c, auto &) { RenumberWbsFromDatabase(c.state, c.state, QString(), -1); }},
    {"ImportSubProject", Prompt::AnswerYes, [](Control &c, auto &) { c.state.CurrentTask = c.at(30); },
     [](Control &c, const QTemporaryDir &dir) { ImportSubProject(c.state, c.state, subProjectFile(dir)); }},
};

class OperationTest : public ::testing::TestWithParam<OperationCase>
{
protected:
    //! A control in the case's starting state, its table counting from there.
    std::unique_ptr<Control> prepared()
    {
        auto control = std::make_unique<Control>();
        GetParam().setup(*control, dir);
        // What the setup changed is reported before the operation, as a control reports it once back in its loop.
        control->state.reportChanges();
        // Starts the count at zero after the setup's own writes, so that a write number means the
        // same row in the counting run and in the failing ones.
        control->failAt(0);
        return control;
    }

    QTemporaryDir dir;
};

// A first run without a failure counts the writes. Then a fresh control is made for each of them
// and has just that one refused, from the first to the last, so each point at which the table can
// refuse is covered with no list of them to maintain.
TEST_P(OperationTest, AFailureAtAnyWriteLeavesEverythingAsItWas)
{
    AnsweringPrompt prompt(GetParam().answer);
    int writes = 0;
    {
        const std::unique_ptr<Control> done = prepared();
        const QStringList before = done->everything();
        GetParam().run(*done, dir);
        writes = done->writes();
        // Guards the test itself: an operation that did nothing would pass the comparisons below.
        ASSERT_NE(done->everything(), before) << "the operation changed nothing";
    }
    ASSERT_GT(writes, 0);
    for (int failing = 1; failing <= writes; ++failing) {
        const std::unique_ptr<Control> control = prepared();
        control->failAt(failing);
        // Taken from this very control, as the addresses in the lines differ between controls.
        const QStringList before = control->everything();
        EXPECT_ANY_THROW(GetParam().run(*control, dir)) << "write " << failing << " of " << writes;
        control->failAt(0);
        EXPECT_EQ(firstDifference(before, control->everything()), QString())
            << "failed at write " << failing << " of " << writes;
    }
}

// A row that does not hold what its work holds is marked for the next save;
// a work of the plan that the operation left alone is not.
TEST_P(OperationTest, MarksEveryWorkWhoseRowItLeftBehindAndNoOther)
{
    AnsweringPrompt prompt(GetParam().answer);
    const std::unique_ptr<Control> control = prepared();
    Control &c = *control;
    c.state.changes().clear();
    // Keyed by address, so a work made by the operation has no entry and counts as changed below.
    // The calculated members are left out.
    std::map<const CTask *, QString> before;
    for (const CTask *work : c.reached())
        before[work] = otherMembers(*work).join(u'|') + place(*work);

    GetParam().run(c, dir);

    const WorkChanges marked = c.state.changes();
    // A mark on all works at once would say nothing about single ones.
    ASSERT_FALSE(marked.all());
    std::set<int32_t> changed;
    for (const CTask *work : c.reached()) {
        const auto found = before.find(work);
        if (found == before.end() || found->second != otherMembers(*work).join(u'|') + place(*work))
            changed.insert(work->Id);
    }
    // A marked id passes if its work changed or is no longer in the plan, as after a deletion.
    for (int32_t id : marked.ids())
        EXPECT_TRUE(changed.contains(id) || !c.at(id)) << "work " << id << " marked but left alone";

    // Each unmarked work's row holds what writing the work would give it.
    for (const CTaskPtr &work : *c.state.Tasks) {
        // A marked work's row may lag behind until the next save, so only the others are compared.
        if (marked.contains(work->Id))
            continue;
        const QString ofWork = QStringLiteral("ID = ?");
        // Read before the trial write. The row is then written from the work and read again, and a
        // column that differs was stale; this needs no list of which member goes into which
        // column.
        const QStringList stored = c.table(ofWork, {work->Id});
        Savepoint trial(c.state.liveDatabase());
        SaveTaskRecord(c.state.worksCursor(), *work);
        EXPECT_EQ(c.table(ofWork, {work->Id}), stored) << "work " << work->Id << " left unmarked with a stale row";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OperationTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<OperationCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace varo
