/*
 * Shows the page model's margins, lengths and preview page counts and writes back those the user
 * changed. load() adds the printer's unprintable edge to the margins and remembers the shown
 * texts; applyMargins() compares against these and takes the edge off again. Steps and typed
 * margins both end in UpDown1_Change(), which keeps them from falling below that edge. Without a
 * printer only the border choice is live.
 */
#include "pagesetup/marginstab.h"

#include "base/vbnumbers.h"
#include "device/printerinfo.h"
#include "device/printset.h"
#include "pagesetup/bordermodel.h"
#include "pagesetup/printerchoice.h"
#include "pagesetup/refusaltext.h"
#include "ui/updownbuttons.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace varo {

namespace {

// Margins are stepped in tenths of a centimetre, so 100 is 10.0 cm. It limits the buttons; a typed
// margin is held only by the paper check.
constexpr int GreatestMarginTenths = 100;
constexpr int MostPreviewPages = 600;
//! Half a metre of paper before the plan's first day is lead enough for any printout.
constexpr double GreatestLeadCm = 50;

//! A margin as its box shows it: one decimal, then "厘米".
QString marginText(double cm)
{
    // Rounds before formatting: 2.54 becomes 25.4, then 25, and shows as 2.5厘米. vb::Val() reads
    // the number back in spite of the unit behind it.
    return QString::number(vb::Round(cm * 10) / 10, 'f', 1) + u"厘米"_qs;
}

QString numberText(double value)
{
    return vb::singleText(float(value));
}

float valueOf(const QLineEdit *box)
{
    return float(vb::Val(box->text()));
}

} // namespace

MarginsTab::MarginsTab(PrintSet &print, const PrinterChoice &choice, QWidget *parent)
    : QWidget(parent), m_print(print), m_choice(choice)
{
    build();
    for (int m = Top; m <= Right; ++m) {
        const auto margin = Margin(m);
        connect(UpDown1[m], &UpDownButtons::Stepped, this, [this, margin](int delta) {
            // The step starts from the box's text, so it also counts from a value just typed:
            // 2.5厘米 is 25 tenths, and one step up gives 26, shown as 2.6厘米.
            UpDown1_Change(margin, std::clamp(tenthsOf(margin) + delta, 0, GreatestMarginTenths));
        });
        connect(Text1Margin[m], &QLineEdit::editingFinished, this, [this, margin] { Text1_Validate(margin); });
    }
    connect(ChkShowAll, &QCheckBox::toggled, this, [this] { ChkShowAll_Click(); });
}

void MarginsTab::build()
{
    // This layout must exist first, since buildMargins() and buildPages() add to it through
    // layout().
    auto *column = new QVBoxLayout(this);
    buildMargins();
    buildPages();
    column->addStretch(1);
}

void MarginsTab::buildMargins()
{
    auto *margins = new QGroupBox(u"页边距"_qs, this);
    auto *grid = new QGridLayout(margins);
    const std::array<QString, 4> labels{u"上边距"_qs, u"下边距"_qs, u"左边距"_qs, u"右边距"_qs};
    for (int m = Top; m <= Right; ++m) {
        Text1Margin[m] = new QLineEdit(margins);
        Text1Margin[m]->setObjectName(u"Text1_%1"_qs.arg(m + 2));
        // These buttons get no box to fill: the constructor's Stepped handler writes the text, so
        // the printer's edge is respected.
        UpDown1[m] = new UpDownButtons(nullptr, 0, GreatestMarginTenths, margins);
        // Two margins to a row, three grid columns to a margin: Bottom, index 1, goes to row 0,
        // column 3, and Left, index 2, to row 1, column 0.
        const int row = m / 2;
        const int col = (m % 2) * 3;
        grid->addWidget(new QLabel(labels[m], margins), row, col);
        grid->addWidget(Text1Margin[m], row, col + 1);
        grid->addWidget(UpDown1[m], row, col + 2);
    }
    ckBorderModel = new QCheckBox(u"标题在边框内部"_qs, margins);
    ckBorderModel->setObjectName(u"ckBorderModel"_qs);
    Ckds = new QCheckBox(u"页边距作用于所有页"_qs, margins);
    Ckds->setObjectName(u"Ckds"_qs);
    grid->addWidget(ckBorderModel, 2, 0, 1, 3);
    grid->addWidget(Ckds, 2, 3, 1, 3);
    layout()->addWidget(margins);
}

void MarginsTab::buildPages()
{
    auto *row = new QHBoxLayout;
    auto *pages = new QGroupBox(u"预览页数"_qs, this);
    auto *grid = new QGridLayout(pages);
    ChkShowAll = new QCheckBox(u"显示所有页"_qs, pages);
    ChkShowAll->setObjectName(u"ChkShowAll"_qs);
    ChkShowAll->setChecked(true);
    Text1_10 = new QLineEdit(pages);
    Text1_10->setObjectName(u"Text1_10"_qs);
    Text1_11 = new QLineEdit(pages);
    Text1_11->setObjectName(u"Text1_11"_qs);
    UpDown5 = new UpDownButtons(Text1_10, 1, MostPreviewPages, pages);
    UpDown6 = new UpDownButtons(Text1_11, 1, MostPreviewPages, pages);
    grid->addWidget(ChkShowAll, 0, 0, 1, 3);
    grid->addWidget(new QLabel(u"横向"_qs, pages), 1, 0);
    grid->addWidget(Text1_10, 1, 1);
    grid->addWidget(UpDown5, 1, 2);
    grid->addWidget(new QLabel(u"纵向"_qs, pages), 2, 0);
    grid->addWidget(Text1_11, 2, 1);
    grid->addWidget(UpDown6, 2, 2);
    row->addWidget(pages);

    auto *lengths = new QGridLayout;
    // Builds one labelled row in centimetres and returns its box. The box's name is the one passed
    // in.
    const auto addLength = [&](int line, const QString &label, const char *name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        lengths->addWidget(new QLabel(label, this), line, 0);
        lengths->addWidget(box, line, 1);
        lengths->addWidget(new QLabel(u"厘米"_qs, this), line, 2);
        return box;
    };
    Text7 = addLength(0, u"标题打印高度："_qs, "Text7");
    Text8 = addLength(1, u"页间重叠距离："_qs, "Text8");
    txtOffsetTime = addLength(2, u"图形前置距离："_qs, "txtOffsetTime");
    row->addLayout(lengths);
    static_cast<QVBoxLayout *>(layout())->addLayout(row);
}

void MarginsTab::load()
{
    // Read before the printer test because apply() writes the border choice even without a
    // printer.
    ckBorderModel->setChecked(BorderModel());
    m_borderLoaded = ckBorderModel->isChecked();
    // Remembered for the tab's lifetime: when no printer was found the boxes stay unfilled, so
    // refusal() passes and the page values are not written.
    m_printerFilled = PrinterInfo::current().printerCount() > 0;
    if (!m_printerFilled)
        return;
    const PrintSet &p = m_print;
    // The page model stores margins without the unprintable edge: a stored 2.0 with an edge of 0.5
    // shows as 2.5厘米.
    const std::array<float, 4> margins{p.bUPcm + p.PrintMarginY, p.bDOWNcm + p.PrintMarginY, p.bLcm + p.PrintMarginX,
                                       p.bRcm + p.PrintMarginX};
    for (int m = Top; m <= Right; ++m)
        Text1Margin[m]->setText(marginText(margins[m]));
    Text7->setText(numberText(p.bTitleCm));
    Text8->setText(numberText(p.LinkWidthCM));
    txtOffsetTime->setText(numberText(p.PreSpace));
    Text1_10->setText(numberText(p.ShowNumX));
    Text1_11->setText(numberText(p.ShowNumY));
    // Texts are remembered as filled, before the margins are brought up to the edge below.
    // Remembered later, such a correction would look untouched and never be written.
    for (const QLineEdit *box : {Text1Margin[0], Text1Margin[1], Text1Margin[2], Text1Margin[3], Text7, Text8,
                                 txtOffsetTime, Text1_10, Text1_11})
        m_loaded.remember(box);
    // Margins below the printer's unprintable edge come up to it, and count as changed.
    for (int m = Top; m <= Right; ++m)
        UpDown1_Change(Margin(m), tenthsOf(Margin(m)));
    Ckds->setChecked(p.aLLB);
    m_everyPageLoaded = Ckds->isChecked();
    ChkShowAll->setEnabled(p.Device == 打印预览);
    ChkShowAll->setChecked(p.PreviewAllPages);
    m_showAllLoaded = ChkShowAll->isChecked();
    // Called directly because toggled stays silent when the state does not change, as when the box
    // was built checked and the model says checked too.
    ChkShowAll_Click();
    // The resource chart prints one page down.
    if (p.Tname == u"ZYT") {
        // Set after the texts were remembered, so a stored count other than 1 counts as edited and
        // OK writes 1 if the box is enabled.
        UpDown6->setEnabled(false);
        Text1_11->setText(u"1"_qs);
    }
}

// The unprintable edge for this side: PrintMarginY for top and bottom, PrintMarginX for left and
// right.
float MarginsTab::floorOf(Margin margin) const
{
    return margin == Top || margin == Bottom ? m_print.PrintMarginY : m_print.PrintMarginX;
}

int MarginsTab::tenthsOf(Margin margin) const
{
    // Rounding absorbs the floating-point error of the product, which a bare int cast would cut
    // down to the tenth below.
    return int(vb::Round(vb::Val(Text1Margin[margin]->text()) * 10));
}

// A value under the edge is replaced by the edge rounded to a tenth: with an edge of 0.5, 3 tenths
// become 5 and the box shows 0.5厘米.
void MarginsTab::UpDown1_Change(Margin margin, int tenths)
{
    const float floor = floorOf(margin);
    if (float(tenths) / 10 < floor)
        tenths = int(vb::Round(double(floor) * 10));
    // setText() does not raise editingFinished, so Text1_Validate() is not entered again from
    // here.
    Text1Margin[margin]->setText(marginText(tenths / 10.0));
}

// Tidies a typed margin when editing ends. A negative number becomes 0 and is then lifted to the
// printer's edge; the unit is added again if the user left it out.
void MarginsTab::Text1_Validate(Margin margin)
{
    const double cm = std::max(0.0, vb::Val(Text1Margin[margin]->text()));
    UpDown1_Change(margin, int(vb::Round(cm * 10)));
}

void MarginsTab::ChkShowAll_Click()
{
    const bool some = !ChkShowAll->isChecked();
    Text1_10->setEnabled(some);
    Text1_11->setEnabled(some);
    UpDown5->setEnabled(some);
    // The resource chart's vertical count stays without buttons even when single pages may be
    // chosen.
    UpDown6->setEnabled(some && m_print.Tname != u"ZYT");
}

// The paper is checked before the page counts, and only the first objection is returned.
QString MarginsTab::refusal() const
{
    if (!m_printerFilled)
        return {};
    if (const QString paper = paperRefusal(); !paper.isEmpty())
        return RefusalText(paper);
    if (const QString pages = pageCountRefusal(); !pages.isEmpty())
        return RefusalText(pages);
    return {};
}

QString MarginsTab::paperRefusal() const
{
    // Lengths typed to the tenth leave no room by a rounding error.
    const auto hundredths = [](double cm) { return vb::Round(cm * 100) / 100; };
    // The paper of the shared printer choice, not of the page model, so margins are measured
    // against what the dialog currently holds.
    const QSizeF paper = m_choice.paperCm();
    const double top = vb::Val(Text1Margin[Top]->text());
    const double bottom = vb::Val(Text1Margin[Bottom]->text());
    const double left = vb::Val(Text1Margin[Left]->text());
    const double right = vb::Val(Text1Margin[Right]->text());
    const double title = vb::Val(Text7->text());
    // Paper 21 wide with margins of 2.5 on both sides leaves 16. A remainder under 0.005 rounds to
    // zero and counts as no room.
    const double bodyWidth = hundredths(paper.width() - left - right);
    if (hundredths(paper.height() - top - bottom - title) <= 0)
        return u"纸张高度小于上下边距和"_qs;
    if (bodyWidth <= 0)
        return u"纸张宽度小于左右边距和"_qs;
    if (std::min({top, bottom, left, right, title}) < 0)
        return u"纸张设置有误。"_qs;
    const double overlap = vb::Val(Text8->text());
    // An overlap as wide as the body would leave no new paper on the next page: with a body of 16,
    // 15.9 passes and 16 is refused.
    if (overlap < 0 || overlap >= bodyWidth)
        return u"页间重叠距离应不小于0且小于页面可打印的宽度。"_qs;
    const double lead = vb::Val(txtOffsetTime->text());
    // Checked only when edited, so a stored lead outside the range does not block an otherwise
    // unchanged OK.
    if (m_loaded.edited(txtOffsetTime) && !(lead >= 0 && lead <= GreatestLeadCm))
        return u"图形前置距离应在0到50厘米之间。"_qs;
    return {};
}

QString MarginsTab::pageCountRefusal() const
{
    for (const QLineEdit *box : {Text1_10, Text1_11}) {
        const double pages = vb::Val(box->text());
        // A disabled or untouched box is passed over, whatever it holds; applyPages() skips the
        // same boxes, so no unchecked count is written.
        if (box->isEnabled() && m_loaded.edited(box) && (pages < 1 || pages > MostPreviewPages))
            return u"预览页数应在1到600之间。"_qs;
    }
    return {};
}

// The border choice goes first, as it does not depend on a printer.
void MarginsTab::apply()
{
    SetBorderModel(ckBorderModel->isChecked());
    if (!m_printerFilled)
        return;
    applyMargins();
    applyPages();
}

// Used by the page-grid trial, so it writes the margins and lengths only; the border choice and
// the preview page counts wait for apply().
void MarginsTab::writePageValues()
{
    if (m_printerFilled)
        applyMargins();
}

void MarginsTab::applyMargins()
{
    PrintSet &p = m_print;
    // Takes off the edge that load() added: 2.5 shown with an edge of 0.5 stores 2.0. An untouched
    // box is skipped, so a margin of 2.54 shown as 2.5 keeps its hundredths.
    const auto write = [this](const QLineEdit *box, float &member, float edge) {
        if (m_loaded.edited(box))
            member = valueOf(box) - edge;
    };
    write(Text1Margin[Top], p.bUPcm, p.PrintMarginY);
    write(Text1Margin[Bottom], p.bDOWNcm, p.PrintMarginY);
    write(Text1Margin[Left], p.bLcm, p.PrintMarginX);
    write(Text1Margin[Right], p.bRcm, p.PrintMarginX);
    // Lengths have no unprintable edge, so nothing is taken off.
    write(Text7, p.bTitleCm, 0);
    write(Text8, p.LinkWidthCM, 0);
    write(txtOffsetTime, p.PreSpace, 0);
    if (Ckds->isChecked() != m_everyPageLoaded)
        p.aLLB = Ckds->isChecked();
}

void MarginsTab::applyPages()
{
    PrintSet &p = m_print;
    // Compared with the state at loading, so the model's flag is left alone unless the user
    // changed it.
    if (ChkShowAll->isChecked() != m_showAllLoaded)
        p.PreviewAllPages = ChkShowAll->isChecked();
    // Only boxes the user could set were checked.
    if (Text1_10->isEnabled() && m_loaded.edited(Text1_10))
        p.ShowNumX = vb::CLng(vb::Val(Text1_10->text()));
    if (Text1_11->isEnabled() && m_loaded.edited(Text1_11))
        p.ShowNumY = vb::CLng(vb::Val(Text1_11->text()));
}

} // namespace varo
