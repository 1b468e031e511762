// Writes the sample plan file through the control's own members: the plan
// is built in a control's model, calculated, and saved as a plan file.
// Usage: varo_makesample FILE.npl
#include "buildingplan.h"

#include "base/filechooser.h"
#include "base/silentprompt.h"
#include "schedule/schedulecalc.h"
#include "state/controlstate.h"
#include "store/planfiles.h"
#include "store/workingdatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

namespace {

//! Answers the save dialog with the sample's path.
class SamplePath : public varo::FileChooser
{
public:
    explicit SamplePath(QString path) : m_path(std::move(path)) {}

protected:
    QString choose(Mode) override { return m_path; }

private:
    QString m_path;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: varo_makesample FILE.npl\n");
        return 2;
    }
    const QString path = args[1];
    varo::SilentPrompt silent;
    varo::Prompt::install(&silent);
    varo::ControlState state;
    varo::CreateWorkingDatabase(state);
    varo::BuildOfficeBuildingPlan(state);
    // The plan keeps the bar chart's options: relation lines, names, row lines and free float.
    state.printSet->mHDT->HdFree = QStringLiteral("LOG,NAM,HOL,FRE,");
    for (const varo::SilentPrompt::Shown &shown : silent.shown())
        std::fprintf(stderr, "%s\n", qPrintable(shown.text));
    if (!silent.shown().isEmpty() || !varo::ScheduleCalc(state.scheduleModel()).CalcKeyPath(true)) {
        std::fprintf(stderr, "the sample plan does not calculate\n");
        return 1;
    }
    QFile::remove(path);
    state.setFileChooser(std::make_shared<SamplePath>(path));
    varo::SaveToNPL(state);
    if (!QFile::exists(path)) {
        std::fprintf(stderr, "the sample plan was not saved\n");
        return 1;
    }
    std::printf("%d works written to %s\n", int(state.Tasks->Count()), qPrintable(path));
    return 0;
}
