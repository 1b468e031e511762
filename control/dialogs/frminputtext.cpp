/*
 * Lets the user type a note's text and choose its font, then hands the result over in public
 * fields. While the dialog is open, edits live in Text1 and m_textColor; accept() copies them to
 * the result fields together, and reject() just clears qOK, so the fields keep their former
 * values. changeFont() passes the text box's font through the chooser and puts the answer back on
 * the box.
 */
#include "frminputtext.h"

#include "base/fontchooser.h"
#include "device/qtmapping.h"
#include "ui/eventguard.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace varo {

using dialogs::twipsRect;

frmInputText::frmInputText(FontChooser &fontDialog, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , Text1(new QPlainTextEdit(this))
    , ctrShowBorder(new QCheckBox(QStringLiteral("显示边框"), this))
    , ctrShowDragPoint(new QCheckBox(QStringLiteral("显示引角"), this))
    , m_fontDialog(fontDialog)
    , Command1(new QPushButton(QStringLiteral("确定(&D)"), this))
    , Command2(new QPushButton(QStringLiteral("取消(&C)"), this))
    , Command3(new QPushButton(QStringLiteral("更改字体"), this))
{
    setWindowTitle(QStringLiteral("输入标注文字"));
    setFixedSize(twipsRect(0, 0, 4905, 3060).size());
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(0, -15, 4908, 2355));
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(9.75);
    Text1->setFont(font);
    QPalette white = Text1->palette();
    white.setColor(QPalette::Base, Qt::white);
    Text1->setPalette(white);

    ctrShowBorder->setObjectName(QStringLiteral("ctrShowBorder"));
    ctrShowBorder->setGeometry(twipsRect(540, 2490, 1050, 240));
    // Hidden, but its check state still counts: the opener's preset travels through it to
    // accept().
    ctrShowBorder->hide();
    ctrShowDragPoint->setObjectName(QStringLiteral("ctrShowDragPoint"));
    ctrShowDragPoint->setGeometry(twipsRect(540, 2805, 1050, 195));
    ctrShowDragPoint->hide();

    const struct
    {
        QPushButton *button;
        const char16_t *name;
        QRect place;
    } buttons[] = {{Command3, u"Command3", twipsRect(1935, 2565, 915, 396)},
                   {Command1, u"Command1", twipsRect(2940, 2565, 924, 396)},
                   {Command2, u"Command2", twipsRect(3960, 2565, 924, 396)}};
    for (const auto &b : buttons) {
        b.button->setObjectName(QString::fromUtf16(b.name));
        b.button->setGeometry(b.place);
        // None of the buttons answers Enter: Enter belongs to the text.
        b.button->setAutoDefault(false);
    }
    connect(Command1, &QPushButton::clicked, this, [this] { RunGuarded([this] { accept(); }); });
    connect(Command2, &QPushButton::clicked, this, &frmInputText::reject);
    connect(Command3, &QPushButton::clicked, this, [this] { RunGuarded([this] { changeFont(); }); });
}

void frmInputText::accept()
{
    // The fields are filled before QDialog::accept() closes the dialog, so code that reacts to its
    // signals already finds them complete.
    qOK = true;
    TemFont = Text1->font();
    TemStr = Text1->toPlainText();
    // Taken from m_textColor and not from the palette, so the opener's 0x00BBGGRR number comes
    // back unchanged.
    TemColor = m_textColor;
    bShowBorder = ctrShowBorder->isChecked();
    bShowDragPoint = ctrShowDragPoint->isChecked();
    QDialog::accept();
}

void frmInputText::setTextColor(int32_t colour)
{
    m_textColor = colour;
    QPalette palette = Text1->palette();
    palette.setColor(QPalette::Text, gfx::qt::color(gfx::Color(colour)));
    Text1->setPalette(palette);
}

void frmInputText::reject()
{
    // Needed when the same dialog object is run again: an earlier OK may have left qOK true.
    qOK = false;
    QDialog::reject();
}

void frmInputText::changeFont()
{
    QFont font = Text1->font();
    m_fontDialog.FontBold = font.bold();
    m_fontDialog.FontName = font.family();
    m_fontDialog.FontItalic = font.italic();
    m_fontDialog.FontSize = float(font.pointSizeF());
    m_fontDialog.Flags = FontChooser::ScreenFonts;
    if (!m_fontDialog.ShowFont())
        return;
    // The four chosen properties go onto the box's own font, so others, such as underline, stay.
    font.setBold(m_fontDialog.FontBold);
    font.setFamily(m_fontDialog.FontName);
    font.setItalic(m_fontDialog.FontItalic);
    // A size of 0 or less keeps the old one; QFont refuses such sizes, and pointSizeF() gives -1
    // for a font set in pixels.
    if (m_fontDialog.FontSize > 0)
        font.setPointSizeF(m_fontDialog.FontSize);
    Text1->setFont(font);
}

} // namespace varo
