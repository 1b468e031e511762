#include "filedialogchooser.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

namespace varo {

QString FileDialogChooser::dialogFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(u';', u' ') + u')';
    return filters.join(QStringLiteral(";;"));
}

QString FileDialogChooser::choose(Mode mode)
{
    QFileDialog::Options options;
    if (!(Flags & OverwritePrompt))
        options |= QFileDialog::DontConfirmOverwrite;
    QWidget *parent = QApplication::activeWindow();
    if (mode == Mode::Folder)
        return QFileDialog::getExistingDirectory(parent, DialogTitle, FileName);
    const QString filter = dialogFilter(Filter);
    return mode == Mode::Open ? QFileDialog::getOpenFileName(parent, DialogTitle, FileName, filter, nullptr, options)
                              : QFileDialog::getSaveFileName(parent, DialogTitle, FileName, filter, nullptr, options);
}

} // namespace varo
