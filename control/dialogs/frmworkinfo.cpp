/*
 * Edits one work of the plan through a staged copy. exec() copies the fields of the current work
 * into m_staged and fills the tabs from it, from the work's calculated dates and from its relation
 * lists. The handlers for kind, time type and plan dates change m_staged and the widgets, while
 * the other boxes are read when OK is pressed. accept() then merges both sources through
 * readFields(), writes them into the work, tries a changed duration, rolls progress up to the
 * parent and marks the work as changed. m_filling mutes the date handlers during a fill, and
 * m_keyChange gathers edits that must raise the project's keyChange on OK.
 */
#include "frmworkinfo.h"

#include "base/dayserial.h"
#include "base/prompt.h"
#include "base/vbnumbers.h"
#include "controlglobals.h"
#include "document/interactionstate.h"
#include "document/plandocument.h"
#include "hdtedit/enterednumber.h"
#include "model/relationentry.h"
#include "optionaldateedit.h"
#include "planops/outlinehelpers.h"
#include "schedule/schedulecalc.h"
#include "schedule/workchecks.h"
#include "ui/datepicker.h"
#include "ui/eventguard.h"
#include "ui/twips.h"
#include "ui/updownbuttons.h"
#include "workinfocontroller.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace varo {

using dialogs::pixelsX;
using dialogs::pixelsY;

namespace {

const QString errorTitle = QStringLiteral("错误");

// Pairs the text of one combo entry with the kind it stands for.
struct KindEntry
{
    const char16_t *text;
    任务类型 kind;
};
// The order here is the order of the entries in cboKind, so a combo index is also an index into
// this table. entryOfKind() has the length 4 written into its loop, so a new entry needs that
// bound raised too.
constexpr KindEntry kindEntries[] = {
    {u"一般工作", 一般工作}, {u"里程碑", 里程碑}, {u"摘要工作", 摘要工作}, {u"总控计划", 工作计划}};

// Gives the combo index of a kind, or -1 for a kind outside the table; QComboBox takes -1 as no
// selection.
int entryOfKind(任务类型 kind)
{
    for (int i = 0; i < 4; ++i)
        if (kindEntries[i].kind == kind)
            return i;
    return -1;
}

// childTasks may be null, so the pointer is tested before the count.
bool hasChildren(const CTask &work)
{
    return work.childTasks && work.childTasks->Count() > 0;
}

// Makes a display-only box: it refuses typing and focus. The disabled colours are set as well
// because txtID is disabled and would otherwise fall back to the style's own look.
QLineEdit *greyBox(QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    box->setFocusPolicy(Qt::NoFocus);
    QPalette grey = box->palette();
    grey.setColor(QPalette::Base, QColor(192, 192, 192));
    grey.setColor(QPalette::Disabled, QPalette::Base, QColor(192, 192, 192));
    grey.setColor(QPalette::Disabled, QPalette::Text, QColor(64, 64, 64));
    box->setPalette(grey);
    return box;
}

QDateEdit *planPicker(QWidget *parent)
{
    QDateEdit *picker = dialogs::newDatePicker(parent);
    // Days before the calendar's anchor have no working-day count.
    picker->setDateRange(QDate(1900, 1, 8), QDate(9999, 12, 31));
    return picker;
}

//! \a value, the number read from \a box; a box whose text was refused gets the focus, its text selected.
std::optional<double> boxValue(QLineEdit *box, std::optional<double> value)
{
    // An empty value means the text was refused. Moving the focus here lets a caller simply
    // return, with the user already placed at the box to correct.
    if (!value) {
        box->setFocus();
        box->selectAll();
    }
    return value;
}

// Reads a number from a box within low and high; what names the field to EnteredNumber(). The
// result is empty if the text was refused.
std::optional<double> boxNumber(QLineEdit *box, const QString &what, double low, double high)
{
    return boxValue(box, EnteredNumber(box->text(), what, low, high));
}

} // namespace

// The values are matched to the members by position, so their order must follow the declaration of
// WorkFields. Swapping forceTime with forceTime1, or factS with factE, would still compile, as
// both are doubles.
frmWorkInfo::WorkFields frmWorkInfo::WorkFields::of(const CTask &work)
{
    return {work.Name, work.kind, work.PlanTime, work.forceTime, work.forceTime1, work.forceType,
            work.wkerNum, work.percent1, work.factS, work.factE, work.remark};
}

// The counterpart of of(). A member added to the struct belongs in both: accept() undoes a refused
// duration with a copy taken by of(), and a member left out of either would not be restored.
void frmWorkInfo::WorkFields::applyTo(CTask &work) const
{
    work.Name = Name;
    work.kind = kind;
    work.PlanTime = PlanTime;
    work.forceTime = forceTime;
    work.forceTime1 = forceTime1;
    work.forceType = forceType;
    work.wkerNum = wkerNum;
    work.percent1 = percent1;
    work.factS = factS;
    work.factE = factE;
    work.remark = remark;
}

// Builds the widgets only; no work is read before exec(). The state, interaction and globals are
// kept by reference and must outlive the dialog, the globals up to the destructor, which clears
// the flag raised here.
frmWorkInfo::frmWorkInfo(PlanDocument &state, InteractionState &interaction, ControlGlobals &globals, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_state(state)
    , m_interaction(interaction)
    , m_globals(globals)
    , txtID(greyBox(this))
    , txtName(new QLineEdit(this))
    , tabs(new QTabWidget(this))
{
    setWindowTitle(QStringLiteral("工作任务"));
    m_globals.WorkInfoOpen = true;
    txtID->setObjectName(QStringLiteral("txtID"));
    txtID->setEnabled(false);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setMaxLength(50);
    txtName->installEventFilter(this);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("编号"), this));
    top->addWidget(txtID);
    txtID->setFixedWidth(pixelsX(900));
    top->addSpacing(pixelsX(120));
    top->addWidget(new QLabel(QStringLiteral("工作名称"), this));
    top->addWidget(txtName, 1);

    // Created without a parent because addTab() hands the page to the tab widget, which then owns
    // it.
    auto *basic = new QWidget;
    buildBasicTab(basic);
    tabs->addTab(basic, QStringLiteral("基本信息"));

    auto *relations = new QWidget;
    auto *relationLayout = new QVBoxLayout(relations);
    MGrid3 = new QTableWidget(relations);
    MGrid3->setObjectName(QStringLiteral("MGrid3"));
    MGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MGrid3->verticalHeader()->hide();
    // The filter recomputes the column widths on each resize of the grid; the horizontal scroll
    // bar is off, so the columns have to fit.
    MGrid3->installEventFilter(this);
    MGrid3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    laJoin = new QLabel(relations);
    laJoin->setObjectName(QStringLiteral("laJoin"));
    laJoin->setWordWrap(true);
    relationLayout->addWidget(MGrid3, 1);
    relationLayout->addWidget(laJoin);
    tabs->addTab(relations, QStringLiteral("搭接关系"));

    advancedTab = new QWidget;
    buildAdvancedTab(advancedTab);
    tabs->addTab(advancedTab, QStringLiteral("高级"));

    auto *memoTab = new QWidget;
    auto *memoLayout = new QVBoxLayout(memoTab);
    txtMemo = new QPlainTextEdit(memoTab);
    txtMemo->setObjectName(QStringLiteral("txtMemo"));
    txtMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoLayout->addWidget(txtMemo);
    tabs->addTab(memoTab, QStringLiteral("备注"));

    auto *ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    ok->setObjectName(QStringLiteral("Command1_0"));
    // As the default button, OK is pressed by Enter in a line edit. txtPlanTime is the exception,
    // since eventFilter() consumes the key there.
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("放弃(&C)"), this);
    cancel->setObjectName(QStringLiteral("Command1_1"));
    connect(ok, &QPushButton::clicked, this, [this] { RunGuarded([this] { accept(); }); });
    connect(cancel, &QPushButton::clicked, this, &frmWorkInfo::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons);
    setMinimumSize(pixelsX(6105), pixelsY(4215));
}

frmWorkInfo::~frmWorkInfo()
{
    m_globals.WorkInfoOpen = false;
}

void frmWorkInfo::buildBasicTab(QWidget *tab)
{
    txtPlanTime = new QLineEdit(tab);
    txtPlanTime->setObjectName(QStringLiteral("txtPlanTime"));
    // The length limit and the validator below only restrict the characters: "1.2.3" passes both.
    // Whether the text is a usable duration is decided by EnteredDuration() when OK is pressed.
    txtPlanTime->setMaxLength(5);
    // Digits and the point only, typed or pasted.
    txtPlanTime->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), txtPlanTime));
    txtPlanTime->installEventFilter(this);
    UpDown5 = new UpDownButtons(txtPlanTime, 1, 3650, tab);
    UpDown5->setObjectName(QStringLiteral("UpDown5"));
    txtWknum = new QLineEdit(tab);
    txtWknum->setObjectName(QStringLiteral("txtWknum"));
    UpDown1 = new UpDownButtons(txtWknum, 0, 3650, tab);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    txtPercent1 = new QLineEdit(tab);
    txtPercent1->setObjectName(QStringLiteral("txtPercent1"));
    txtPercent1->setAlignment(Qt::AlignRight);
    // Summaries and milestones do not take a duration from the spinner, so the staged value is put
    // back in the box. For an ordinary work the stepped text stays in the box, and readFields()
    // picks it up from there.
    connect(UpDown5, &UpDownButtons::Change, this, [this] {
        if (m_staged.kind == 摘要工作 || m_staged.kind == 里程碑)
            txtPlanTime->setText(vb::singleText(m_staged.PlanTime));
        txtPlanTime->setFocus();
    });

    auto *numbers = new QGridLayout;
    // Puts a box and its spinner side by side without a gap, the spinner as tall as the box asks
    // to be.
    const auto withSpinner = [](QLineEdit *box, UpDownButtons *spinner) {
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(box);
        spinner->setFixedSize(pixelsX(255), box->sizeHint().height());
        row->addWidget(spinner);
        return row;
    };
    numbers->addWidget(new QLabel(QStringLiteral("持续时间"), tab), 0, 0);
    numbers->addLayout(withSpinner(txtPlanTime, UpDown5), 0, 1);
    numbers->addWidget(new QLabel(QStringLiteral("人数"), tab), 1, 0);
    numbers->addLayout(withSpinner(txtWknum, UpDown1), 1, 1);
    numbers->addWidget(new QLabel(QStringLiteral("完成率(%)"), tab), 2, 0);
    numbers->addWidget(txtPercent1, 2, 1);
    numbers->setRowStretch(3, 1);

    auto *plan = new QGroupBox(QStringLiteral("计划时间"), tab);
    auto *planLayout = new QGridLayout(plan);
    mv1_0 = planPicker(plan);
    mv1_0->setObjectName(QStringLiteral("mv1_0"));
    mv1_1 = planPicker(plan);
    mv1_1->setObjectName(QStringLiteral("mv1_1"));
    la2_0 = new QLabel(QStringLiteral("结束"), plan);
    planLayout->addWidget(new QLabel(QStringLiteral("开始"), plan), 0, 0);
    planLayout->addWidget(mv1_0, 0, 1);
    planLayout->addWidget(la2_0, 1, 0);
    planLayout->addWidget(mv1_1, 1, 1);
    // dateChanged also fires when the code calls setDate(), not only when the user picks a day.
    // Both handlers therefore return at once while m_filling is set.
    connect(mv1_0, &QDateEdit::dateChanged, this, &frmWorkInfo::planStartChosen);
    connect(mv1_1, &QDateEdit::dateChanged, this, [this] { RunGuarded([this] { planEndChosen(); }); });

    auto *fact = new QGroupBox(QStringLiteral("实际时间"), tab);
    auto *factLayout = new QGridLayout(fact);
    mv1_2 = new OptionalDateEdit(fact);
    mv1_2->setObjectName(QStringLiteral("mv1_2"));
    mv1_3 = new OptionalDateEdit(fact);
    mv1_3->setObjectName(QStringLiteral("mv1_3"));
    factLayout->addWidget(new QLabel(QStringLiteral("开始"), fact), 0, 0);
    factLayout->addWidget(mv1_2, 0, 1);
    factLayout->addWidget(new QLabel(QStringLiteral("结束"), fact), 1, 0);
    factLayout->addWidget(mv1_3, 1, 1);

    auto *dates = new QVBoxLayout;
    dates->addWidget(plan);
    dates->addWidget(fact);
    auto *layout = new QHBoxLayout(tab);
    layout->addLayout(numbers);
    layout->addLayout(dates, 1);
}

void frmWorkInfo::buildAdvancedTab(QWidget *tab)
{
    auto *timeType = new QGroupBox(QStringLiteral("时间类型"), tab);
    auto *timeLayout = new QVBoxLayout(timeType);
    Option2_0 = new QRadioButton(QStringLiteral("普通(越早越好)"), timeType);
    Option2_0->setObjectName(QStringLiteral("Option2_0"));
    Option2_1 = new QRadioButton(QStringLiteral("最早开始于....."), timeType);
    Option2_1->setObjectName(QStringLiteral("Option2_1"));
    timeLayout->addWidget(Option2_0);
    timeLayout->addWidget(Option2_1);
    timeLayout->addStretch(1);
    // clicked comes from the user alone. The setChecked() calls in showWorkFields() and
    // changeType() do not raise it, so they cannot set m_keyChange through timeTypeChosen().
    connect(Option2_0, &QRadioButton::clicked, this, [this] { timeTypeChosen(0); });
    connect(Option2_1, &QRadioButton::clicked, this, [this] { timeTypeChosen(1); });

    cboKind = new QComboBox(tab);
    cboKind->setObjectName(QStringLiteral("cboKind"));
    for (const KindEntry &entry : kindEntries)
        cboKind->addItem(QString::fromUtf16(entry.text));
    QPalette blue = cboKind->palette();
    blue.setColor(QPalette::ButtonText, Qt::blue);
    blue.setColor(QPalette::Text, Qt::blue);
    cboKind->setPalette(blue);
    // activated is likewise raised only by the user, so showKind() can put an entry back without
    // running kindChosen() again. It also fires when the same entry is picked, a case kindChosen()
    // lets pass without a question.
    connect(cboKind, &QComboBox::activated, this, &frmWorkInfo::kindChosen);

    TE_4 = greyBox(tab);
    TE_4->setObjectName(QStringLiteral("TE_4"));
    QFont bigger = TE_4->font();
    bigger.setPointSizeF(10.5);
    TE_4->setFont(bigger);
    TE_6 = greyBox(tab);
    TE_6->setObjectName(QStringLiteral("TE_6"));

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("工作类型"), tab), 0, 0);
    fields->addWidget(cboKind, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("总时差"), tab), 1, 0);
    fields->addWidget(TE_4, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("WBS编码"), tab), 2, 0);
    fields->addWidget(TE_6, 2, 1);
    fields->setRowStretch(3, 1);
    auto *layout = new QHBoxLayout(tab);
    layout->addWidget(timeType);
    layout->addLayout(fields, 1);
}

// Takes the current work, stages its fields and shows the dialog modally. With no current work it
// returns Rejected and shows nothing.
int frmWorkInfo::exec()
{
    m_work = m_interaction.CurrentTask;
    if (!m_work)
        return QDialog::Rejected;
    m_staged = WorkFields::of(*m_work);
    // A work with children is a summary, whatever its kind says so far.
    if (m_staged.kind == 一般工作 && hasChildren(*m_work))
        m_staged.kind = 摘要工作;
    txtID->setText(QString::number(m_work->Id));
    txtName->setText(m_staged.Name);
    refreshWorkInfo();
    // This has to follow refreshWorkInfo(), which enables txtPlanTime and UpDown5 for an ordinary
    // work and would undo the lock. If only AllowEdit is off, progress, actual dates and remark
    // stay open to editing.
    if (m_work->readOnly || !m_globals.AllowEdit) {
        for (QWidget *w : std::initializer_list<QWidget *> {txtPlanTime, txtWknum, mv1_0, mv1_1, UpDown1, UpDown5, txtName})
            w->setEnabled(false);
        tabs->setTabVisible(tabs->indexOf(advancedTab), false);
    }
    return QDialog::exec();
}

void frmWorkInfo::sizeRelationColumns()
{
    // Columns 1 to 3 take 4 : 2 : 1 of the grid; column 0, the id, what they leave.
    const int width = MGrid3->contentsRect().width();
    // For a width of 700 the shares are 400, 200 and 100. The first two give up pixelsX(360) and
    // pixelsX(60), and column 0 receives just those pixels. Since it is computed as the remainder,
    // rounding in the other columns leaves no gap.
    MGrid3->setColumnWidth(1, vb::CLng(width / 7.0 * 4) - pixelsX(360));
    MGrid3->setColumnWidth(2, vb::CLng(width / 7.0 * 2) - pixelsX(60));
    MGrid3->setColumnWidth(3, vb::CLng(width / 7.0));
    MGrid3->setColumnWidth(0, width - MGrid3->columnWidth(1) - MGrid3->columnWidth(2) - MGrid3->columnWidth(3));
}

// Sets what depends on the kind, then fills all fields. Only an ordinary work has a duration to
// type.
void frmWorkInfo::refreshWorkInfo()
{
    const bool ordinary = m_staged.kind == 一般工作;
    UpDown5->setEnabled(ordinary);
    txtPlanTime->setEnabled(ordinary);
    if (m_staged.kind == 里程碑)
        txtPlanTime->setText(QStringLiteral("0"));
    // A milestone is a single day, so its end date is hidden; the other kinds show both dates.
    if (!ordinary)
        showPlanEnd(m_staged.kind != 里程碑);
    showWorkFields();
}

// Fills the widgets from m_staged, except for the plan dates, total float, WBS code and relations,
// which come from the work itself.
void frmWorkInfo::showWorkFields()
{
    // Without this flag the setDate() calls below would reach planStartChosen() and
    // planEndChosen(), and merely opening the dialog would stage a forced start, a new duration
    // and a key change.
    m_filling = true;
    showKind(m_staged.kind);
    txtPlanTime->setText(vb::singleText(m_staged.PlanTime));
    txtWknum->setText(QString::number(m_staged.wkerNum));
    txtPercent1->setText(QString::number(double(m_staged.percent1), 'f', 2));
    mv1_2->setSerial(m_staged.factS);
    mv1_3->setSerial(m_staged.factE);
    double start = 0;
    double end = 0;
    m_work->getStartEnd(PlanDate, m_state.Project->StartDate, start, end);
    mv1_0->setDate(vb::serialToDate(start));
    mv1_1->setDate(vb::serialToDate(end));
    // The actual dates take the plan dates as their defaults, so this must come after both plan
    // pickers are set.
    mv1_2->setDefaultDate(mv1_0->date());
    mv1_3->setDefaultDate(mv1_1->date());
    TE_4->setText(vb::singleText(m_work->FT));
    TE_6->setText(m_work->WBS);
    const bool ordinary = m_staged.kind == 一般工作;
    Option2_0->setEnabled(ordinary);
    Option2_1->setEnabled(ordinary);
    // forceType 1 selects "earliest start"; other values select the normal type. For the remaining
    // kinds the buttons are disabled and left as they are.
    if (ordinary)
        (m_staged.forceType == 1 ? Option2_1 : Option2_0)->setChecked(true);
    txtMemo->setPlainText(m_staged.remark);
    fillRelationGrid();
    if (m_work->readOnly) {
        for (QLineEdit *box : {txtName, txtPlanTime, txtPercent1, txtWknum})
            box->setReadOnly(true);
        txtMemo->setReadOnly(true);
        for (QWidget *w : std::initializer_list<QWidget *> {cboKind, mv1_0, mv1_1, Option2_0, Option2_1})
            w->setEnabled(false);
    }
    m_filling = false;
}

// Lists the predecessors, a row of dashes and then the successors; the dashes appear only if there
// are successors.
void frmWorkInfo::fillRelationGrid()
{
    MGrid3->clear();
    MGrid3->setColumnCount(4);
    MGrid3->setRowCount(1);
    MGrid3->setHorizontalHeaderLabels({QString(), QStringLiteral("紧前紧后工作"), QStringLiteral("关系表述"),
                                       QStringLiteral("搭接时间")});
    MGrid3->horizontalHeader()->setFixedHeight(pixelsY(420));
    laJoin->setText(QStringLiteral("紧前工作：") + m_work->join + QStringLiteral("  紧后工作：") + m_work->join1);
    // row is the next row to fill, and the grid holds one row more than are filled. Two
    // predecessors leave row at 2 with 3 rows; the dashes then take row 2, giving row 3 and 4
    // rows.
    int row = 0;
    if (!m_work->join.trimmed().isEmpty())
        addRelationRows(m_work->join, row, true);
    if (!m_work->join1.trimmed().isEmpty()) {
        MGrid3->setItem(row, 0, new QTableWidgetItem(QStringLiteral("---")));
        MGrid3->setItem(row, 1, new QTableWidgetItem(QStringLiteral("----")));
        MGrid3->setItem(row, 2, new QTableWidgetItem(QStringLiteral("----")));
        MGrid3->setRowCount(++row + 1);
        addRelationRows(m_work->join1, row, false);
    }
}

// Adds one row for each entry of a list separated by semicolons and moves row on. A blank entry
// ends the list when stopAtBlank is set and is skipped otherwise. An entry without an id, or with
// the id of no work in the plan, ends the list in both cases, keeping the rows already added.
void frmWorkInfo::addRelationRows(const QString &list, int &row, bool stopAtBlank)
{
    for (const QString &part : list.split(u';')) {
        if (part.trimmed().isEmpty()) {
            if (stopAtBlank)
                return;
            continue;
        }
        const std::optional<int32_t> id = RelationEntry::workId(RelationEntry::leadingNumber(part));
        const CTaskPtr other = id ? m_state.Tasks->Item(QString::number(*id)) : nullptr;
        if (!other)
            return;
        // Finds where the id ends, allowing for characters before it. In "12SS3" with id 12 this
        // is 2, so the code is "SS" and the lag is read from "3", two characters further on.
        const qsizetype afterId = part.indexOf(QString::number(*id)) + QString::number(*id).size();
        const QString code = part.mid(afterId, 2);
        // FS stands unless one of the three other codes matches exactly, so an entry with no code,
        // such as "12", is shown as FS.
        QString type = QStringLiteral("FS 完成 - 开始");
        if (code == u"SS")
            type = QStringLiteral("SS 开始 - 开始");
        else if (code == u"SF")
            type = QStringLiteral("SF 开始 - 完成");
        else if (code == u"FF")
            type = QStringLiteral("FF 完成 - 完成");
        const QString cells[] = {QString::number(other->Id), QString::number(other->Id) + u' ' + other->Name, type,
                                 vb::singleText(float(vb::Val(QStringView(part).mid(afterId + 2))))};
        for (int column = 0; column < 4; ++column)
            MGrid3->setItem(row, column, new QTableWidgetItem(cells[column]));
        // The next row must exist before setItem() can fill it: after row 0 is filled, row becomes
        // 1 and the grid gets 2 rows.
        MGrid3->setRowCount(++row + 1);
    }
}

void frmWorkInfo::showKind(任务类型 kind)
{
    cboKind->setCurrentIndex(entryOfKind(kind));
}

void frmWorkInfo::showPlanEnd(bool shown)
{
    la2_0->setVisible(shown);
    mv1_1->setVisible(shown);
}

// Decides whether the picked kind may be staged. The combo already shows the new entry at this
// point, so each refusal calls showKind() to bring the display back in line with m_staged.
void frmWorkInfo::kindChosen()
{
    const bool children = hasChildren(*m_work);
    // Whatever was picked, an ordinary work with children becomes a summary. exec() does the same
    // at the start, but the state can return here, for instance after a 工作计划 with children was
    // changed to 一般工作.
    if (m_staged.kind == 一般工作 && children) {
        m_staged.kind = 摘要工作;
        showKind(摘要工作);
        return;
    }
    const int entry = cboKind->currentIndex();
    const 任务类型 chosen = entry >= 0 ? kindEntries[entry].kind : 一般工作;
    if (chosen == m_staged.kind)
        return;
    // While it has children, a summary may only turn into a 工作计划. One without children may take
    // the other kinds as well.
    if (m_staged.kind == 摘要工作 && children && chosen != 工作计划) {
        Prompt::current().message(QStringLiteral("摘要工作！工作类型不能改变"), Prompt::Critical, errorTitle);
        showKind(摘要工作);
        return;
    }
    // Summary is not a kind to choose by hand; a work gets it here by having children.
    if (chosen == 摘要工作) {
        Prompt::current().message(QStringLiteral("工作类型不能改变为摘要工作！"), Prompt::Critical, errorTitle);
        showKind(m_staged.kind);
        return;
    }
    if (Prompt::current().ask(QStringLiteral("真要改变本工作的工作类型吗？"), Prompt::Question, Prompt::YesNo,
                              QStringLiteral("提示"), Prompt::SecondButton)
        != Prompt::AnswerYes) {
        showKind(m_staged.kind);
        return;
    }
    changeType(chosen);
    showPlanEnd(chosen != 里程碑);
}

// Stages the kind with a duration that suits it. An ordinary work showing 0, as after being a
// milestone, gets 1, and a milestone gets 0. Box and staged value are set together because
// readFields() reads the box.
void frmWorkInfo::changeType(任务类型 k)
{
    if (k == 一般工作 && vb::Val(txtPlanTime->text()) == 0) {
        txtPlanTime->setText(QStringLiteral("1"));
        m_staged.PlanTime = 1;
    }
    if (k == 里程碑) {
        txtPlanTime->setText(QStringLiteral("0"));
        m_staged.PlanTime = 0;
    }
    m_staged.kind = k;
    // The forced dates cannot be carried over, as their meaning depends on the kind:
    // planStartChosen() puts a start into forceTime, while readFields() stores the end of a 工作计划
    // there and its start in forceTime1.
    m_staged.forceTime = 0;
    m_staged.forceTime1 = 0;
    m_staged.forceType = 0;
    const bool ordinary = k == 一般工作;
    // Repeats the lock conditions of exec(), so that a change of kind cannot enable a locked
    // duration.
    UpDown5->setEnabled(ordinary && !m_work->readOnly && m_globals.AllowEdit);
    txtPlanTime->setEnabled(ordinary && !m_work->readOnly && m_globals.AllowEdit);
    Option2_0->setEnabled(ordinary);
    Option2_1->setEnabled(ordinary);
    if (ordinary)
        Option2_0->setChecked(true);
}

void frmWorkInfo::timeTypeChosen(int16_t type)
{
    // A click on the button already in force is no edit and must not raise m_keyChange.
    if (m_staged.forceType == type)
        return;
    m_staged.forceType = type;
    m_keyChange = true;
}

// Picking a start date means "start no earlier than" that day, so the type is staged as 1 along
// with the date. The duration is left alone.
void frmWorkInfo::planStartChosen()
{
    if (m_filling)
        return;
    m_staged.forceTime = vb::Round(vb::toSerial(mv1_0->date()));
    m_staged.forceType = 1;
    m_keyChange = true;
}

// Turns a picked end date into a duration, counted in working days from the start date shown.
void frmWorkInfo::planEndChosen()
{
    if (m_filling)
        return;
    const double start = vb::toSerial(mv1_0->date());
    const double end = vb::toSerial(mv1_1->date());
    const float workDays = end < start ? 0 : m_state.Calendar->GetWorkDays(start, end);
    // Rounded to two decimals and never below one day: 2.346 becomes 2.35, while an end before the
    // start counts as 0 and becomes 1.
    m_staged.PlanTime = std::max(1.0f, std::round(workDays * 100) / 100);
    // The box has to follow, because readFields() takes the duration of an ordinary work from its
    // text and not from m_staged.
    txtPlanTime->setText(vb::singleText(m_staged.PlanTime));
    m_keyChange = true;
}

bool frmWorkInfo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MGrid3 && event->type() == QEvent::Resize) {
        sizeRelationColumns();
    } else if (watched == txtName && event->type() == QEvent::FocusOut) {
        m_staged.Name = txtName->text().trimmed();
    } else if (watched == txtPlanTime && event->type() == QEvent::KeyPress) {
        // Enter moves on to the time type. Returning true stops the key here; passed on, it would
        // press the default OK button and close the dialog.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            tabs->setCurrentWidget(advancedTab);
            Option2_0->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<frmWorkInfo::WorkFields> frmWorkInfo::readFields()
{
    // Starting from the staged copy carries over the kind, forced dates and time type, which have
    // no box to be read from below.
    WorkFields fields = m_staged;
    fields.Name = txtName->text().trimmed();
    if (fields.Name.isEmpty()) {
        Prompt::current().message(QStringLiteral("请先输入工作名称！"), Prompt::Critical, errorTitle);
        txtName->setFocus();
        return std::nullopt;
    }
    // The duration text is checked for every kind, even where the box is disabled. For a 工作计划 the
    // number is then dropped in favour of the one computed from its dates.
    const std::optional<double> duration = boxValue(txtPlanTime, EnteredDuration(txtPlanTime->text()));
    if (!duration)
        return std::nullopt;
    const std::optional<double> workers = boxNumber(txtWknum, QStringLiteral("人数"), 0, 3650);
    if (!workers)
        return std::nullopt;
    const std::optional<double> percent = boxNumber(txtPercent1, QStringLiteral("完成率"), 0, 100);
    if (!percent)
        return std::nullopt;
    fields.wkerNum = vb::CLng(*workers);
    fields.percent1 = float(*percent);
    fields.factS = mv1_2->serial();
    fields.factE = mv1_3->serial();
    fields.remark = txtMemo->toPlainText();
    // A 工作计划 is a fixed window: forceTime1 is its start and forceTime its end. Equal dates are
    // accepted, and the duration is the working days between them, at least 1.
    if (fields.kind == 工作计划) {
        fields.forceTime1 = vb::toSerial(mv1_0->date());
        fields.forceTime = vb::toSerial(mv1_1->date());
        if (fields.forceTime < fields.forceTime1) {
            Prompt::current().message(QStringLiteral("结束日期不能早于开始日期！"), Prompt::Critical, errorTitle);
            mv1_1->setFocus();
            return std::nullopt;
        }
        fields.PlanTime = std::max(1.0f, m_state.Calendar->GetWorkDays(fields.forceTime1, fields.forceTime));
    } else {
        fields.PlanTime = float(*duration);
    }
    return fields;
}

// Expects the new values to be in the work already. The lambda gives the controller the means to
// put the old ones back. After a refusal the box shows the old duration again and the dialog stays
// open.
bool frmWorkInfo::durationFits(const WorkFields &before, float oldDuration)
{
    if (WorkInfoController(m_state).durationFits(m_work, [&] { before.applyTo(*m_work); }))
        return true;
    txtPlanTime->setText(vb::singleText(oldDuration));
    return false;
}

void frmWorkInfo::accept()
{
    if (!m_work)
        return;
    const std::optional<WorkFields> fields = readFields();
    if (!fields)
        return;
    qOK = true;
    // Must be taken before applyTo(): it is both the undo for a refused duration and the yardstick
    // for what changed.
    const WorkFields before = WorkFields::of(*m_work);
    fields->applyTo(*m_work);
    // A 工作计划 skips the trial, as its duration follows from its own window. A refusal returns
    // before the roll-up and the change mark, so neither happens for a restored work.
    if (fields->PlanTime != before.PlanTime && fields->kind != 工作计划 && !durationFits(before, before.PlanTime))
        return;
    // Progress and duration weigh in the summaries' progress.
    if (fields->percent1 != before.percent1 || fields->PlanTime != before.PlanTime)
        RollUpPercent(m_state, m_work->Parent());
    m_state.changes().mark(m_work->Id);
    // Passed on only now, so a cancelled dialog leaves the project's flag untouched. The flag is
    // raised here and not lowered when there was no such edit.
    if (m_keyChange)
        m_state.Project->keyChange = true;
    m_interaction.OperationDone = false;
    QDialog::accept();
}

// qOK has to be cleared here, since accept() sets it before the duration trial and may return with
// the dialog still open.
void frmWorkInfo::reject()
{
    qOK = false;
    QDialog::reject();
}

} // namespace varo
