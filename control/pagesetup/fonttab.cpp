/*
 * Edits the print fonts on private copies. load() reads them from the page model through the Fonts
 * table, chooseFont() passes one copy through the font dialog and back, and apply() stores the
 * copies in the model. One row index runs through the table, the copies and the widget arrays, so
 * their order must agree. load() has to run before apply(), which otherwise stores default-made
 * fonts.
 */
#include "fonttab.h"

#include "base/fontchooser.h"
#include "base/vbnumbers.h"
#include "colorswatch.h"
#include "device/printset.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace varo {

namespace {

// Ties a row's labels to its pair of accessors in the page model. get returns a copy, so changing
// that font does not reach the model until set is called.
struct FontRow
{
    const char16_t *caption;
    const char16_t *tip;
    FontType (*get)(const PrintSet &);
    void (*set)(PrintSet &, const FontType &);
};

// The position here is the index chooseFont() takes. A null tip leaves the row without a tooltip.
const FontRow Fonts[FontTab::Rows] = {
    {u"标题字体：", u"标题字体设置", [](const PrintSet &p) { return p.TitleFont(); },
     [](PrintSet &p, const FontType &f) { p.setTitleFont(f); }},
    {u"说明字体：", u"标注字体设置", [](const PrintSet &p) { return p.RemarkFont(); },
     [](PrintSet &p, const FontType &f) { p.setRemarkFont(f); }},
    {u"标尺字体：", nullptr, [](const PrintSet &p) { return p.TimeFont(); },
     [](PrintSet &p, const FontType &f) { p.setTimeFont(f); }},
    {u"工序字体：", nullptr, [](const PrintSet &p) { return p.WorkFont(); },
     [](PrintSet &p, const FontType &f) { p.setWorkFont(f); }},
    {u"图签字体：", nullptr, [](const PrintSet &p) { return p.SignFont(); },
     [](PrintSet &p, const FontType &f) { p.setSignFont(f); }},
};

// The box is disabled because its text is only a display: showFont() fills it and nothing reads it
// back.
QLineEdit *displayBox(QWidget *parent, int width)
{
    auto *box = new QLineEdit(parent);
    box->setEnabled(false);
    box->setFixedWidth(width);
    return box;
}

} // namespace

FontTab::FontTab(PrintSet &print, FontChooser &fontDialog, QWidget *parent)
    : QWidget(parent), m_print(print), m_fontDialog(fontDialog)
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    for (int i = 0; i < Rows; ++i) {
        auto *frame = new QGroupBox(this);
        if (Fonts[i].tip)
            frame->setToolTip(QString::fromUtf16(Fonts[i].tip));
        auto *row = new QHBoxLayout(frame);
        row->setContentsMargins(6, 2, 6, 2);
        nameBox[i] = displayBox(frame, 110);
        sizeBox[i] = displayBox(frame, 40);
        picture1[i] = new ColorSwatch(frame);
        Command4[i] = new QPushButton(u"设置"_qs, frame);
        row->addWidget(new QLabel(QString::fromUtf16(Fonts[i].caption), frame));
        row->addWidget(nameBox[i]);
        row->addWidget(new QLabel(u"大小："_qs, frame));
        row->addWidget(sizeBox[i]);
        row->addWidget(new QLabel(u"颜色："_qs, frame));
        row->addWidget(picture1[i]);
        row->addStretch();
        row->addWidget(Command4[i]);
        layout->addWidget(frame);
        // The row number is captured by value, so each button keeps its own row after the loop has
        // moved on.
        connect(Command4[i], &QPushButton::clicked, this, [this, i] { chooseFont(i); });
    }
    layout->addStretch();
}

void FontTab::load()
{
    for (int i = 0; i < Rows; ++i) {
        m_fonts[i] = Fonts[i].get(m_print);
        showFont(i);
    }
}

// A font taken from the dialog needs no check, and an empty text is how a tab tells the page
// set-up that it has no objection.
QString FontTab::refusal() const
{
    return {};
}

void FontTab::apply()
{
    for (int i = 0; i < Rows; ++i)
        Fonts[i].set(m_print, m_fonts[i]);
}

void FontTab::chooseFont(int index)
{
    // A reference into the tab's copies, so an accepted choice lands there at once. The one dialog
    // serves all rows, so its fields are set from this row first; otherwise it would open with the
    // font of the row edited before.
    FontType &font = m_fonts[index];
    m_fontDialog.FontName = font.FontName;
    m_fontDialog.FontSize = font.FontSize;
    m_fontDialog.FontColor = font.FontColor;
    m_fontDialog.FontItalic = font.FontItalic;
    m_fontDialog.FontBold = font.FontBold;
    m_fontDialog.FontUnderline = font.FontUnderline;
    m_fontDialog.Flags = FontChooser::ScreenFonts | FontChooser::PrinterFonts | FontChooser::Effects;
    if (!m_fontDialog.ShowFont())
        return;
    // Strikeout is not the dialog's to change: the record keeps its own.
    font.FontName = m_fontDialog.FontName.isEmpty() ? u"宋体"_qs : m_fontDialog.FontName;
    font.FontSize = m_fontDialog.FontSize;
    font.FontColor = m_fontDialog.FontColor;
    font.FontItalic = m_fontDialog.FontItalic;
    font.FontBold = m_fontDialog.FontBold;
    font.FontUnderline = m_fontDialog.FontUnderline;
    showFont(index);
}

void FontTab::showFont(int index)
{
    nameBox[index]->setText(m_fonts[index].FontName);
    sizeBox[index]->setText(vb::singleText(m_fonts[index].FontSize));
    picture1[index]->setColor(m_fonts[index].FontColor);
}

} // namespace varo
