/*
 * Shows a colour swatch and a fill-style list for each kind of bar, plus a style list for the
 * border, and moves their values to and from the print settings. One table ties each row's caption
 * to the members it edits, so the constructor, load() and apply() walk the same indexes. Nothing
 * reaches the settings before apply(), which expects load() to have filled the controls.
 */
#include "styletab.h"

#include "base/colorchooser.h"
#include "colorswatch.h"
#include "device/printset.h"
#include "fillstylelist.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace varo {

namespace {

struct StyleRow
{
    const char16_t *caption;
    //! None for the border row, which has no colour.
    int32_t PrintSet::*color;
    int16_t PrintSet::*style;
};

// The border row must stay last: its colour member is null, and the loops that read a colour stop
// at BarRows.
const StyleRow Rows[StyleTab::BarRows + 1] = {
    {u"关键工作", &PrintSet::WGJC, &PrintSet::StyleGJ},   {u"非关键工作", &PrintSet::WYBC, &PrintSet::StyleYB},
    {u"完成工作量", &PrintSet::WdoneC, &PrintSet::StyleDone}, {u"资源", &PrintSet::ZYC, &PrintSet::StyleZY},
    {u"自由时间", &PrintSet::WfreeC, &PrintSet::StyleFree},   {u"边框", nullptr, &PrintSet::StyleBorder},
};

const QString SwatchTip = u"单击颜色区可更改颜色"_qs;

} // namespace

StyleTab::StyleTab(PrintSet &print, ColorChooser &colorDialog, QWidget *parent)
    : QWidget(parent), m_print(print), m_colorDialog(colorDialog)
{
    auto *frame = new QGroupBox(u"颜色·横道图填充样式"_qs, this);
    frame->setObjectName(u"Frame4"_qs);
    frame->setToolTip(SwatchTip);
    auto *grid = new QGridLayout(frame);
    for (int i = 0; i <= BarRows; ++i) {
        grid->addWidget(new QLabel(QString::fromUtf16(Rows[i].caption), frame), i, 0);
        const bool border = i == BarRows;
        ImageCombo1[i] = new FillStyleList(border ? FillStyleList::Border : FillStyleList::Bars, frame);
        grid->addWidget(ImageCombo1[i], i, 2);
        // The border gets no swatch, and picture3 has no slot for this index.
        if (border)
            continue;
        picture3[i] = new ColorSwatch(frame);
        picture3[i]->setToolTip(SwatchTip);
        grid->addWidget(picture3[i], i, 1);
        connect(picture3[i], &ColorSwatch::clicked, this, [this, i] { chooseColor(i); });
    }
    grid->setColumnStretch(3, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addStretch();
}

void StyleTab::load()
{
    for (int i = 0; i <= BarRows; ++i) {
        if (i < BarRows)
            picture3[i]->setColor(m_print.*Rows[i].color);
        ImageCombo1[i]->setStyleCode(m_print.*Rows[i].style);
    }
}

// Empty means no objection; a list without a selection is no error, since apply() passes over it.
QString StyleTab::refusal() const
{
    return {};
}

void StyleTab::apply()
{
    for (int i = 0; i < BarRows; ++i)
        m_print.*Rows[i].color = picture3[i]->color();
    for (int i = 0; i <= BarRows; ++i)
        if (const std::optional<int16_t> style = ImageCombo1[i]->styleCode())
            m_print.*Rows[i].style = *style;
}

void StyleTab::chooseColor(int index)
{
    // One dialog serves all swatches, so its Color is set before each showing and holds the answer
    // afterwards.
    m_colorDialog.Color = picture3[index]->color();
    if (m_colorDialog.ShowColor())
        picture3[index]->setColor(m_colorDialog.Color);
}

} // namespace varo
