// Predecessors typed into the grid's cell, key by key, near summaries: a
// relation that closes a loop through summaries' relations is refused with
// one message and the plan keeps its relations; one beside such a loop is
// taken.
#include "controlfixture.h"
#include "qstringprinter.h"
#include "relationloops.h"
#include "scriptedprompt.h"

#include "model/ctasks.h"
#include "shell/taskgridbinding.h"
#include "shell/taskgridwidget.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace varo {
namespace {

// Used both to place the cursor for typing and to read the cell back, so the two must stay on the
// same column.
constexpr int32_t predecessorColumn = 6;

//! The relation lists of every work, by id.
std::map<int32_t, std::pair<QString, QString>> relationsOf(const CTasks &plan)
{
    // The lists are held by value, so a snapshot taken before an edit does not follow later
    // changes to the works and can be compared with a second one.
    std::map<int32_t, std::pair<QString, QString>> lists;
    for (const CTaskPtr &work : plan)
        lists[work->Id] = {work->join, work->join1};
    return lists;
}

//! The plan document of the works and relations of \a c, with codes by position.
QString documentOf(const RelationLoopCase &c)
{
    // Each link is written at both its ends: a link from 2 to 4 puts an entry for 4 in join1[2]
    // and an entry for 2 in join[4].
    std::map<int32_t, QString> join;
    std::map<int32_t, QString> join1;
    for (const RelationLoopCase::Link &link : c.links) {
        join1[link.from] += relationEntry(link.to, link) + u';';
        join[link.to] += relationEntry(link.from, link) + u';';
    }
    std::map<int32_t, QString> codes;
    std::map<int32_t, int> children;
    std::map<int32_t, int> levels;
    QString tasks;
    // A parent must come before its children in the works, since its code and level are looked up
    // here. Parent 0 means top level: the first child of the second top work gets code 002.001 and
    // level 2.
    for (const auto &[id, parent] : c.works) {
        const int position = ++children[parent];
        const QString segment = QStringLiteral("%1").arg(position, 3, 10, QLatin1Char('0'));
        codes[id] = parent ? codes[parent] + u'.' + segment : segment;
        levels[id] = parent ? levels[parent] + 1 : 1;
    }
    int row = 0;
    // A second pass is needed because the child counts are complete only after the first. They
    // decide childnum and the plantime, 0 for a work with children and 2 for one without.
    for (const auto &[id, parent] : c.works) {
        // Each arg call fills the lowest marker left, so the calls must follow the numbering; the
        // first fills both uses of %1.
        tasks += QStringLiteral("<task><id>%1</id><name>W%1</name><wbs>%2</wbs><blevel>%3</blevel><kind>0</kind>"
                                "<join>%4</join><join1>%5</join1><childnum>%6</childnum><drawnum>%7</drawnum>"
                                "<plantime>%8</plantime></task>")
                     .arg(id)
                     .arg(codes[id])
                     .arg(levels[id])
                     .arg(join[id], join1[id])
                     .arg(children[id])
                     .arg(++row)
                     .arg(children[id] ? 0 : 2);
    }
    return QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?><root name=\"loops\" startdate=\"2027-03-01\">"
                          "<tasks>%1</tasks></root>")
        .arg(tasks);
}

class GridRelationLoops : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The grid can take keyboard focus only in an active window, so activation is awaited
        // before keys are sent.
        control->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(control.get()));
        control->setAllowEdit(true);
    }

    // A failed assertion ends this helper only; the calling test carries on.
    void open(const RelationLoopCase &c)
    {
        if (*c.document) {
            ASSERT_TRUE(control->ShowWorkInfoFromXmlFile(QStringLiteral(VARO_INTERCHANGE_DATA "/") + QString::fromLatin1(c.document), {}, {}));
        } else {
            ASSERT_TRUE(control->ShowWorkInfoFromXml(documentOf(c), {}, {}));
        }
    }

    //! Opens the predecessors cell of work \a id with Enter and types \a text over it, then Enter.
    void typePredecessors(int32_t id, const QString &text)
    {
        const CTaskPtr work = control->gTasks()->Item(QString::number(id));
        ASSERT_TRUE(work);
        // A work hidden under a collapsed summary has no row to type in.
        ASSERT_GT(work->HdtRow, 0) << "work " << id << " has no row";
        TaskGridWidget &grid = control->grid();
        grid.setFocus();
        grid.setRow(work->HdtRow);
        grid.setCol(predecessorColumn);
        QTest::keyClick(&grid, Qt::Key_Return);
        QLineEdit &editor = control->gridEditing().editorBox();
        ASSERT_TRUE(editor.isVisible());
        // Selecting all makes the typed text replace the cell's old list instead of adding to it.
        QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&editor, text);
        QTest::keyClick(&editor, Qt::Key_Return);
    }

    // Declared before the control, so it is there while the control is built and is destroyed
    // after it.
    ScriptedPrompt prompt;
    std::unique_ptr<UserControl1> control = placedControl(1200, 600);
};

} // namespace

TEST_F(GridRelationLoops, ARelationClosingALoopThroughSummariesIsRefusedOnce)
{
    for (const RelationLoopCase &c : relationLoopCases()) {
        SCOPED_TRACE(c.name);
        open(c);
        const CTaskPtr successor = control->gTasks()->Item(QString::number(c.added.to));
        ASSERT_TRUE(successor);
        const auto before = relationsOf(*control->gTasks());
        const QString shownBefore = control->grid().TextMatrix(successor->HdtRow, predecessorColumn);
        // The prompt gathers texts over all the cases, so only those past this count belong to the
        // current one.
        const qsizetype told = prompt.texts().size();
        // The whole list is retyped with the new entry last and no closing semicolon; an accepted
        // edit is expected to store it with one.
        typePredecessors(c.added.to, successor->join + relationEntry(c.added.from, c.added));
        if (c.refused) {
            EXPECT_EQ(prompt.texts().mid(told), QStringList {QStringLiteral("网络有回路！")});
            EXPECT_EQ(relationsOf(*control->gTasks()), before);
            EXPECT_EQ(control->grid().TextMatrix(successor->HdtRow, predecessorColumn), shownBefore);
        } else {
            EXPECT_EQ(prompt.texts().mid(told), QStringList());
            const QString entry = relationEntry(c.added.from, c.added) + u';';
            // The work fetched before typing is read again, so the edit has to change that same
            // object.
            EXPECT_TRUE(successor->join.endsWith(entry)) << successor->join.toStdString();
            EXPECT_TRUE(control->gTasks()->Item(QString::number(c.added.from))->join1.endsWith(
                relationEntry(c.added.to, c.added) + u';'));
        }
    }
}

// Two entries that each close a loop: the first refused ends the edit, told once.
TEST_F(GridRelationLoops, TwoEntriesClosingLoopsAreToldOnce)
{
    const RelationLoopCase &loop2 = relationLoopCases().front();
    open(loop2);
    const auto before = relationsOf(*control->gTasks());
    // The ids belong to the first case, so this test depends on the order of the cases.
    typePredecessors(2, QStringLiteral("4;5;"));
    // The fixture is new for each test, so a message told while opening the plan would fail this
    // too.
    EXPECT_EQ(prompt.texts(), QStringList {QStringLiteral("网络有回路！")});
    EXPECT_EQ(relationsOf(*control->gTasks()), before);
}

} // namespace varo
