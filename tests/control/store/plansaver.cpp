// Saves a generated plan over a plan file, for the test that kills a save at
// any moment: plansaver <file> <works> <project name>. Exits with 0 once the
// save said it was done.
#include "base/prompt.h"
#include "chosenfile.h"
#include "state/controlstate.h"
#include "store/planfiles.h"
#include "store/workingdatabase.h"
#include "storeplan.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// Overwrites, and notes whether the save was reported done.
class OverwritingPrompt : public varo::Prompt
{
public:
    bool done = false;

    Answer ask(const QString &text, Icon, Buttons buttons, const QString &, DefaultButton) override
    {
        if (buttons != Ok)
            return AnswerYes;
        done = text == QStringLiteral("保存完毕！");
        if (!done)
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return AnswerOk;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    OverwritingPrompt prompt;
    varo::Prompt::install(&prompt);
    {
        varo::ControlState state({std::make_shared<varo::ChosenFile>(QString::fromLocal8Bit(argv[1]))});
        varo::CreateWorkingDatabase(state);
        const varo::CTasksPtr plan = varo::filledPlan(QString::fromLocal8Bit(argv[2]).toInt());
        for (const varo::CTaskPtr &work : *plan)
            state.Tasks->Add(work);
        state.Project->Name = QString::fromLocal8Bit(argv[3]);
        varo::SaveToNPL(state);
    }
    varo::Prompt::install(nullptr);
    return prompt.done ? 0 : 1;
}
