#pragma once

#include "netfixture.h"
#include "netedit/dlgadd.h"
#include "schedule/schedulecalc.h"
#include "scriptedfilechooser.h"
#include "scriptedprompt.h"
#include "db/database.h"
#include "db/recordset.h"
#include "store/planfiles.h"

#include <QTemporaryDir>
#include <functional>
#include <optional>

namespace varo {

//! The new-work prompt answered from a script: confirmed with a name and the proposed duration, or cancelled.
class ScriptedDlgAdd : public DlgAdd
{
public:
    bool confirm = true;
    QString name = QStringLiteral("新工作");
    std::optional<QString> duration;
    QStringList captions;
    QStringList proposedNames;
    QList<int16_t> proposedDays;
    //! What the host does while the prompt is open.
    std::function<void()> whileShown;

protected:
    void showModal() override
    {
        if (whileShown)
            whileShown();
        captions << Caption;
        proposedNames << strname;
        proposedDays << intTime;
        if (confirm)
            OKButton_Click(name, duration.value_or(QString::number(intTime)));
        else
            CancelButton_Click();
    }
};

/*!
 * Works 10 (node 1 to 2, 5 days) and 20 (node 2 to 3, 3 days, after 10) on
 * row 1, calculated and saved; node 4 alone on row 3 at day 12.
 */
struct NetPlan : NetFixture
{
    NetPlan()
    {
        a = work(10, 1, 2, 1, 5, QStringLiteral("001"));
        b = work(20, 2, 3, 1, 3, QStringLiteral("002"));
        QString fs = QStringLiteral("FS");
        state.Tasks->addLink(QStringLiteral("10"), QStringLiteral("20"), fs, 0);
        node(1, 0, 1);
        node(2, 5, 1);
        node(3, 8, 1);
        node(4, 12, 3);
        arrow(a, 0, 5);
        arrow(b, 5, 8);
        state.Project->taskMaxID = 20;
        context.dlgAdd = dialog;
        context.rebuildNodeStreams();
        EXPECT_TRUE(ScheduleCalc(state.scheduleModel()).CalcKeyPath(true));
    }

    //! The plan saved into a plan file and read back by another control.
    std::unique_ptr<ControlState> savedAndRead()
    {
        const QString path = dir.filePath(QStringLiteral("net.npl"));
        auto files = std::make_shared<ScriptedFileChooser>();
        files->answerNext(path);
        state.setFileChooser(files);
        {
            ScriptedPrompt prompt;
            SaveToNPL(state);
            EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("保存完毕！")});
        }
        auto read = std::make_unique<ControlState>();
        CreateWorkingDatabase(*read);
        auto readFiles = std::make_shared<ScriptedFileChooser>();
        readFiles->answerNext(path);
        read->setFileChooser(readFiles);
        EXPECT_TRUE(ReadNPL(*read));
        return read;
    }

    //! The rows of the live works table, as "id:PlanTime".
    QStringList storedWorks()
    {
        QStringList rows;
        Recordset rs = state.liveDatabase().openRecordset(QStringLiteral("SELECT ID, PlanTime FROM 工作表 ORDER BY ID"));
        while (rs.next())
            rows << rs.value(0).toString() + u':' + rs.value(1).toString();
        return rows;
    }

    QTemporaryDir dir;
    std::shared_ptr<ScriptedDlgAdd> dialog = std::make_shared<ScriptedDlgAdd>();
    CTaskPtr a;
    CTaskPtr b;
};

} // namespace varo
