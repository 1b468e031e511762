// The sample plan's network as a control holds it: the layout the window
// makes is the plan's own, so a save keeps it, a read brings it back, and the
// next plan read shows its own network, not the one before.
#include "state/controlstate.h"
#include "model/cfworks.h"
#include "model/cnodes.h"
#include "shell/usercontrol1.h"
#include "views/cdwlt.h"

#include "qstringprinter.h"
#include "scriptedfilechooser.h"
#include "scriptedprompt.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <ostream>
#include <tuple>
#include <vector>

namespace varo {

namespace {

using NodeRow = std::tuple<int32_t, float, int32_t, QString>;
using DummyRow = std::tuple<int32_t, int32_t, int32_t, QString, int>;

struct NetworkRows
{
    std::vector<NodeRow> nodes;
    std::vector<DummyRow> dummies;

    bool operator==(const NetworkRows &) const = default;
};

void PrintTo(const NetworkRows &rows, std::ostream *out)
{
    *out << rows.nodes.size() << " nodes, " << rows.dummies.size() << " dummy works";
}

NetworkRows rowsOf(const CNodes &nodes, const CFworks &dummies)
{
    NetworkRows rows;
    for (const CNodePtr &node : nodes)
        rows.nodes.emplace_back(node->n, node->Nx, node->Ny, node->Text);
    for (const CFworkPtr &dummy : dummies)
        rows.dummies.emplace_back(dummy->S, dummy->E, dummy->Y, dummy->Mrel, dummy->Vh);
    return rows;
}

class SampleNetwork : public ::testing::Test
{
protected:
    void SetUp() override
    {
        control->resize(1000, 600);
        QString sample = QStringLiteral(VARO_SAMPLE_PLAN);
        ASSERT_TRUE(control->OpenFile(sample));
    }

    //! Opens the network window as a user does, and closes it once it is shown.
    void openAndCloseNetwork()
    {
        QTimer::singleShot(0, [] {
            if (QWidget *window = QApplication::activeModalWidget())
                window->close();
        });
        control->ShowDWLT();
    }

    //! What the window shows.
    NetworkRows shown() const
    {
        const CDWLT &view = *control->gDWLT();
        return rowsOf(*view.dNodes, *view.dFws);
    }

    //! What the plan record holds, which the store saves and reads.
    NetworkRows held() const { return rowsOf(*control->state().dNodes, *control->state().dFws); }

    ScriptedPrompt prompt;
    std::shared_ptr<ScriptedFileChooser> files = std::make_shared<ScriptedFileChooser>();
    std::unique_ptr<UserControl1> control = std::make_unique<UserControl1>(nullptr, files);
    QTemporaryDir folder;
};

} // namespace

TEST_F(SampleNetwork, TheLayoutTheWindowMadeIsSavedAndReadBack)
{
    ASSERT_TRUE(held().nodes.empty());
    openAndCloseNetwork();
    const NetworkRows laidOut = shown();
    ASSERT_GT(laidOut.nodes.size(), 100u);
    ASSERT_FALSE(laidOut.dummies.empty());
    EXPECT_EQ(held(), laidOut);

    QString saved = folder.filePath(QStringLiteral("laid-out.npl"));
    files->answerNext(saved);
    control->SaveToNPL();
    EXPECT_EQ(prompt.texts(), QStringList {QStringLiteral("保存完毕！")});
    ASSERT_TRUE(control->OpenFile(saved));
    EXPECT_EQ(held(), laidOut);
    EXPECT_EQ(shown(), laidOut);
}

// The lift installation is a fixed window that its successor follows at once.
TEST_F(SampleNetwork, NoDummyWorkRunsBackInTime)
{
    openAndCloseNetwork();
    const CDWLT &view = *control->gDWLT();
    ASSERT_GT(view.dFws->Count(), 0);
    for (const CFworkPtr &dummy : *view.dFws) {
        const CNodePtr from = view.dNodes->Item(QString::number(dummy->S));
        const CNodePtr to = view.dNodes->Item(QString::number(dummy->E));
        ASSERT_TRUE(from && to) << dummy->Id;
        EXPECT_LE(from->Nx, to->Nx) << "dummy work " << dummy->Id;
    }
}

TEST_F(SampleNetwork, AnotherPlanReadShowsItsOwnNetwork)
{
    openAndCloseNetwork();
    ASSERT_FALSE(shown().nodes.empty());

    // The sample file holds no layout: read again, it shows none until the window lays it out.
    QString sample = QStringLiteral(VARO_SAMPLE_PLAN);
    ASSERT_TRUE(control->OpenFile(sample));
    EXPECT_TRUE(shown().nodes.empty());
    EXPECT_TRUE(shown().dummies.empty());
    openAndCloseNetwork();
    EXPECT_FALSE(shown().nodes.empty());
    EXPECT_EQ(held(), shown());
}

} // namespace varo
