// Opens an old Jet plan file through the store as a host does, for the test
// that kills the host while the file is converted: jetopener <file>. Exits
// with 0 once the file was opened.
#include "base/silentprompt.h"
#include "state/controlstate.h"
#include "store/planfiles.h"
#include "store/workingdatabase.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    varo::SilentPrompt prompt;
    varo::Prompt::install(&prompt);
    bool opened = false;
    {
        varo::ControlState state;
        varo::CreateWorkingDatabase(state);
        QString file = QString::fromLocal8Bit(argv[1]);
        opened = varo::OpenFile(state, file);
    }
    varo::Prompt::install(nullptr);
    return opened ? 0 : 1;
}
