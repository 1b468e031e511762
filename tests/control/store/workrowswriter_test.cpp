#include "db/database.h"
#include "db/dberror.h"
#include "state/controlstate.h"
#include "store/workingdatabase.h"
#include "store/workrowswriter.h"

#include "model/ctask.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace varo {
namespace {

struct Writing
{
    Writing() { CreateWorkingDatabase(state); }

    //! Works with the ids \a ids, in a list of their own.
    static std::vector<CTaskPtr> works(std::initializer_list<int32_t> ids)
    {
        std::vector<CTaskPtr> made;
        for (const int32_t id : ids) {
            made.push_back(CTask::create());
            made.back()->Id = id;
            made.back()->WBS = QStringLiteral("%1").arg(id / 10, 3, 10, QLatin1Char('0'));
        }
        return made;
    }

    QStringList ids()
    {
        QStringList listed;
        Recordset rows = state.liveDatabase().openRecordset(QStringLiteral("SELECT ID FROM 工作表 ORDER BY rowid"));
        while (rows.next())
            listed << rows.value(0).toString();
        return listed;
    }

    ControlState state;
};

// Rows come in the order handed, however the works were handed; the first that cannot be written ends the writing.
TEST(WorkRowsWriter, WritesInTheOrderHandedAndStopsAtTheFirstFailure)
{
    Writing writing;
    {
        WorkRowsWriter rows(writing.state.liveDatabase(), writing.state.worksCursor());
        rows.add(Writing::works({10, 20}));
        rows.add({});
        rows.add(Writing::works({30}));
        rows.finish();
        EXPECT_TRUE(rows.keep(3));
    }
    EXPECT_EQ(writing.ids(), (QStringList {u"10"_qs, u"20"_qs, u"30"_qs}));

    writing.state.liveDatabase().execute(QStringLiteral(
        "CREATE TRIGGER refused BEFORE INSERT ON 工作表 WHEN NEW.ID = 50 BEGIN SELECT RAISE(ABORT, 'no'); END"));
    WorkRowsWriter rows(writing.state.liveDatabase(), writing.state.worksCursor());
    rows.add(Writing::works({40, 50, 60}));
    rows.add(Writing::works({70}));
    EXPECT_THROW(rows.finish(), DbError);
    EXPECT_FALSE(rows.keep(4));
    EXPECT_EQ(writing.ids(), (QStringList {u"10"_qs, u"20"_qs, u"30"_qs, u"40"_qs}));
}

// A writer given up midway (the read failed) lets go of what it was still handed, without waiting for more.
TEST(WorkRowsWriter, AWriterGivenUpDropsWhatIsLeft)
{
    Writing writing;
    {
        Transaction transaction(writing.state.liveDatabase());
        WorkRowsWriter rows(writing.state.liveDatabase(), writing.state.worksCursor());
        for (int32_t batch = 1; batch <= 50; ++batch) {
            std::vector<CTaskPtr> works;
            for (int32_t i = 0; i < 100; ++i) {
                works.push_back(CTask::create());
                works.back()->Id = batch * 1000 + i;
            }
            rows.add(std::move(works));
        }
    }
    EXPECT_TRUE(writing.ids().isEmpty());
}

} // namespace
} // namespace varo
