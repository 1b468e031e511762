// A host without a screen: it answers the control's messages itself, opens
// a plan, saves it under another name through the file chooser seam and
// hears the control's events. The README's embedding section shows it.
// minihost PLAN SAVED: exits 0 once SAVED holds the plan.
#include "base/filechooser.h"
#include "base/prompt.h"
#include "model/ctask.h"
#include "shell/usercontrol1.h"

#include <QApplication>
#include <QFile>
#include <cstdio>

// Messages go to the error stream; each question gets its default button.
class ConsolePrompt : public varo::Prompt
{
public:
    Answer ask(const QString &text, Icon, Buttons buttons, const QString &, DefaultButton defaultButton) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return defaultAnswer(buttons, defaultButton);
    }
};

// The file dialog answers with a file the host chose beforehand.
class FixedFile : public varo::FileChooser
{
public:
    explicit FixedFile(QString path) : m_path(std::move(path)) {}

protected:
    QString choose(Mode) override { return m_path; }

private:
    QString m_path;
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: minihost PLAN SAVED\n");
        return 2;
    }
    // Before the first control: a control keeps the prompt a host installed.
    ConsolePrompt prompt;
    varo::Prompt::install(&prompt);

    const QString saved = QString::fromLocal8Bit(argv[2]);
    varo::UserControl1 control(nullptr, std::make_shared<FixedFile>(saved));
    QObject::connect(&control, &varo::UserControl1::TaskClick, [](const varo::CTaskPtr &task) {
        std::printf("TaskClick %d\n", task ? task->Id : 0);
    });
    QString plan = QString::fromLocal8Bit(argv[1]);
    if (!control.OpenFile(plan))
        return 1;
    control.SaveToNPL();
    return QFile::exists(saved) ? 0 : 1;
}
