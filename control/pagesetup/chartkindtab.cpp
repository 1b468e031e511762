/*
 * Builds one frame of controls for each chart kind, fills the one chosen by m_printSet.Flag and
 * writes edits back to the page model and the view settings. load() copies the stored values into
 * the widgets and ends by keeping a snapshot of them in m_loaded. refusal() and apply() take a new
 * snapshot through shown() and compare it with that one, so load() has to run before either.
 * refusal() only checks, and apply() writes without checking, then makes the new snapshot the base
 * for the next comparison.
 */
#include "chartkindtab.h"

#include "base/vbnumbers.h"
#include "device/printset.h"
#include "document/viewsettings.h"
#include "pagesetup/chartkindboxes.h"
#include "ui/twips.h"
#include "ui/updownbuttons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>

namespace varo {

using dialogs::twipsRect;

namespace {

//! The single-code time styles, by option index.
const std::array<QString, 7> SwltStyles = {QStringLiteral("最早"), QStringLiteral("最迟"), QStringLiteral("计划"),
                                           QStringLiteral("实际"), QStringLiteral("最早最迟"),
                                           QStringLiteral("计划实际"), QStringLiteral("优化")};
// loadDoubleCode() compares the stored style with this text and applyDoubleCode() writes it, so
// both must use the same constant. Other stored text leaves the node-number box unticked.
const QString Numbered = QStringLiteral("有数字");
// An index into Option1 and also the stored time style, since loadBarChart() and applyBarChart()
// convert between the two by a plain cast. It is not a grid position: button 5 sits in the fourth
// cell.
constexpr int PlanStyle = 5;

// The parent goes last, after the forwarded arguments, so W needs a constructor of the form
// (caption, parent), or (parent) when no arguments are given.
template<typename W, typename... Args>
W *named(QWidget *parent, const char16_t *name, Args &&...args)
{
    auto *widget = new W(std::forward<Args>(args)..., parent);
    widget->setObjectName(QString::fromUtf16(name));
    return widget;
}

//! Element \a index of a control array, named "array_index".
template<typename W>
W *element(QWidget *parent, const char16_t *array, int index, const QString &caption)
{
    auto *widget = new W(caption, parent);
    widget->setObjectName(QString::fromUtf16(array) + u'_' + QString::number(index));
    return widget;
}

QLineEdit *box(QWidget *parent, const char16_t *name)
{
    auto *edit = named<QLineEdit>(parent, name);
    edit->setFixedWidth(dialogs::pixelsX(700));
    return edit;
}

//! Tight margins: the tab's frames share one tab page with the common items.
template<typename L>
L *compact(L *layout)
{
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(3);
    return layout;
}

//! One row of controls, left-aligned.
QHBoxLayout *row(std::initializer_list<QWidget *> widgets)
{
    auto *line = new QHBoxLayout;
    for (QWidget *widget : widgets)
        line->addWidget(widget);
    line->addStretch();
    return line;
}

//! The index of the checked button, -1 when none is.
template<size_t N>
int checkedIndex(const std::array<QRadioButton *, N> &options)
{
    for (size_t i = 0; i < N; ++i)
        if (options[i]->isChecked())
            return int(i);
    return -1;
}

} // namespace

// All frames are built whatever the chart kind, because shown() reads the widgets of every frame.
// The event filter comes last, as it needs the three edits to exist.
ChartKindTab::ChartKindTab(PrintSet &printSet, ViewSettings &settings, QWidget *parent)
    : QWidget(parent)
    , m_printSet(printSet)
    , m_settings(settings)
{
    buildCommon();
    buildBarChart();
    buildSingleCode();
    buildDoubleCode();
    buildResource();
    for (QLineEdit *edit : {TxtHt, txtBarH, txtHorInterval})
        edit->installEventFilter(this);
}

// These items have fixed positions instead of a layout. Their last row ends at 600 + 300 = 900
// twips, above the tops of 1100 and 1560 that load() gives the frames.
void ChartKindTab::buildCommon()
{
    named<QLabel>(this, u"Label23", QStringLiteral("标题："))->setGeometry(twipsRect(180, 180, 600, 300));
    TxtBT = named<QLineEdit>(this, u"TxtBT");
    TxtBT->setGeometry(twipsRect(780, 150, 5100, 330));
    ShowTL = named<QCheckBox>(this, u"ShowTL", QStringLiteral("显示图例"));
    ShowTL->setGeometry(twipsRect(180, 600, 1500, 300));
    ckEndLine = named<QCheckBox>(this, u"ckEndLine", QStringLiteral("开始结束线"));
    ckEndLine->setGeometry(twipsRect(1800, 600, 1800, 300));
}

void ChartKindTab::buildBarChart()
{
    fraHDT = named<QGroupBox>(this, u"fraHDT");
    fraHDT->setFlat(true);
    auto *layout = compact(new QVBoxLayout(fraHDT));

    auto *styles = named<QGroupBox>(fraHDT, u"fraTzt0", QStringLiteral("显示时间样式"));
    auto *styleGrid = compact(new QGridLayout(styles));
    const QStringList styleNames = {QStringLiteral("动态比较"), QStringLiteral("最早时间"), QStringLiteral("最迟时间"),
                                    QStringLiteral("实际时间"), QStringLiteral("优化"), QStringLiteral("计划时间")};
    for (int i = 0; i < 6; ++i) {
        Option1[i] = element<QRadioButton>(styles, u"Option1", i, styleNames[i]);
        // clicked comes from the user's action, not from setChecked(), so loadBarChart() has to
        // call Option1Click() itself after selecting a style.
        connect(Option1[i], &QRadioButton::clicked, this, &ChartKindTab::Option1Click);
    }
    // Actual times and optimisation are kept when stored but cannot be picked.
    Option1[3]->hide();
    Option1[4]->hide();
    // This stays selected when loadBarChart() meets a stored style outside the six buttons on a
    // newly built tab.
    Option1[5]->setChecked(true);
    styleGrid->addWidget(Option1[0], 0, 0);
    styleGrid->addWidget(Option1[1], 0, 1);
    styleGrid->addWidget(Option1[2], 1, 0);
    styleGrid->addWidget(Option1[5], 1, 1);
    styleGrid->addWidget(Option1[3], 2, 0);
    styleGrid->addWidget(Option1[4], 2, 1);

    auto *options = named<QGroupBox>(fraHDT, u"fraTzt1", QStringLiteral("图形显示选项"));
    auto *optionGrid = compact(new QGridLayout(options));
    const QStringList checkNames = {QStringLiteral("搭接关系线"), QStringLiteral("自由时差"), QStringLiteral("进度前锋线")};
    for (int i = 0; i < 3; ++i) {
        Check1[i] = element<QCheckBox>(options, u"Check1", i, checkNames[i]);
        connect(Check1[i], &QCheckBox::clicked, this, &ChartKindTab::Check1Click);
    }
    ChkHdtName = named<QCheckBox>(options, u"ChkHdtName", QStringLiteral("工序名称"));
    chkForce = named<QCheckBox>(options, u"chkForce", QStringLiteral("强制时间标记"));
    Check2 = named<QCheckBox>(options, u"Check2", QStringLiteral("彩色搭接"));
    // Listed column by column: entry i goes to row i % 3, column i / 3, so entry 4, Check1[2],
    // lands in row 1, column 1. Check2 thereby sits right below Check1[0], which enables it.
    QWidget *const checks[] = {Check1[0], Check2, ChkHdtName, Check1[1], Check1[2], chkForce};
    for (int i = 0; i < 6; ++i)
        optionGrid->addWidget(checks[i], i % 3, i / 3);
    auto *groups = new QHBoxLayout;
    groups->addWidget(styles);
    groups->addWidget(options);
    layout->addLayout(groups);

    TxtHt = box(fraHDT, u"TxtHt");
    txtBarH = box(fraHDT, u"txtBarH");
    layout->addLayout(row({named<QLabel>(fraHDT, u"laHdtHt", QStringLiteral("横道高度(厘米)")), TxtHt,
                           named<QLabel>(fraHDT, u"Label36", QStringLiteral("非关键工作高度")), txtBarH}));

    chkHLine = named<QCheckBox>(fraHDT, u"chkHLine", QStringLiteral("水平分隔线"));
    connect(chkHLine, &QCheckBox::clicked, this, &ChartKindTab::chkHLineClick);
    txtHorInterval = box(fraHDT, u"txtHorInterval");
    comHorLineType = named<QComboBox>(fraHDT, u"comHorLineType");
    comHorLineType->setEditable(true);
    comHorLineType->addItems({QStringLiteral("虚线"), QStringLiteral("实线")});
    // The box reads 虚线 while its index stays -1. applyBarChart() writes only an index of 0 or
    // more, so this initial text alone does not change the stored line type.
    comHorLineType->setCurrentIndex(-1);
    comHorLineType->setEditText(QStringLiteral("虚线"));
    layout->addLayout(row({chkHLine, named<QLabel>(fraHDT, u"Label38", QStringLiteral("间隔行数")), txtHorInterval,
                           comHorLineType}));
}

void ChartKindTab::buildSingleCode()
{
    fraSwlt = named<QGroupBox>(this, u"fraSwlt", QStringLiteral("显示时间选择"));
    auto *grid = compact(new QGridLayout(fraSwlt));
    const QStringList names = {QStringLiteral("最早时间"), QStringLiteral("最迟时间"), QStringLiteral("计划时间"),
                               QStringLiteral("实际时间"), QStringLiteral("最早最迟时间"),
                               QStringLiteral("计划实际时间"), QStringLiteral("优化时间")};
    for (int i = 0; i < 7; ++i) {
        optSwlt[i] = element<QRadioButton>(fraSwlt, u"optSwlt", i, names[i]);
        // Three buttons to a row: index 4 gives row 1, column 1.
        grid->addWidget(optSwlt[i], i / 3, i % 3);
    }
    // Hidden, but loadSingleCode() can still check it, so a stored 优化 is shown as no visible
    // choice and stays until the user picks another style.
    optSwlt[6]->hide();
    optSwlt[2]->setChecked(true);
}

void ChartKindTab::buildDoubleCode()
{
    FraDwlt = named<QGroupBox>(this, u"FraDwlt");
    FraDwlt->setFlat(true);
    auto *layout = compact(new QVBoxLayout(FraDwlt));

    auto *flow = named<QGroupBox>(FraDwlt, u"fraFlow", QStringLiteral("流水画法"));
    auto *flowRow = compact(new QVBoxLayout(flow));
    opLS1 = named<QRadioButton>(flow, u"opLS1", QStringLiteral("按工种排列"));
    opLS2 = named<QRadioButton>(flow, u"opLS2", QStringLiteral("按楼层排列"));
    flowRow->addWidget(opLS1);
    flowRow->addWidget(opLS2);
    opLS1->setChecked(true);
    auto *shown = named<QGroupBox>(FraDwlt, u"fraShow", QStringLiteral("显示选择"));
    auto *shownRow = compact(new QVBoxLayout(shown));
    CheckQFX3 = named<QCheckBox>(shown, u"CheckQFX3", QStringLiteral("前锋线"));
    shownRow->addWidget(CheckQFX3);
    comTxtAli = named<QComboBox>(shown, u"comTxtAli");
    // The entry's index is the stored txtAli value, so reordering these texts would change the
    // meaning of saved pages.
    comTxtAli->addItems({QStringLiteral("文字居左"), QStringLiteral("文字居中"), QStringLiteral("文字居右")});
    shownRow->addWidget(comTxtAli);
    // Filling the tab selects the stored alignment; only the user's choice counts.
    connect(comTxtAli, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            m_txtAliChanged = true;
    });

    ckNodeNum = named<QCheckBox>(FraDwlt, u"ckNodeNum", QStringLiteral("节点显示数字"));
    connect(ckNodeNum, &QCheckBox::clicked, this, &ChartKindTab::ckNodeNumClick);
    la4 = named<QLabel>(FraDwlt, u"la4", QStringLiteral("节点半径"));
    Text4 = box(FraDwlt, u"Text4");
    // The limits 4 and 50 repeat those in refusal()'s message on the node radius; change them
    // together.
    upR = new UpDownButtons(Text4, 4, 50, FraDwlt);
    upR->setObjectName(QStringLiteral("upR"));
    ckBH = named<QCheckBox>(FraDwlt, u"ckBH", QStringLiteral("显示工作编号"));
    txtLineWidth = box(FraDwlt, u"txtLineWidth");
    txtRow = box(FraDwlt, u"txtRow");
    // It gets no edit to drive. Each step arrives as a signal instead, and UpDown7Stepped() works
    // out the new row height.
    UpDown7 = new UpDownButtons(nullptr, 20, 100, FraDwlt);
    UpDown7->setObjectName(QStringLiteral("UpDown7"));
    connect(UpDown7, &UpDownButtons::Stepped, this, &ChartKindTab::UpDown7Stepped);
    for (UpDownButtons *spinner : {upR, UpDown7})
        spinner->setFixedSize(dialogs::pixelsX(255), dialogs::pixelsY(360));

    auto *checks = new QVBoxLayout;
    checks->addWidget(ckNodeNum);
    checks->addWidget(ckBH);
    auto *groups = new QHBoxLayout;
    groups->addWidget(flow);
    groups->addWidget(shown);
    groups->addLayout(checks);
    layout->addLayout(groups);
    layout->addLayout(row({la4, Text4, upR, named<QLabel>(FraDwlt, u"Label1", QStringLiteral("线宽系数")), txtLineWidth,
                           named<QLabel>(FraDwlt, u"Label4", QStringLiteral("行高")), txtRow, UpDown7,
                           named<QLabel>(FraDwlt, u"Label34", QStringLiteral("厘米"))}));
}

void ChartKindTab::buildResource()
{
    fraResource = named<QGroupBox>(this, u"fraResource", QStringLiteral("小数位设置"));
    auto *layout = compact(new QHBoxLayout(fraResource));
    txtDecimalNum = box(fraResource, u"txtDecimalNum");
    UpDown3 = new UpDownButtons(txtDecimalNum, 0, 6, fraResource);
    UpDown3->setObjectName(QStringLiteral("UpDown3"));
    layout->addWidget(named<QLabel>(fraResource, u"Label3", QStringLiteral("小数位数:")));
    layout->addWidget(txtDecimalNum);
    layout->addWidget(UpDown3);
    layout->addStretch();
    // Unlike clicked, textChanged also fires for setText(), so the text that load() puts in passes
    // through the correction too.
    connect(txtDecimalNum, &QLineEdit::textChanged, this, &ChartKindTab::txtDecimalNumChange);
}

// Tidies a number box when it loses the focus. The event is not consumed: it goes on to the base
// class, so the edit still does its own focus handling.
bool ChartKindTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == TxtHt)
            TxtHtLeft();
        else if (watched == txtBarH)
            txtBarHLeft();
        else if (watched == txtHorInterval)
            txtHorIntervalLeft();
    }
    return QWidget::eventFilter(watched, event);
}

// Hides the other frames and shows the given one; a null frame hides all four. The right and
// bottom edges stay at 5940 and 3480 twips wherever the frame starts: left 180 and top 1100 give a
// size of 5760 by 2380.
void ChartKindTab::showFrame(QGroupBox *frame, int left, int top)
{
    for (QGroupBox *each : {fraHDT, fraSwlt, FraDwlt, fraResource})
        each->setVisible(each == frame);
    if (frame)
        frame->setGeometry(twipsRect(left, top, 5940 - left, 3480 - top));
}

void ChartKindTab::load()
{
    // While this is set, the index changes made by loadDoubleCode() do not count as the user's
    // choice of alignment.
    m_loading = true;
    // Filled for every chart kind although the box sits in the bar-chart frame, because
    // applyCommon() compares and writes it for every kind.
    txtBarH->setText(vb::singleText(m_printSet.mHDT->HdtComBarHCM()));
    ckEndLine->setChecked(m_printSet.mHDT->bnShowStartEndLine);
    TxtBT->setText(m_printSet.Ttext());
    ShowTL->setChecked(m_printSet.bShowHdtTL);
    switch (m_printSet.Flag) {
    case 横道图:
        showFrame(fraHDT, 180, 1100);
        loadBarChart();
        break;
    case 单代号:
        showFrame(fraSwlt, 240, 1560);
        loadSingleCode();
        break;
    case 双代号:
        showFrame(FraDwlt, 240, 1560);
        loadDoubleCode();
        break;
    case 资源图:
        showFrame(fraResource, 240, 1560);
        txtDecimalNum->setText(QString::number(m_printSet.ZDecimal));
        break;
    default:
        showFrame(nullptr, 0, 0);
        break;
    }
    // Read back from the widgets after the loaders and their handlers have run. Rounded text and
    // ticks cleared by Option1Click() are thus part of the base and do not look like edits.
    m_loaded = shown();
    m_txtAliChanged = false;
    m_loading = false;
}

// Fills the bar-chart frame. The tick boxes are set first and the handlers run after them, since
// the handlers derive the enabled states from what is ticked.
void ChartKindTab::loadBarChart()
{
    const CHDT &hdt = *m_printSet.mHDT;
    TxtHt->setText(chartkind::barHeightShown(hdt.HdtBarHeightCM()));
    // Kept apart from the boxes because Option1Click() may untick two of them below;
    // flagsToWrite() later takes the stored values from here.
    m_storedFlags = HdtOptionFlags::parse(hdt.HdFree);
    Check1[0]->setChecked(m_storedFlags.LOG);
    Check1[1]->setChecked(m_storedFlags.FRE);
    Check1[2]->setChecked(m_storedFlags.SCH);
    ChkHdtName->setChecked(m_storedFlags.NAM);
    chkHLine->setChecked(m_storedFlags.HOL);
    // With the separator lines off, the stored interval and type are not shown, which is why
    // applyBarChart() writes them when the lines are turned on.
    if (m_storedFlags.HOL) {
        txtHorInterval->setText(QString::number(hdt.intHorLineInterval));
        comHorLineType->setCurrentIndex(hdt.intHorLineType);
    }
    chkHLineClick();
    Check1Click();
    const uint8_t style = m_printSet.TStyle();
    // A style of 6 or more leaves the earlier selection. The snapshot then holds that selection
    // too, so apply() does not overwrite the stored style unless the user picks another.
    if (style < Option1.size())
        Option1[style]->setChecked(true);
    // Has to follow both the ticks and the style: with style 1 it clears and disables Check1[1]
    // and Check1[2], whatever was loaded into them.
    Option1Click();
    Check2->setChecked(m_printSet.SetRelC);
    chkForce->setChecked(hdt.blnShowForceTime);
}

// Finds the button by the stored text. Text that matches none of the styles leaves the selection
// alone.
void ChartKindTab::loadSingleCode()
{
    const QString style = m_printSet.Pstyle();
    for (size_t i = 0; i < SwltStyles.size(); ++i)
        if (SwltStyles[i] == style)
            optSwlt[i]->setChecked(true);
}

void ChartKindTab::loadDoubleCode()
{
    const CDWLT &dwlt = *m_printSet.mDWLT;
    CheckQFX3->setChecked(dwlt.HdFree.contains(u"SCH"));
    ckNodeNum->setChecked(m_printSet.Pstyle() == Numbered);
    ckNodeNumClick();
    // A stored value outside the list shows as no selection. Its index of -1 is not written back
    // by applyDoubleCode().
    comTxtAli->setCurrentIndex(dwlt.txtAli >= 0 && dwlt.txtAli < comTxtAli->count() ? dwlt.txtAli : -1);
    txtLineWidth->setText(vb::singleText(m_settings.dwltLineWidth));
    (m_settings.DwltFlowStyle != 0 ? opLS2 : opLS1)->setChecked(true);
    Text4->setText(QString::number(m_settings.DwltNodeSize));
    // The model keeps twips, 567 to the centimetre: a RowHeight of 1134 shows as 2.
    txtRow->setText(chartkind::centimetres(dwlt.RowHeight / 567.0));
    // Inverted: a false SetBH ticks the box. applyDoubleCode() inverts it again when writing, so
    // the two lines must change together.
    ckBH->setChecked(!m_printSet.SetBH);
}

// Check2 is only disabled, not unticked, so its tick survives and shown() still reads it while
// Check1[0] is off.
void ChartKindTab::Check1Click()
{
    Check2->setEnabled(Check1[0]->isChecked());
}

// Leaving the plan style clears both boxes as well as disabling them. Going back enables them
// again but does not bring the ticks back.
void ChartKindTab::Option1Click()
{
    const bool planStyle = Option1[PlanStyle]->isChecked();
    for (QCheckBox *check : {Check1[1], Check1[2]}) {
        if (!planStyle)
            check->setChecked(false);
        check->setEnabled(planStyle);
    }
}

void ChartKindTab::chkHLineClick()
{
    txtHorInterval->setEnabled(chkHLine->isChecked());
    comHorLineType->setEnabled(chkHLine->isChecked());
}

void ChartKindTab::ckNodeNumClick()
{
    // The list type is spelled out because the three pointers have different types, from which the
    // compiler could not deduce one.
    for (QWidget *widget : std::initializer_list<QWidget *> {Text4, upR, la4})
        widget->setEnabled(ckNodeNum->isChecked());
}

void ChartKindTab::TxtHtLeft()
{
    TxtHt->setText(chartkind::barHeightLeft(TxtHt->text()));
}

// The result depends on the text of TxtHt as well as on this box. A later change of TxtHt does not
// run this again until txtBarH loses the focus.
void ChartKindTab::txtBarHLeft()
{
    txtBarH->setText(chartkind::comBarHeightLeft(txtBarH->text(), TxtHt->text()));
}

void ChartKindTab::txtHorIntervalLeft()
{
    txtHorInterval->setText(chartkind::intervalLeft(txtHorInterval->text()));
}

// Only the sign of delta counts, and 0 goes down. The step starts from the text now in the box, so
// a typed value is stepped too.
void ChartKindTab::UpDown7Stepped(int delta)
{
    txtRow->setText(delta > 0 ? chartkind::rowHeightUp(txtRow->text()) : chartkind::rowHeightDown(txtRow->text()));
}

void ChartKindTab::txtDecimalNumChange()
{
    const QString corrected = chartkind::decimalsChanged(txtDecimalNum->text());
    // setText() with a different text calls this method again. The comparison ends that recursion
    // as soon as decimalsChanged() returns its input unchanged.
    if (corrected != txtDecimalNum->text())
        txtDecimalNum->setText(corrected);
}

// Reads every frame, not just the visible one. Widgets of the other kinds keep the same values in
// both snapshots, so they give no differences. Numbers stay as text here: refusal() checks them
// and apply() converts them.
ChartKindTab::Fields ChartKindTab::shown() const
{
    Fields f;
    f.title = TxtBT->text();
    f.legend = ShowTL->isChecked();
    f.endLine = ckEndLine->isChecked();
    f.comBarHeight = txtBarH->text();
    f.barHeight = TxtHt->text();
    f.timeStyle = checkedIndex(Option1);
    // Filled by position, so the order must stay that of the members of HdtOptionFlags;
    // loadBarChart() pairs these boxes with LOG, FRE, SCH, NAM and HOL.
    f.flags = {Check1[0]->isChecked(), Check1[1]->isChecked(), Check1[2]->isChecked(), ChkHdtName->isChecked(),
               chkHLine->isChecked()};
    f.forceTime = chkForce->isChecked();
    f.colouredLinks = Check2->isChecked();
    f.interval = txtHorInterval->text();
    f.lineType = comHorLineType->currentIndex();
    f.swltStyle = checkedIndex(optSwlt);
    f.frontLine = CheckQFX3->isChecked();
    f.txtAli = comTxtAli->currentIndex();
    f.nodeNumbers = ckNodeNum->isChecked();
    f.nodeRadius = Text4->text();
    f.hideNumbers = ckBH->isChecked();
    f.lineFactor = txtLineWidth->text();
    f.rowHeight = txtRow->text();
    f.byFloor = opLS2->isChecked();
    f.decimals = txtDecimalNum->text();
    return f;
}

// Returns the message for the first bad value, or an empty string when there is none. Only edited
// text is checked, so a stored value outside the limits does not keep the user from pressing OK as
// long as it is left alone.
QString ChartKindTab::refusal() const
{
    const Fields now = shown();
    // Takes a pointer to a member, so the same comparison serves each text field of Fields.
    const auto edited = [this, &now](QString Fields::*field) { return now.*field != m_loaded.*field; };
    // Written for every chart kind.
    if (edited(&Fields::comBarHeight) && !chartkind::barHeightValid(now.comBarHeight))
        return QStringLiteral("非关键工作高度必须在0到10厘米之间。");
    if (m_printSet.Flag == 横道图) {
        if (edited(&Fields::barHeight) && !chartkind::barHeightValid(now.barHeight))
            return QStringLiteral("横道高度必须在0到10厘米之间。");
        // The interval matters only with the separator lines on, as applyBarChart() does not write
        // it otherwise.
        if (now.flags.HOL && edited(&Fields::interval) && !chartkind::intervalValid(now.interval))
            return QStringLiteral("间隔行数必须在1到32767之间。");
    }
    if (m_printSet.Flag == 双代号) {
        if (edited(&Fields::rowHeight) && !chartkind::rowHeightValid(now.rowHeight))
            return QStringLiteral("行高必须大于0.2厘米且不超过10厘米。");
        if (edited(&Fields::nodeRadius) && !chartkind::nodeRadiusValid(now.nodeRadius))
            return QStringLiteral("节点半径必须在4到50之间。");
        if (edited(&Fields::lineFactor) && !chartkind::lineFactorValid(now.lineFactor))
            return QStringLiteral("线宽系数必须大于0且不超过10。");
    }
    if (m_printSet.Flag == 资源图 && edited(&Fields::decimals) && !chartkind::decimalsValid(now.decimals))
        return QStringLiteral("小数位数必须在0到6之间。");
    return {};
}

// Expects refusal() to have returned nothing, since the numbers are converted here without a range
// check. The same snapshot goes to each writer, so they all compare the same state.
void ChartKindTab::apply()
{
    const Fields now = shown();
    applyCommon(now);
    switch (m_printSet.Flag) {
    case 横道图:
        applyBarChart(now);
        break;
    case 单代号:
        applySingleCode(now);
        break;
    case 双代号:
        applyDoubleCode(now);
        break;
    case 资源图:
        if (now.decimals != m_loaded.decimals)
            m_printSet.ZDecimal = chartkind::wholeNumber(now.decimals);
        break;
    default:
        break;
    }
    // Must come before m_loaded is replaced; afterwards the legend and the row height would look
    // unchanged and would not be written.
    writePageValues();
    // A second apply() without new edits then finds no differences.
    m_loaded = now;
}

// Takes its own snapshot because it can also be called without apply(). It leaves m_loaded as it
// is, so a later apply() still sees the same differences and writes these values again.
void ChartKindTab::writePageValues()
{
    const Fields now = shown();
    if (now.legend != m_loaded.legend)
        m_printSet.bShowHdtTL = now.legend;
    if (m_printSet.Flag == 双代号 && now.rowHeight != m_loaded.rowHeight)
        m_printSet.mDWLT->RowHeight = chartkind::rowHeightTwips(now.rowHeight);
}

void ChartKindTab::applyCommon(const Fields &now)
{
    CHDT &hdt = *m_printSet.mHDT;
    if (now.comBarHeight != m_loaded.comBarHeight)
        hdt.setHdtComBarHCM(float(vb::Val(now.comBarHeight)));
    if (now.endLine != m_loaded.endLine)
        hdt.bnShowStartEndLine = now.endLine;
    if (now.title != m_loaded.title)
        m_printSet.setTtext(now.title);
}

// Undoes the clearing done by Option1Click(). With FRE stored and style 1 picked, the box is
// unticked and now.flags.FRE is false, yet the result has FRE set. With the plan style the ticks
// are taken as shown.
HdtOptionFlags ChartKindTab::flagsToWrite(const Fields &now) const
{
    HdtOptionFlags flags = now.flags;
    if (now.timeStyle != PlanStyle) {
        flags.FRE = m_storedFlags.FRE;
        flags.SCH = m_storedFlags.SCH;
    }
    return flags;
}

void ChartKindTab::applyBarChart(const Fields &now)
{
    CHDT &hdt = *m_printSet.mHDT;
    if (now.barHeight != m_loaded.barHeight)
        hdt.setHdtBarHeightCM(float(vb::Val(now.barHeight)));
    const HdtOptionFlags flags = flagsToWrite(now);
    // The text in HdFree is replaced as a whole, but only when a flag differs from the stored
    // ones.
    if (flags != m_storedFlags)
        hdt.HdFree = flags.text();
    m_storedFlags = flags;
    if (now.forceTime != m_loaded.forceTime)
        hdt.blnShowForceTime = now.forceTime;
    if (now.flags.HOL) {
        // loadBarChart() did not read the interval and type if the lines were off, so the model
        // may hold other values than the boxes. Turning the lines on therefore writes the
        // interval, and the type if one is selected, even when unchanged.
        const bool turnedOn = !m_loaded.flags.HOL;
        if ((turnedOn || now.lineType != m_loaded.lineType) && now.lineType >= 0)
            hdt.intHorLineType = int16_t(now.lineType);
        if (turnedOn || now.interval != m_loaded.interval)
            hdt.intHorLineInterval = chartkind::interval(now.interval);
    }
    if (now.colouredLinks != m_loaded.colouredLinks)
        m_printSet.SetRelC = now.colouredLinks;
    if (now.timeStyle != m_loaded.timeStyle && now.timeStyle >= 0)
        m_printSet.setTStyle(uint8_t(now.timeStyle));
}

// Turns the button's index back into the stored text, so SwltStyles and the buttons of
// buildSingleCode() must keep the same order.
void ChartKindTab::applySingleCode(const Fields &now)
{
    if (now.swltStyle != m_loaded.swltStyle && now.swltStyle >= 0)
        m_printSet.setPstyle(SwltStyles[size_t(now.swltStyle)]);
}

void ChartKindTab::applyDoubleCode(const Fields &now)
{
    CDWLT &dwlt = *m_printSet.mDWLT;
    // Replaces the whole option text. The tick is the only thing it carries here, and
    // loadDoubleCode() looks for SCH in it.
    if (now.frontLine != m_loaded.frontLine)
        dwlt.HdFree = now.frontLine ? QStringLiteral("SCH,") : QString();
    if (now.lineFactor != m_loaded.lineFactor)
        m_settings.dwltLineWidth = float(vb::Val(now.lineFactor));
    if (now.nodeNumbers != m_loaded.nodeNumbers)
        m_printSet.setPstyle(now.nodeNumbers ? Numbered : QStringLiteral("无数字"));
    if (now.txtAli != m_loaded.txtAli && now.txtAli >= 0)
        dwlt.txtAli = int16_t(now.txtAli);
    if (now.byFloor != m_loaded.byFloor)
        m_settings.DwltFlowStyle = now.byFloor ? 1 : 0;
    // The radius is held both in the view settings and in the network, so both are set together to
    // keep them equal.
    if (now.nodeRadius != m_loaded.nodeRadius) {
        m_settings.DwltNodeSize = int16_t(chartkind::wholeNumber(now.nodeRadius));
        dwlt.McR = m_settings.DwltNodeSize;
    }
    if (now.hideNumbers != m_loaded.hideNumbers)
        m_printSet.SetBH = !now.hideNumbers;
    // Runs on each apply() of this kind, even without edits here, because the page model's colours
    // may have changed since the last time.
    recolourNodes();
    // Follows the user's action and not the difference in txtAli: changing the alignment and then
    // changing it back leaves txtAli alone but still resets the labels.
    if (m_txtAliChanged)
        resetLabelOffsets();
    m_txtAliChanged = false;
}

// Works in two passes: every node first gets WYBC, then both end nodes of each qualifying work get
// WGJC. The order matters, because a node shared by several works keeps WGJC if just one of them
// qualifies.
void ChartKindTab::recolourNodes()
{
    const CDWLT &dwlt = *m_printSet.mDWLT;
    for (const CNodePtr &node : *dwlt.dNodes)
        node->color = m_printSet.WYBC;
    const auto recolour = [&dwlt, this](int32_t number) {
        // A work may name a node the network no longer has.
        if (const CNodePtr node = dwlt.dNodes->Item(QString::number(number)))
            node->color = m_printSet.WGJC;
    };
    for (const CTaskPtr &work : *dwlt.mTasks) {
        // The count is tested first, so Item(1), the first child, is not asked for in an empty
        // list. A summary whose first child is drawn is passed over, and its children are judged
        // on their own.
        const bool expandedSummary = work->childTasks && work->childTasks->Count() > 0
                                     && work->childTasks->Item(1)->drawNum != 0;
        // For example, a drawn work with FT 0, Ns 3 and Ne 5 colours nodes 3 and 5; with FT 2 it
        // colours neither. Node numbers of 0 or less are skipped.
        if (work->drawNum != 0 && work->FT == 0 && work->Ns > 0 && work->Ne > 0 && !expandedSummary) {
            recolour(work->Ns);
            recolour(work->Ne);
        }
    }
}

// Applies to every work of the network, drawn or not, so offsets set for single labels are lost.
void ChartKindTab::resetLabelOffsets()
{
    // Bottom 999 marks a label as not placed: the next drawing places it by the new alignment.
    for (const CTaskPtr &work : *m_printSet.mDWLT->mTasks) {
        work->TxtMouseOffset.Left = 0;
        work->TxtMouseOffset.Top = 0;
        work->TxtMouseOffset.Bottom = 999;
    }
}

} // namespace varo
