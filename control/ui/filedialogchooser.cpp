/*
 * Shows Qt's file dialogs for a "desc|pattern" filter string and gives back the path picked, empty
 * when cancelled. Opening and folder picking go straight to Qt's static functions. Saving runs a
 * dialog of its own, since the filter the user ended on decides which extension is added, and the
 * overwrite question must wait for that name.
 */
#include "filedialogchooser.h"

#include "base/prompt.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace varo {

namespace {

//! The extensions of filter \a index ("*.wmf;*.emf" gives ".wmf", ".emf"); none for "*.*" and the like.
QStringList extensionsOf(const QString &filter, int index)
{
    const QStringList parts = filter.split(u'|');
    // Patterns stand at the odd places: filter 1 of "A|*.a|B|*.b;*.c" is part 3 and gives ".b" and
    // ".c".
    const qsizetype at = 2 * qsizetype(index) + 1;
    QStringList extensions;
    if (index < 0 || at >= parts.size())
        return extensions;
    for (const QString &pattern : parts[at].split(u';', Qt::SkipEmptyParts)) {
        const QString extension = pattern.trimmed().mid(1);
        if (pattern.trimmed().startsWith(u"*.") && !extension.contains(u'*') && !extension.contains(u'?'))
            extensions << extension;
    }
    return extensions;
}

} // namespace

QString FileDialogChooser::dialogFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // A last description without a pattern after it is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(u';', u' ') + u')';
    return filters.join(QStringLiteral(";;"));
}

QString FileDialogChooser::withExtension(const QString &typed, const QString &filter, int index)
{
    const QStringList extensions = extensionsOf(filter, index);
    if (typed.isEmpty() || extensions.isEmpty())
        return typed;
    // Any extension of the filter will do: under "*.wmf;*.emf" the name "a.EMF" stays, while
    // "a.txt" becomes "a.txt.wmf".
    for (const QString &extension : extensions)
        if (typed.endsWith(extension, Qt::CaseInsensitive))
            return typed;
    return typed + extensions.first();
}

QString FileDialogChooser::choose(Mode mode)
{
    QWidget *parent = QApplication::activeWindow();
    if (mode == Mode::Folder)
        return QFileDialog::getExistingDirectory(parent, DialogTitle, FileName);
    if (mode == Mode::Save)
        return chooseSaved(parent);
    return QFileDialog::getOpenFileName(parent, DialogTitle, FileName, dialogFilter(Filter));
}

QString FileDialogChooser::chooseSaved(QWidget *parent)
{
    QFileDialog dialog(parent, DialogTitle, FileName, dialogFilter(Filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog would ask about the name as typed; the question waits for the extension.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // The filter's place in the dialog is its index in Filter, as dialogFilter keeps the order;
    // -1, for a filter not found, leaves the name as typed.
    const int index = int(dialog.nameFilters().indexOf(dialog.selectedNameFilter()));
    const QString chosen = withExtension(dialog.selectedFiles().constFirst(), Filter, index);
    // Any answer but Yes ends like a cancelled dialog, with an empty path.
    if ((Flags & OverwritePrompt) && QFileInfo::exists(chosen)
        && Prompt::current().ask(QStringLiteral("   文件已经存在,覆盖吗?"), Prompt::Question, Prompt::YesNo, QString(),
                                 Prompt::SecondButton)
               != Prompt::AnswerYes)
        return {};
    return chosen;
}

} // namespace varo
