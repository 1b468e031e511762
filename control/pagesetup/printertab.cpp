/*
 * Shows the printer, paper, orientation and scale, and passes the first three on to the shared
 * PrinterChoice as the user changes them. A printer change refills the paper list, which picks a
 * paper, which in turn refreshes the size boxes. The scale and the fit box stay in the widgets
 * until writeScale(). load() ends by recording what it filled in, and the writing methods compare
 * against that, so untouched fields are not written. Without a printer, loading, checking and
 * writing do nothing.
 */
#include "pagesetup/printertab.h"

#include "base/prompt.h"
#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "device/pagemessages.h"
#include "device/printerinfo.h"
#include "device/printset.h"
#include "pagesetup/printerchoice.h"
#include "pagesetup/refusaltext.h"
#include "ui/updownbuttons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace varo {

namespace {

constexpr int16_t Portrait = 1;
constexpr int16_t Landscape = 2;
constexpr double SmallestSideCm = 9;
constexpr double LeastScale = 10;
constexpr double GreatestScale = 500;

bool printerInstalled()
{
    return PrinterInfo::current().printerCount() > 0;
}

// The unit stays in the box text; vb::Val takes the number in front of it when the box is read
// again.
QString centimetres(double cm)
{
    return vb::singleText(float(vb::Round(cm * 10) / 10)) + u"厘米"_qs;
}

//! A sheet with the letter "A" on it, \a width by \a height pixels.
QFrame *sheet(int width, int height, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    frame->setFixedSize(width, height);
    auto *letter = new QLabel(u"A"_qs, frame);
    letter->setFont(QFont(u"Times New Roman"_qs, 16));
    letter->setAlignment(Qt::AlignCenter);
    (new QHBoxLayout(frame))->addWidget(letter);
    return frame;
}

} // namespace

PrinterTab::PrinterTab(PrintSet &print, PrinterChoice &choice, QWidget *parent)
    : QWidget(parent), m_print(print), m_choice(choice)
{
    build();
    // The handlers are connected after build(), so setting up the widgets sets none of them off.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    connect(SelPrint, &QComboBox::currentIndexChanged, this, [this] { SelPrint_Click(); });
    // Changing the orientation toggles both buttons; reacting only to the one switched on runs
    // sPrint_Click() once.
    connect(sPrint0, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            sPrint_Click(0);
    });
    connect(sPrint1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            sPrint_Click(1);
    });
    connect(Check4, &QCheckBox::toggled, this, [this] { Check4_Click(); });
    connect(Text1_0, &QLineEdit::editingFinished, this, [this] { Text1_Validate(0); });
    connect(Text1_1, &QLineEdit::editingFinished, this, [this] { Text1_Validate(1); });
}

void PrinterTab::build()
{
    auto *grid = new QGridLayout(this);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(u"Combo1"_qs);
    SelPrint = new QComboBox(this);
    SelPrint->setObjectName(u"SelPrint"_qs);
    grid->addWidget(new QLabel(u"打印机名称："_qs, this), 0, 0);
    grid->addWidget(Combo1, 0, 1, 1, 3);
    grid->addWidget(new QLabel(u"纸张大小："_qs, this), 1, 0);
    grid->addWidget(SelPrint, 1, 1, 1, 3);
    Text1_0 = new QLineEdit(this);
    Text1_0->setObjectName(u"Text1_0"_qs);
    Text1_1 = new QLineEdit(this);
    Text1_1->setObjectName(u"Text1_1"_qs);
    grid->addWidget(new QLabel(u"宽度"_qs, this), 2, 0);
    grid->addWidget(Text1_0, 2, 1);
    grid->addWidget(new QLabel(u"高度"_qs, this), 2, 2);
    grid->addWidget(Text1_1, 2, 3);

    auto *orientation = new QGroupBox(u"纸张方向"_qs, this);
    auto *sheets = new QHBoxLayout(orientation);
    text2 = sheet(57, 41, orientation);
    text3 = sheet(41, 57, orientation);
    text3->hide();
    sPrint0 = new QRadioButton(u"横向"_qs, orientation);
    sPrint0->setObjectName(u"sPrint0"_qs);
    sPrint1 = new QRadioButton(u"纵向"_qs, orientation);
    sPrint1->setObjectName(u"sPrint1"_qs);
    auto *options = new QVBoxLayout;
    options->addWidget(sPrint0);
    options->addWidget(sPrint1);
    sheets->addWidget(text2);
    sheets->addWidget(text3);
    sheets->addLayout(options);
    grid->addWidget(orientation, 3, 0, 1, 2);

    auto *scale = new QGroupBox(u"缩放比例"_qs, this);
    auto *scaleRow = new QHBoxLayout(scale);
    printfdxs = new QLineEdit(u"100"_qs, scale);
    printfdxs->setObjectName(u"printfdxs"_qs);
    UpDown4 = new UpDownButtons(printfdxs, int(LeastScale), int(GreatestScale), scale);
    scaleRow->addWidget(printfdxs);
    scaleRow->addWidget(UpDown4);
    scaleRow->addWidget(new QLabel(u"%"_qs, scale));
    Check4 = new QCheckBox(u"符合纸张大小"_qs, this);
    Check4->setObjectName(u"Check4"_qs);
    Check4->setEnabled(false);
    auto *scaleColumn = new QVBoxLayout;
    scaleColumn->addWidget(scale);
    scaleColumn->addWidget(Check4);
    grid->addLayout(scaleColumn, 3, 2, 1, 2);
    grid->setRowStretch(4, 1);
}

void PrinterTab::load()
{
    if (!printerInstalled())
        return;
    {
        // Clearing and filling would otherwise choose printers on the way; Combo1_Click() is
        // called once below instead.
        const QSignalBlocker quiet(Combo1);
        Combo1->clear();
        const QStringList &names = m_choice.printerNames();
        for (int i = 0; i < names.size(); ++i)
            Combo1->addItem(names[i], i);
        Combo1->setCurrentIndex(m_choice.loadPrinter());
    }
    Combo1_Click();
    const bool preview = m_print.Device == 打印预览;
    printfdxs->setEnabled(preview);
    // The model holds a factor and the box a whole percentage: 0.85 shows as 85.
    printfdxs->setText(vb::singleText(float(vb::Round(m_print.drawPFDSX() * 100))));
    Check4->setChecked(m_print.blnFit);
    // The page model's orientation replaces the one Combo1_Click() has just taken from the printer
    // setting.
    selectOrientation(m_print.Orientation() == Portrait ? Portrait : Landscape);
    if (m_choice.userDefined())
        showPaper();
    // Must come last: filling the fields has already changed the choice, and without a new
    // starting point changed() could be true and OK would write a paper nobody picked.
    m_fitLoaded = Check4->isChecked();
    m_loaded.remember(printfdxs);
    m_choice.markLoaded();
}

void PrinterTab::Combo1_Click()
{
    const int index = Combo1->currentData().toInt();
    const std::optional<int> paper = m_choice.choosePrinter(index);
    if (!paper) {
        Prompt::current().message(VbError::standardDescription(9));
        // Goes back to the printer shown at opening, not to the one chosen last. Setting the index
        // runs this handler again for that printer; if that one fails too, the index already
        // matches and the calls end.
        const int before = Combo1->findData(m_choice.loadPrinter());
        if (before != Combo1->currentIndex())
            Combo1->setCurrentIndex(before);
        return;
    }
    {
        // Kept quiet so that the empty list and the first added item do not count as a choice of
        // paper.
        const QSignalBlocker quiet(SelPrint);
        SelPrint->clear();
        SelPrint->addItems(m_choice.papers().PaperNames);
        SelPrint->setCurrentIndex(*paper);
    }
    SelPrint_Click();
    selectOrientation(m_choice.setting().orientation);
}

void PrinterTab::SelPrint_Click()
{
    if (!printerInstalled()) {
        Prompt::current().message(u"您还没有安装打印机！\r请先安装打印机"_qs);
        return;
    }
    m_choice.choosePaper(SelPrint->currentIndex());
    // A user-defined paper opens the size boxes and locks the orientation buttons; a listed paper
    // does the reverse.
    const bool typedIn = m_choice.userDefined();
    Text1_0->setReadOnly(!typedIn);
    Text1_1->setReadOnly(!typedIn);
    sPrint0->setEnabled(!typedIn);
    sPrint1->setEnabled(!typedIn);
    showPaper();
}

void PrinterTab::sPrint_Click(int index)
{
    if (!printerInstalled()) {
        Prompt::current().message(pagemessages::noPrinterInstalled());
        return;
    }
    // Button 0 is landscape and button 1 portrait, while the setting counts 2 and 1.
    const bool landscape = index == 0;
    text2->setVisible(landscape);
    text3->setVisible(!landscape);
    m_choice.setOrientation(landscape ? Landscape : Portrait);
    showPaper();
}

// The choice learns of the orientation only through the toggled signal. A button that is already
// on sends none, so the choice then stays as it is.
void PrinterTab::selectOrientation(int16_t orientation)
{
    (orientation == Landscape ? sPrint0 : sPrint1)->setChecked(true);
}

// Setting the text does not send editingFinished, so this does not lead back into
// Text1_Validate().
void PrinterTab::showPaper()
{
    const QSizeF cm = m_choice.paperCm();
    Text1_0->setText(centimetres(cm.width()));
    Text1_1->setText(centimetres(cm.height()));
}

// Ticking keeps the scale text but disables its box, so scaleEdited() turns false; unticking
// starts again from 100.
void PrinterTab::Check4_Click()
{
    const bool fit = Check4->isChecked();
    printfdxs->setEnabled(!fit && m_print.Device == 打印预览);
    if (!fit)
        printfdxs->setText(u"100"_qs);
}

void PrinterTab::Text1_Validate(int index)
{
    QLineEdit *box = index == 0 ? Text1_0 : Text1_1;
    // An empty box reads as 0 and so becomes 9 as well.
    if (vb::Val(box->text()) < SmallestSideCm)
        box->setText(centimetres(SmallestSideCm));
    if (m_choice.userDefined()) {
        // Both boxes are read because the size is stored as a pair. Showing it again rounds to one
        // decimal: 12.34 becomes 6997 twips and shows as 12.3.
        m_choice.setCustomCm(vb::Val(Text1_0->text()), vb::Val(Text1_1->text()));
        showPaper();
        return;
    }
    // For a listed paper only the text is tidied; the choice keeps its size.
    box->setText(centimetres(vb::Val(box->text())));
}

bool PrinterTab::scaleEdited() const
{
    return printfdxs->isEnabled() && m_loaded.edited(printfdxs);
}

QString PrinterTab::refusal() const
{
    if (!printerInstalled())
        return {};
    if (const QString paper = m_choice.refusal(); !paper.isEmpty())
        return RefusalText(paper);
    const double scale = vb::Val(printfdxs->text());
    // A scale outside the limits that came from the page model passes as long as nobody edits it.
    if (scaleEdited() && (scale < LeastScale || scale > GreatestScale))
        return RefusalText(u"缩放比例应在10%到500%之间。"_qs);
    return {};
}

void PrinterTab::apply()
{
    if (!printerInstalled())
        return;
    if (m_choice.changed())
        m_choice.commit(m_print);
    writeScale();
}

// Differs from apply() in calling writePaper() rather than commit(): PageGridTrial restores values
// of the page model only, so a change of the process's printer would outlast the trial.
void PrinterTab::writePageValues()
{
    if (!printerInstalled())
        return;
    if (m_choice.changed())
        m_choice.writePaper(m_print);
    writeScale();
}

void PrinterTab::writeScale()
{
    const bool fit = Check4->isChecked();
    if (fit != m_fitLoaded) {
        m_print.blnFit = fit;
        // Fitting to the paper resets the factor to 1, whatever the disabled box still shows.
        if (fit)
            m_print.setDrawPFDSX(1);
    }
    // With 85 loaded, unticking the fit box puts 100 in the scale box; that counts as an edit and
    // writes 1. Typing 50 writes 0.5.
    if (!fit && scaleEdited())
        m_print.setDrawPFDSX(float(vb::Val(printfdxs->text()) / 100));
}

} // namespace varo
