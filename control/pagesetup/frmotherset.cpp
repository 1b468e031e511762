/*
 * Builds the three tabs at fixed twip positions, fills them from the page model and the remark
 * texts, and writes back on OK. The constructor builds every widget before load() touches them.
 * accept() checks the dates first, then stores the date window, the texts and the remark block in
 * turn. Cells are numbered differently from the remark entries in places, and remarkIndex() holds
 * the mapping used for writing.
 */
#include "frmotherset.h"

#include "base/dayserial.h"
#include "base/prompt.h"
#include "base/vbnumbers.h"
#include "chartparts/taskremarks.h"
#include "device/printset.h"
#include "model/cproject.h"
#include "pagesetup/datewindow.h"
#include "ui/datepicker.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace varo {

using dialogs::twipsRect;

namespace {

// Grid positions in twips. The rows are counted from 360 above the page's origin, which the
// callers subtract: row 0 lands at 480 - 360 = 120. Rows are 315 apart but cells 330 high, so
// neighbours overlap by 15.
constexpr int ColumnX[] = {360, 1620, 3015, 3870};
constexpr int ColumnW[] = {1275, 1410, 900, 1845};
constexpr int RowY[] = {480, 795, 1110, 1425, 1740, 2055, 2370};
constexpr int RowH = 330;

//! Where each one-line cell sits: row and column from 0; cell 8 and the
//! last row's two wide cells are placed apart.
struct CellPlace
{
    int cell;
    int row;
    int column;
};
// Cell numbers do not run along the rows: cell 11 sits in row 1, column 2, at x 3015 and y 795 -
// 360 = 435.
constexpr CellPlace GridCells[] = {{0, 0, 0},  {1, 0, 1},  {2, 0, 2},  {3, 0, 3},  {4, 1, 0},  {5, 1, 1},
                                   {11, 1, 2}, {12, 1, 3}, {6, 2, 0},  {7, 2, 1},  {9, 3, 0},  {10, 3, 1},
                                   {13, 4, 0}, {14, 4, 1}, {15, 5, 0}, {16, 5, 1}};

double serialOf(const QDateEdit *picker)
{
    return vb::toSerial(picker->date());
}

QString wholeText(double value)
{
    return QString::number(vb::CLng(value));
}

} // namespace

frmOtherSet::frmOtherSet(PrintSet &printSet, const CProject &project, QStringList &remarkTexts, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , SSTab1(new QTabWidget(this))
    , m_printSet(printSet)
    , m_project(project)
    , m_remarkTexts(remarkTexts)
{
    setWindowTitle(QStringLiteral("其它设置"));
    setFixedSize(twipsRect(0, 0, 6285, 4140).size());
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(twipsRect(180, 120, 5940, 3330));
    buildWindowTab();
    buildNoteTab();
    buildRemarkTab();
    const QString captions[] = {QStringLiteral("确定"), QStringLiteral("取消")};
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton(captions[i], this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Command1[i]->setGeometry(twipsRect(1470 + 1800 * i, 3570, 1455, 435));
    }
    Command1[0]->setDefault(true);
    connect(Command1[0], &QPushButton::clicked, this, &frmOtherSet::accept);
    connect(Command1[1], &QPushButton::clicked, this, &frmOtherSet::reject);
    // Comes last, since it fills widgets the three build methods have just created.
    load();
}

void frmOtherSet::buildWindowTab()
{
    auto *page = new QWidget;
    SSTab1->addTab(page, QStringLiteral("分段打印"));
    Check1 = new QCheckBox(QStringLiteral("分段打印"), page);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(twipsRect(720, 150, 1500, 300));
    // clicked is raised by the user and not by setChecked(), which is why load() calls
    // Check1Click() itself.
    connect(Check1, &QCheckBox::clicked, this, &frmOtherSet::Check1Click);
    const QString labels[] = {QStringLiteral("开始日期"), QStringLiteral("终止日期")};
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(labels[i], page);
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label->setGeometry(twipsRect(705, 750 + 615 * i, 1100, 300));
        DTPicker1[i] = dialogs::newDatePicker(page);
        DTPicker1[i]->setObjectName(QStringLiteral("DTPicker1_%1").arg(i));
        DTPicker1[i]->setGeometry(twipsRect(1875, 645 + 645 * i, 1800, 330));
    }
}

void frmOtherSet::buildNoteTab()
{
    auto *page = new QWidget;
    SSTab1->addTab(page, QStringLiteral("横道图说明"));
    Text1 = new QPlainTextEdit(page);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(135, 120, 5640, 2655));
}

void frmOtherSet::buildRemarkTab()
{
    auto *page = new QWidget;
    SSTab1->addTab(page, QStringLiteral("图签"));
    // Makes a centred one-line cell. The caller stores it in m_cells under the same number its
    // object name carries.
    const auto line = [page](int cell, const QRect &place) {
        auto *edit = new QLineEdit(page);
        edit->setObjectName(QStringLiteral("Text3_%1").arg(cell));
        edit->setAlignment(Qt::AlignCenter);
        edit->setGeometry(place);
        return edit;
    };
    for (const CellPlace &p : GridCells)
        m_cells[p.cell] = line(p.cell, twipsRect(ColumnX[p.column], RowY[p.row] - 360, ColumnW[p.column], RowH));
    // These six show the printed period that load() computes, so they cannot be typed in.
    for (int cell = 11; cell <= 16; ++cell)
        m_cells[cell]->setEnabled(false);
    auto *remark = new QPlainTextEdit(page);
    remark->setObjectName(QStringLiteral("Text3_8"));
    remark->setGeometry(twipsRect(ColumnX[2], RowY[2] - 360, 2700, 1275));
    // The one multi-line cell. It makes m_cells an array of plain widgets, and cellText() and
    // setCellText() tell the two editors apart.
    m_cells[8] = remark;
    m_cells[19] = line(19, twipsRect(ColumnX[0], RowY[6] - 360, 2670, RowH));
    m_cells[20] = line(20, twipsRect(ColumnX[2], RowY[6] - 360, 2700, RowH));

    ReMarkCombo = new QComboBox(page);
    ReMarkCombo->setObjectName(QStringLiteral("ReMarkCombo"));
    ReMarkCombo->setGeometry(twipsRect(360, 2475, 1695, 330));
    // activated follows a choice by the user, not setCurrentIndex(), so load() has to call
    // showSizes() on its own.
    connect(ReMarkCombo, &QComboBox::activated, this, &frmOtherSet::ReMarkComboClick);
    const QString sizeLabels[] = {QStringLiteral("图签高"), QStringLiteral("图签宽")};
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(sizeLabels[i], page);
        label->setObjectName(QStringLiteral("Label2_%1").arg(i));
        label->setGeometry(twipsRect(2160 + 1725 * i, 2500, 645, 300));
        // The size boxes take cell numbers 17 and 18, side by side at x 2805 and 4530. They hold
        // numbers for the page model, not remark texts.
        m_cells[HeightCell + i] = line(HeightCell + i, twipsRect(2805 + 1725 * i, 2475, 900, RowH));
    }
}

void frmOtherSet::load()
{
    // Entries up to 22 are indexed below and on OK, so a short list is filled up with empty texts
    // first. This happens in the caller's list; a longer one keeps its extra entries.
    while (m_remarkTexts.size() < RemarkTextCount)
        m_remarkTexts.append(QString());
    Check1->setChecked(m_printSet.blnTimeRegion());
    Check1Click();
    const DateWindow window(m_printSet, m_project);
    DTPicker1[0]->setDate(vb::serialToDate(window.firstDay()));
    DTPicker1[1]->setDate(vb::serialToDate(window.lastDay()));

    for (int cell = 0; cell <= 16; ++cell)
        setCellText(cell, m_remarkTexts[cell]);
    // The period overwrites cells 11 to 16, which the loop above has just filled from the stored
    // texts, so the two steps must keep this order.
    const std::array<QString, 6> period = window.summary();
    for (int i = 0; i < 6; ++i)
        setCellText(11 + i, period[size_t(i)]);
    // The inverse of remarkIndex() for the two wide cells; a change to one mapping must be made in
    // both places.
    setCellText(19, m_remarkTexts[21]);
    setCellText(20, m_remarkTexts[22]);

    // The note's entry depends on the chart kind, 17 or 18, and writeTexts() has to choose the
    // same one. The resource chart has no note, so its tab is hidden.
    if (m_printSet.Flag == 横道图) {
        Text1->setPlainText(m_remarkTexts[17]);
    } else if (m_printSet.Flag == 双代号) {
        Text1->setPlainText(m_remarkTexts[18]);
        SSTab1->setTabText(1, QStringLiteral("双代号说明"));
    } else if (m_printSet.Flag == 资源图) {
        SSTab1->setTabVisible(1, false);
    }

    ReMarkCombo->addItems({QStringLiteral("不显示--标签"), QStringLiteral("横向显示标签"), QStringLiteral("竖向显示标签")});
    // Index 0 is no block, 1 is SetRemarkHV true and 2 is SetRemarkHV false. writeRemarkBlock()
    // turns the index back into the same two flags.
    ReMarkCombo->setCurrentIndex(!m_printSet.SetRemark ? 0 : m_printSet.SetRemarkHV ? 1 : 2);
    showSizes();
}

void frmOtherSet::Check1Click()
{
    for (QDateEdit *picker : DTPicker1)
        picker->setEnabled(Check1->isChecked());
}

void frmOtherSet::ReMarkComboClick()
{
    showSizes();
}

// Refills both size boxes and keeps the very texts shown, so writeRemarkBlock() can tell a typed
// size from an untouched one. Choosing a placement therefore replaces sizes typed before it.
void frmOtherSet::showSizes()
{
    // The block is placed only on OK; the height box shows what the chosen placement would print.
    m_shownHeight = ReMarkCombo->currentIndex() > 0 ? wholeText(m_printSet.PriRemarkH) : QStringLiteral("0");
    m_shownWidth = wholeText(m_printSet.PriRemarkW);
    setCellText(HeightCell, m_shownHeight);
    setCellText(WidthCell, m_shownWidth);
}

QString frmOtherSet::cellText(int index) const
{
    // The cast gives null for cell 8 alone, which makes the static cast below it valid. The index
    // is not checked and must lie in 0 to 20.
    if (const auto *line = qobject_cast<const QLineEdit *>(m_cells[size_t(index)]))
        return line->text();
    return static_cast<const QPlainTextEdit *>(m_cells[size_t(index)])->toPlainText();
}

void frmOtherSet::setCellText(int index, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(m_cells[size_t(index)]))
        line->setText(text);
    else
        static_cast<QPlainTextEdit *>(m_cells[size_t(index)])->setPlainText(text);
}

// Cell 19 gives entry 21 and cell 20 gives entry 22; lower cells keep their number. Entries 17 and
// 18 belong to the chart notes and no cell maps to 19 or 20.
int frmOtherSet::remarkIndex(int cell)
{
    return cell >= 19 ? cell + 2 : cell;
}

void frmOtherSet::accept()
{
    const double first = serialOf(DTPicker1[0]);
    const double last = serialOf(DTPicker1[1]);
    // The check stands before the first write, so a refusal leaves the page model untouched and
    // the dialog open. Equal dates pass as a window of one day, and with the box off the dates are
    // not compared at all.
    if (Check1->isChecked() && last < first) {
        Prompt::current().message(QStringLiteral("终止日期不能早于开始日期。"), Prompt::Critical);
        return;
    }
    qOK = true;
    m_printSet.setBlnTimeRegion(Check1->isChecked());
    // With the box off only the switch is stored; the window's old offsets stay in the page model.
    if (Check1->isChecked()) {
        const auto [start, end] = DateWindow::offsets(first, last, m_project);
        m_printSet.setStartTimeRegion(start);
        m_printSet.setEndTimeRegion(end);
    }
    writeTexts();
    writeRemarkBlock();
    // Closes the dialog and ends exec(), so it comes after qOK and the writes.
    QDialog::accept();
}

void frmOtherSet::writeTexts()
{
    // The size cells are left out because remarkIndex() would send them to entries 17 and 18 and
    // overwrite the chart notes.
    for (int cell = 0; cell < CellCount; ++cell)
        if (cell != HeightCell && cell != WidthCell)
            m_remarkTexts[remarkIndex(cell)] = cellText(cell);
    if (m_printSet.Flag == 横道图)
        m_remarkTexts[17] = Text1->toPlainText();
    else if (m_printSet.Flag == 双代号)
        m_remarkTexts[18] = Text1->toPlainText();
}

void frmOtherSet::writeRemarkBlock()
{
    const int placement = ReMarkCombo->currentIndex();
    m_printSet.SetRemark = placement > 0;
    // With no block chosen, the direction last used stays stored.
    if (placement > 0)
        m_printSet.SetRemarkHV = placement == 1;
    const QString height = cellText(HeightCell);
    const QString width = cellText(WidthCell);
    // The boxes show whole numbers, so an untouched size is not written back: a stored 45.6 shown
    // as 46 stays 45.6. Editing either box writes both, but only if both round to more than zero.
    // With no block shown the height reads 0, so typing a width of 120 alone stores nothing.
    const bool edited = height != m_shownHeight || width != m_shownWidth;
    if (edited && vb::Round(vb::Val(height)) > 0 && vb::Round(vb::Val(width)) > 0) {
        m_printSet.setRemarkH(float(vb::Val(height)));
        m_printSet.setRemarkW(float(vb::Val(width)));
    }
}

// Escape and the close box arrive here as well as the cancel button, since QDialog sends them to
// reject().
void frmOtherSet::reject()
{
    qOK = false;
    QDialog::reject();
}

bool ShowOtherSet(PrintSet &printSet, const CProject &project, QStringList &remarkTexts, QWidget *owner)
{
    frmOtherSet dialog(printSet, project, remarkTexts, owner);
    // Blocks until the dialog closes. The dialog works on references to the arguments, so what it
    // wrote is already in place when this returns.
    dialog.exec();
    return dialog.qOK;
}

} // namespace varo
