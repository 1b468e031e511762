/*
 * Shows the new-work prompt as a modal dialog that is built afresh for each call. The fields start
 * from strname and intTime, and the outcome goes back through OKButton_Click or CancelButton_Click
 * of the base class.
 */
#include "netwindow/dlgaddwindow.h"

#include "ui/eventguard.h"
#include "ui/twips.h"
#include "ui/updownbuttons.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace varo {

void DlgAddWindow::showModal()
{
    QDialog dialog(m_owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog.setObjectName(QStringLiteral("dlgAdd"));
    dialog.setWindowTitle(Caption);
    dialog.setMinimumWidth(dialogs::twipsRect(0, 0, 5445, 1080).width());
    auto *text1 = new QLineEdit(strname, &dialog);
    text1->setObjectName(QStringLiteral("Text1"));
    text1->selectAll();
    auto *text2 = new QLineEdit(QString::number(intTime), &dialog);
    text2->setObjectName(QStringLiteral("Text2"));
    auto *upDown = new UpDownButtons(text2, 1, 500, &dialog);
    auto *ok = new QPushButton(QStringLiteral("确定"), &dialog);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("取消"), &dialog);
    cancel->setObjectName(QStringLiteral("CancelButton"));

    auto *grid = new QGridLayout(&dialog);
    grid->addWidget(new QLabel(QStringLiteral("工作名称："), &dialog), 0, 0);
    grid->addWidget(text1, 0, 1, 1, 2);
    grid->addWidget(ok, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("持续时间："), &dialog), 1, 0);
    grid->addWidget(text2, 1, 1);
    grid->addWidget(upDown, 1, 2);
    grid->addWidget(cancel, 1, 3);

    // The lambdas may capture locals by reference because exec() below runs inside this function.
    // If the check returns false or fails in the guard, accept() is not reached and the dialog
    // stays open.
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
        RunGuarded([&] {
            if (OKButton_Click(text1->text(), text2->text()))
                dialog.accept();
        });
    });
    // Esc and the close box end the prompt as Cancel does.
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    // The name is already selected, so typing replaces the proposal straight away.
    text1->setFocus();
    // Every ending other than an accepted OK comes through here, so the cancel handling needs no
    // code of its own in the button.
    if (dialog.exec() != QDialog::Accepted)
        CancelButton_Click();
}

} // namespace varo
