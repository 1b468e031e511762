/*
 * Saves nodes and dummy works to a plan database and loads them again, checking the values that
 * return and how odd rows and older tables are treated. A set goes through SaveWnode or SaveFworks
 * into 节点表 or 虚工作, and GetWnode, used for both kinds, fills a second set to compare with it. Rows
 * that test a fault are written by SQL instead, directly into the table. The fixture gives every
 * test a temporary database of its own with the schema's tables, so no rows carry over between
 * tests.
 */
#include "model/cfworks.h"
#include "model/cnodes.h"
#include "db/database.h"
#include "db/dberror.h"
#include "store/dummyworktable.h"
#include "store/nodetable.h"
#include "store/planschema.h"
#include "vberrortesting.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varo {
namespace {

class NetworkTablesTest : public ::testing::Test
{
protected:
    NetworkTablesTest() { PlanSchema::createTables(db); }

    int rows(const QString &table)
    {
        // The name is joined into the SQL unquoted, so pass plain table names. count(*) gives one
        // row even for an empty table, which is why the result of next() is not tested.
        Recordset count = db.openRecordset(QStringLiteral("SELECT count(*) FROM ") + table);
        count.next();
        return count.value(0).toInt();
    }

    // Must stay declared before db: members are built in this order, and db's initializer asks dir
    // for its path. Destruction runs the other way, so db goes before the folder is removed.
    QTemporaryDir dir;
    Database db = Database::create(dir.filePath(QStringLiteral("plan.npl")));
};

// Copies the compared members into a tuple, so one EXPECT_EQ covers the lot. A member added to
// CNode is not checked until it is listed here.
auto nodeFields(const CNode &n)
{
    return std::tuple(n.n, n.Nx, n.Ny, n.color, n.Text, n.Tag, n.Stype, n.inNodSteam, n.outWkSteam, n.Visible);
}

TEST_F(NetworkTablesTest, NodesComeBackWithTheirStoredFieldsAndLongTextsWhole)
{
    CNodes nodes;
    // These coordinates are exact in binary, so comparing them with == after the round trip does
    // not depend on rounding.
    for (const auto &[key, nx, ny] : {std::tuple("3", 10.5f, 2.0f), std::tuple("7", 0.25f, 5.0f)}) {
        QString k = QString::fromLatin1(key);
        const CNodePtr node = nodes.Add(nx, ny, k);
        node->color = 255 * node->n;
        node->Text = QStringLiteral("节点编号很长的文字%1").arg(node->n);
        node->Tag = 1;
        node->Stype = 2;
        node->inNodSteam = QStringLiteral("1,");
        node->Visible = 1;
    }
    SaveWnode(nodes, db);

    CNodes loaded;
    QString stale = QStringLiteral("99");
    // A node already in the set before the load: the count of 2 below, not 3, shows that loading
    // replaces the contents.
    loaded.Add(1, 1, stale);
    GetWnode(loaded, db);
    ASSERT_EQ(loaded.Count(), 2);
    for (const CNodePtr &node : nodes) {
        CNode expected = *node;
        // Both members were given values before the save, yet are expected empty and 0 after the
        // load: a round trip does not bring them back.
        expected.inNodSteam.clear();
        expected.Visible = 0;
        EXPECT_EQ(nodeFields(*loaded.Item(QString::number(node->n))), nodeFields(expected));
    }
}

TEST_F(NetworkTablesTest, ARepeatedNodeNumberKeepsItsFirstRowAndAMissingTableLeavesTheSetEmpty)
{
    // The table accepts both rows with N = 4. The load keeps the one with Ny = 1 and passes over
    // Ny = 2 without an error. Item(1) below is a position, not the node's number.
    db.execute(QStringLiteral("INSERT INTO 节点表 (N, Ny) VALUES (4, 1), (4, 2)"));
    CNodes nodes;
    GetWnode(nodes, db);
    ASSERT_EQ(nodes.Count(), 1);
    EXPECT_EQ(nodes.Item(1)->Ny, 1);

    // The set still holds node 4 from the load above, so the 0 below shows that a missing table
    // empties it.
    db.execute(QStringLiteral("DROP TABLE 节点表"));
    GetWnode(nodes, db);
    EXPECT_EQ(nodes.Count(), 0);
}

TEST_F(NetworkTablesTest, DummyWorksComeBackWithTheirRelationTextUnchanged)
{
    CFworks works;
    // The quote in the relation would end an SQL literal early if the save joined the text into
    // its statement.
    works.Add(5, 3, 2, 255, QStringLiteral("F'S"), 1);
    works.Add(8, 5, 4, 0, QString());
    SaveFworks(works, db);

    CFworks loaded;
    GetWnode(loaded, db);
    ASSERT_EQ(loaded.Count(), 2);
    const CFworkPtr first = loaded.Item(1);
    EXPECT_EQ(std::tuple(first->E, first->S, first->Y, first->c, first->Mrel, first->Vh),
              std::tuple(5, 3, 2, 255, QStringLiteral("F'S"), uint8_t(1)));
    // isEmpty() is true for a null and for an empty QString, so either is accepted for a relation
    // saved empty.
    EXPECT_TRUE(loaded.Item(2)->Mrel.isEmpty());
}

// An old file's dummy-work table has neither REL nor VH.
TEST_F(NetworkTablesTest, AnOldDummyWorkTableLoadsAndGetsItsColumnsOnSave)
{
    db.execute(QStringLiteral("DROP TABLE 虚工作"));
    db.execute(QStringLiteral("CREATE TABLE 虚工作 (E INTEGER, S INTEGER, Y INTEGER, C INTEGER)"));
    // The Null C is expected to load as 0, whereas a Null in an existing REL column raises error
    // 94 in the next test.
    db.execute(QStringLiteral("INSERT INTO 虚工作 (E, S, Y, C) VALUES (2, 1, 3, NULL)"));
    CFworks works;
    GetWnode(works, db);
    ASSERT_EQ(works.Count(), 1);
    EXPECT_EQ(std::tuple(works.Item(1)->c, works.Item(1)->Mrel, works.Item(1)->Vh), std::tuple(0, QString(), uint8_t(0)));

    // The table has no REL column yet, so this text can come back only if the save adds one.
    works.Item(1)->Mrel = QStringLiteral("SS");
    SaveFworks(works, db);
    CFworks loaded;
    GetWnode(loaded, db);
    EXPECT_EQ(loaded.Item(1)->Mrel, QStringLiteral("SS"));
}

// A row the old engine could not read raises; the rows before it are loaded.
TEST_F(NetworkTablesTest, ANullRelationOrAVerticalFlagBeyondAByteIsRefused)
{
    // rel is a piece of SQL, not a value: NULL stands bare and texts bring their own quotes. An
    // error of 0 means that the load must succeed.
    struct Case
    {
        const char *rel;
        int vh;
        int error;
    };
    const Case cases[] = {
        {"NULL", 0, 94}, // invalid use of Null
        {"'FS'", 256, VbError::Overflow},
        {"'FS'", -1, VbError::Overflow},
        {"'FS'", 255, 0},
    };
    for (const Case &c : cases) {
        db.execute(QStringLiteral("DELETE FROM 虚工作"));
        // The sound row goes in first, so a refusal of the second leaves a count of 1, and a full
        // load gives 2. With VH, 256 and -1 lie just outside a byte and 255 is the largest
        // accepted.
        db.execute(QStringLiteral("INSERT INTO 虚工作 (E, S, Y, C, REL, VH) VALUES (2, 1, 3, 0, 'SS', 1)"));
        db.execute(QStringLiteral("INSERT INTO 虚工作 (E, S, Y, C, REL, VH) VALUES (4, 2, 3, 0, %1, %2)")
                       .arg(QString::fromLatin1(c.rel))
                       .arg(c.vh));
        CFworks works;
        EXPECT_EQ(errorNumberOf([&] { GetWnode(works, db); }), c.error) << c.rel << " " << c.vh;
        EXPECT_EQ(works.Count(), c.error ? 1 : 2) << c.rel << " " << c.vh;
        if (!c.error) {
            EXPECT_EQ(works.Item(2)->Vh, uint8_t(255));
        }
    }
}

TEST_F(NetworkTablesTest, ASaveThatFailsMidwayLeavesTheTablesAsTheyWere)
{
    CFworks works;
    works.Add(2, 1, 0, 0, QStringLiteral("FS"));
    SaveFworks(works, db);
    CNodes nodes;
    QString key = QStringLiteral("1");
    nodes.Add(0, 0, key);
    SaveWnode(nodes, db);

    // Set up after the first saves, and refusing number 99 alone. RAISE(ABORT) undoes just the
    // failing statement and leaves an open transaction open, so getting back rows deleted or
    // written earlier in the save takes a rollback.
    for (const char16_t *trigger : {u"CREATE TRIGGER r1 BEFORE INSERT ON 虚工作 WHEN NEW.E = 99 BEGIN SELECT RAISE(ABORT, 'no'); END",
                                    u"CREATE TRIGGER r2 BEFORE INSERT ON 节点表 WHEN NEW.N = 99 BEGIN SELECT RAISE(ABORT, 'no'); END"})
        db.execute(QString::fromUtf16(trigger));
    works.Add(99, 1, 0, 0, QStringLiteral("FS"));
    key = QStringLiteral("99");
    nodes.Add(0, 0, key);
    EXPECT_THROW(SaveFworks(works, db), DbError);
    EXPECT_THROW(SaveWnode(nodes, db), DbError);
    // A count of 0 would mean that the old rows were cleared and not restored.
    EXPECT_EQ(rows(QStringLiteral("虚工作")), 1);
    EXPECT_EQ(rows(QStringLiteral("节点表")), 1);
}

} // namespace
} // namespace varo
