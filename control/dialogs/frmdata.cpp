/*
 * Edits the working calendar of a plan in a modal dialog: single rest days in a month grid, a
 * repeating fourteen-day rest pattern, the daily time bands and the colour of rest days. The
 * constructor builds the controls and copies the plan's calendar into mCalendar; clicks change
 * that copy only. The current row of List1 decides the shown month, and a change of row runs
 * refreshGrids, which redraws both grids and the month and week figures. A double click on the
 * list lays a year box over it, and Enter or a loss of focus there ends in showYear. The time
 * bands feed just the hours figure, while accept writes the calendar and the colour back.
 */
#include "frmdata.h"

#include "base/dayserial.h"
#include "base/prompt.h"
#include "base/vbnumbers.h"
#include "device/qtmapping.h"
#include "document/plandocument.h"
#include "model/counteddays.h"
#include "device/printset.h"
#include "state/controlservices.h"
#include "ui/eventguard.h"
#include "ui/twips.h"
#include "ui/updownbuttons.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

namespace varo {

using dialogs::pixelsX;
using dialogs::pixelsY;
using dialogs::twipsRect;

namespace {

const QString warningTitle = QStringLiteral("警告");
const QString bandTitle = QStringLiteral("时间带错误");
const QString badBand = QStringLiteral("时间带不正确!");
const QString startAfterEnd = QStringLiteral("起始时间应小于截止时间!");
const QString outOfRange = QStringLiteral("输入的年份超出范围!请重新输入!");
const QColor red(255, 0, 0);
const QColor lightGrey(192, 192, 192);
// Sunday comes first, so the index equals the grid column that FillMonthGrid gets from dayOfWeek()
// % 7.
const char16_t *const weekdayHeads[] = {u"日", u"一", u"二", u"三", u"四", u"五", u"六"};
// Indexed like the boxes in bands: an even index is a start hour and the next odd one its end.
// This gives 8 to 12, 13 to 17 and an empty third band.
const char *const bandDefaults[] = {"8", "12", "13", "17", "", ""};

//! Whether the calendar counts \a day: before its first day no pattern day, so no rest day, is defined.
bool counted(double day)
{
    // Both ends of the range count. The callers test this before they ask or change the calendar
    // about a single day.
    return day >= double(CountedDays::first) && day <= double(CountedDays::last);
}

void warn(const QString &text, const QString &title)
{
    Prompt::current().message(text, Prompt::Warning, title);
}

// Builds a bare grid of square cells without headers, scroll bars, selection or editing; clicks
// are the only input. Cells start without items, which cell() creates on demand. The place may be
// lower than the rows need: msh2 has four rows in a height of 624 twips, so about two of them
// show.
QTableWidget *dayGrid(const char16_t *name, int rows, int columns, const QRect &place, QWidget *parent)
{
    auto *grid = new QTableWidget(rows, columns, parent);
    grid->setObjectName(QString::fromUtf16(name));
    grid->setGeometry(place);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // The style's own minimum section size could be larger than 300 twips, so it is lowered before
    // the row heights and column widths are set below.
    grid->horizontalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setFocusPolicy(Qt::NoFocus);
    // Two-digit days fill a 300-twip cell: nothing may be cut to an ellipsis.
    grid->setTextElideMode(Qt::ElideNone);
    grid->setWordWrap(false);
    grid->setStyleSheet(QStringLiteral("QTableView::item { padding: 0px; }"));
    for (int r = 0; r < rows; ++r)
        grid->setRowHeight(r, pixelsY(300));
    for (int c = 0; c < columns; ++c)
        grid->setColumnWidth(c, pixelsX(300));
    return grid;
}

// Returns the item of a cell and creates it, centred, when there is none. clearContents() deletes
// the items, so drawing code must come through here again and must not keep pointers across a
// refresh. The grid owns the new item.
QTableWidgetItem *cell(QTableWidget *grid, int row, int column)
{
    QTableWidgetItem *item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        grid->setItem(row, column, item);
    }
    return item;
}

QLabel *text(const QString &caption, const QRect &place, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setGeometry(place);
    return label;
}

} // namespace

// The references to the plan and the page model are kept, so both must outlive the dialog. The
// controls must exist before ResetCalendarDialog writes to them, and the month list must be filled
// before a row can be chosen.
frmData::frmData(PlanDocument &state, PrintSetPtr &pageModel, const ControlServices &services, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_state(state)
    , m_pageModel(pageModel)
    , m_services(services)
    , List1(new QListWidget(this))
    , UpDown1(new UpDownButtons(nullptr, 0, 0, this))
    , txtyear(new QLineEdit(this))
    , msh1(dayGrid(u"msh1", 7, 7, twipsRect(80, 420, 2150, 2100), this))
    , msh2(dayGrid(u"msh2", 4, 14, twipsRect(84, 2952, 4200, 624), this))
{
    setWindowTitle(QStringLiteral("日历编辑"));
    setFixedSize(twipsRect(0, 0, 6210, 3700).size());
    QFont songti(QStringLiteral("宋体"));
    songti.setPointSizeF(10.5);
    setFont(songti);

    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(twipsRect(80, 100, 1840, 290));
    // One line high: a bar would cover the shown month.
    List1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->installEventFilter(this);
    // Mouse events of a list arrive at its viewport and not at the list itself, so the double
    // click that opens the year entry can only be caught here.
    List1->viewport()->installEventFilter(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setGeometry(twipsRect(1920, 90, 270, 300));
    connect(UpDown1, &UpDownButtons::Stepped, this, &frmData::stepMonth);
    txtyear->setObjectName(QStringLiteral("txtyear"));
    txtyear->setGeometry(twipsRect(80, 100, 780, 290));
    // The year box lies over the month list; with the highlight colours as its base and text it
    // looks like the selected row it covers.
    QPalette highlight = txtyear->palette();
    highlight.setColor(QPalette::Base, highlight.color(QPalette::Highlight));
    highlight.setColor(QPalette::Text, highlight.color(QPalette::HighlightedText));
    txtyear->setPalette(highlight);
    txtyear->installEventFilter(this);
    connect(txtyear, &QLineEdit::textChanged, this, &frmData::yearTextChanged);

    auto *weekCaption = text(QStringLiteral("周 休 指 定"), twipsRect(90, 2655, 4200, 300), this);
    weekCaption->setObjectName(QStringLiteral("Label1"));
    weekCaption->setAlignment(Qt::AlignCenter);
    weekCaption->setFrameShape(QFrame::Box);
    QFont bold(QStringLiteral("宋体"));
    bold.setPointSize(12);
    bold.setBold(true);
    weekCaption->setFont(bold);
    connect(msh1, &QTableWidget::cellClicked, this,
            [this](int row, int column) { RunGuarded([=, this] { monthClicked(row, column); }); });
    connect(msh2, &QTableWidget::cellClicked, this,
            [this](int, int column) { RunGuarded([=, this] { weeklyClicked(column); }); });

    auto *durations = new QGroupBox(QStringLiteral("持续时间换算"), this);
    durations->setGeometry(twipsRect(2505, 45, 1692, 1290));
    lblworkmonth = new QLabel(durations);
    lblworkweek = new QLabel(durations);
    lblworkday = new QLabel(durations);
    // The label pointers are copied into this table, so the three labels have to be created before
    // it.
    const struct
    {
        const char16_t *caption;
        QLabel *figure;
        const char16_t *name;
        const char16_t *unit;
    } figures[] = {{u"工作月=", lblworkmonth, u"lblworkmonth", u"天"},
                   {u"工作周=", lblworkweek, u"lblworkweek", u"天"},
                   {u"工作日=", lblworkday, u"lblworkday", u"小时"}};
    for (int i = 0; i < 3; ++i) {
        const int top = 300 + i * 320;
        text(QString::fromUtf16(figures[i].caption), twipsRect(90, top, 700, 255), durations);
        figures[i].figure->setObjectName(QString::fromUtf16(figures[i].name));
        figures[i].figure->setGeometry(twipsRect(780, top, 420, 255));
        figures[i].figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        text(QString::fromUtf16(figures[i].unit), twipsRect(1230, top, 440, 255), durations);
    }

    auto *legend = new QGroupBox(QStringLiteral("休工说明"), this);
    legend->setGeometry(twipsRect(2505, 1410, 1692, 675));
    const struct
    {
        QColor colour;
        const char16_t *caption;
        int left;
    } swatches[] = {{red, u"休工", 90}, {Qt::black, u"工作", 870}};
    for (const auto &s : swatches) {
        auto *swatch = new QLabel(legend);
        swatch->setGeometry(twipsRect(s.left, 330, 240, 225));
        swatch->setAutoFillBackground(true);
        QPalette p = swatch->palette();
        p.setColor(QPalette::Window, s.colour);
        swatch->setPalette(p);
        text(QString::fromUtf16(s.caption), twipsRect(s.left + 280, 315, 480, 255), legend);
    }

    text(QStringLiteral("休息颜色"), twipsRect(2505, 2220, 800, 255), this);
    laColor = new QLabel(this);
    laColor->setObjectName(QStringLiteral("laColor"));
    laColor->setGeometry(twipsRect(3330, 2220, 315, 225));
    laColor->setFrameShape(QFrame::Box);
    laColor->setAutoFillBackground(true);
    laColor->installEventFilter(this);

    buildBands();
    buildButtons();

    // Reset fills the boxes and the hours figure with defaults; the copy of the plan's calendar
    // comes after it and is then drawn by refreshGrids.
    ResetCalendarDialog();
    mCalendar.Copy(*m_state.Calendar);
    const QDate start = vb::serialToDate(m_state.Project->StartDate);
    // Two years before the plan and ten after it, but only the years the calendar counts days of.
    intFirstYear = int16_t(std::max(start.year() - 2, vb::serialToDate(double(CountedDays::first)).year()));
    const int lastCounted = vb::serialToDate(double(CountedDays::last)).year();
    // The plan end is cut to the last counted day before it is turned into a date, and the ten
    // years added below are cut again to the last counted year. A plan ending in 2026 lists months
    // up to December 2036 if the calendar reaches that far.
    const double planEnd = std::min(m_state.Project->StartDate + m_state.Project->restTime, double(CountedDays::last));
    intLastYear = int16_t(std::min(vb::serialToDate(planEnd).year() + 10, lastCounted));
    fillMonthList();
    // Twelve rows per year, starting with January of intFirstYear. With a first year of 2022 and a
    // start in March 2024 the row is 2 * 12 + 3 - 1 = 26.
    List1->setCurrentRow((start.year() - intFirstYear) * 12 + start.month() - 1);
    refreshGrids();
    bands[0]->selectAll();
    txtyear->hide();
    // The stored colour as it is: black is a colour the user may have chosen.
    m_restColor = m_pageModel->RestDataColor;
    showColor();
    // Connected last, so that filling the list and choosing the first row do not redraw the grids;
    // the direct call of refreshGrids above does it once.
    connect(List1, &QListWidget::currentRowChanged, this, &frmData::refreshGrids);
}

// Creates the six boxes as three rows of start and end. Their order in bands is relied on by all
// band checks: box i belongs to band i / 2, and an even i is the start. Box 3, for example, is the
// end of the second band, at top 600 + 380 = 980.
void frmData::buildBands()
{
    auto *frame = new QGroupBox(QStringLiteral("工作时间带"), this);
    frame->setGeometry(twipsRect(4440, 60, 1692, 1752));
    text(QStringLiteral("起"), twipsRect(330, 270, 300, 255), frame)->setAlignment(Qt::AlignCenter);
    text(QStringLiteral("止"), twipsRect(1140, 270, 300, 255), frame)->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < 6; ++i) {
        const int band = i / 2;
        const int top = 600 + band * 380;
        QLineEdit *box = new QLineEdit(frame);
        box->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        box->setGeometry(twipsRect(i % 2 == 0 ? 210 : 1020, top, 530, 290));
        box->setAlignment(Qt::AlignCenter);
        QFont bold = box->font();
        bold.setBold(true);
        box->setFont(bold);
        box->installEventFilter(this);
        bands[i] = box;
        // textEdited comes from the user's typing only, so the setText and clear calls in this
        // class do not start the check again.
        connect(box, &QLineEdit::textEdited, this, [this, i] { CheckTimeBandValue(i); });
        if (i % 2 == 0)
            text(QStringLiteral("=>"), twipsRect(780, top, 230, 290), frame)->setAlignment(Qt::AlignCenter);
    }
}

void frmData::buildButtons()
{
    const struct
    {
        // A reference to the member pointer: the loop below creates each button and stores it in
        // the member through this field.
        QPushButton *&button;
        const char16_t *caption;
        const char16_t *name;
        int left;
        int top;
    } buttons[] = {{cmdOK, u"确 认(&O)", u"cmdOK", 4740, 2055},
                   {cmdReturn, u"清 除(&D)", u"cmdReturn", 4740, 2593},
                   {cmdCancel, u"取 消(&C)", u"cmdCancel", 4755, 3146}};
    for (const auto &b : buttons) {
        b.button = new QPushButton(QString::fromUtf16(b.caption), this);
        b.button->setObjectName(QString::fromUtf16(b.name));
        b.button->setGeometry(twipsRect(b.left, b.top, 1215, 430));
        // Without this a button in a dialog may become the default one and be pressed by Enter,
        // which here has to move between the time boxes.
        b.button->setAutoDefault(false);
    }
    connect(cmdOK, &QPushButton::clicked, this, &frmData::accept);
    connect(cmdReturn, &QPushButton::clicked, this, &frmData::clearCalendar);
    connect(cmdCancel, &QPushButton::clicked, this, &frmData::reject);
}

// Puts the input controls back to their defaults without touching mCalendar. The 8 is written by
// hand because setText does not lead to CalcWorkDayHours; it has to agree with bandDefaults, where
// 12 - 8 and 17 - 13 add up to 8.
void frmData::ResetCalendarDialog()
{
    lblworkday->setText(QStringLiteral("8"));
    for (int i = 0; i < 6; ++i)
        bands[i]->setText(QString::fromLatin1(bandDefaults[i]));
    for (QTableWidget *grid : {msh1, msh2})
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                cell(grid, r, c)->setForeground(Qt::black);
}

// Rows must stay in unbroken month order from January of intFirstYear, since the constructor and
// showYear compute row numbers from that. The first day of the month is stored with the item, so
// shownMonth needs no parsing of the caption.
void frmData::fillMonthList()
{
    for (int year = intFirstYear; year <= intLastYear; ++year)
        for (int month = 1; month <= 12; ++month) {
            auto *item = new QListWidgetItem(QStringLiteral("  %1 年 %2 月 ").arg(year).arg(month), List1);
            item->setData(Qt::UserRole, QDate(year, month, 1));
        }
}

// The first day of the month in the list's current row, or an invalid date when no row is current.
QDate frmData::shownMonth() const
{
    const QListWidgetItem *item = List1->currentItem();
    return item ? item->data(Qt::UserRole).toDate() : QDate();
}

// Redraws everything that depends on the shown month. Clearing first matters because the next
// month may start in another column or use fewer rows, and old day numbers would remain.
void frmData::refreshGrids()
{
    msh1->clearContents();
    FillMonthGridHeader();
    FillMonthGrid();
    msh2->clearContents();
    FillWeeklyRestGrid();
    FillWeeklyRestDates();
}

void frmData::FillMonthGridHeader()
{
    for (int c = 0; c < 7; ++c) {
        QTableWidgetItem *head = cell(msh1, 0, c);
        head->setText(QString::fromUtf16(weekdayHeads[c]));
        head->setForeground(Qt::black);
        head->setBackground(lightGrey);
    }
}

void frmData::FillMonthGrid()
{
    const QDate first = shownMonth();
    if (!first.isValid())
        return;
    // Qt counts Monday as 1 and Sunday as 7, so the remainder makes Sunday 0. Adding 7 skips the
    // heading row: a month starting on Sunday begins at p = 7, row 1 column 0. The worst case, 31
    // days from a Saturday, runs from 13 to 43, which is row 6 column 1 and still fits seven rows.
    int p = first.dayOfWeek() % 7 + 1 + 6;
    for (QDate d = first; d.month() == first.month(); d = d.addDays(1), ++p) {
        QTableWidgetItem *day = cell(msh1, p / 7, p % 7);
        day->setText(QString::number(d.day()));
        const double serial = vb::toSerial(d);
        // Days outside the counted range are drawn black without asking the calendar about them.
        day->setForeground(counted(serial) && mCalendar.IsRest(serial) ? red : QColor(Qt::black));
    }
    const QDate last = first.addMonths(1).addDays(-1);
    // The first listed year can begin before the first counted day, so the count of work days
    // starts no earlier than that day.
    const double firstCounted = std::max(vb::toSerial(first), double(CountedDays::first));
    lblworkmonth->setText(vb::singleText(mCalendar.GetWorkDays(firstCounted, vb::toSerial(last))));
    // The pattern covers two weeks, hence the half: four rest days give (14 - 4) / 2 = 5 work days
    // a week, three give 5.5.
    lblworkweek->setText(vb::singleText((14 - mCalendar.WeeklyRestCount()) / 2.0f));
}

// Colours the heading and the date row of each pattern day alike. It leaves the date texts alone,
// so weeklyClicked can call it without FillWeeklyRestDates as long as the month stays the same.
void frmData::FillWeeklyRestGrid()
{
    for (int i = 0; i < 14; ++i) {
        const QColor colour = mCalendar.GetWeeklyRest(int16_t(i)) ? red : QColor(Qt::black);
        QTableWidgetItem *head = cell(msh2, 0, i);
        head->setText(QString::fromUtf16(weekdayHeads[i % 7]));
        head->setBackground(lightGrey);
        head->setForeground(colour);
        cell(msh2, 1, i)->setForeground(colour);
    }
}

void frmData::FillWeeklyRestDates()
{
    double serial = vb::toSerial(shownMonth());
    int a = 1;
    // Steps to the first day of the month on which a pattern cycle begins, that is, where the
    // serial minus 8 divides by 14. A month whose first day has the serial 10 stops at 22 with a =
    // 13, and the columns show 13 to 26. At most 13 steps are needed, so the last number is 27 at
    // most and exists in every month.
    while (std::fmod(serial - 8, 14) != 0) {
        ++serial;
        ++a;
    }
    for (int i = 0; i < 14; ++i)
        cell(msh2, 1, i)->setText(QString::number(a + i));
}

// A click in any row of a column flips that pattern day. The month grid is redrawn too, because
// its colours and both work-day figures depend on the pattern.
void frmData::weeklyClicked(int column)
{
    const auto flag = int16_t(column);
    mCalendar.SetWeeklyRest(flag, !mCalendar.GetWeeklyRest(flag));
    FillWeeklyRestGrid();
    FillMonthGrid();
}

void frmData::monthClicked(int row, int column)
{
    const QTableWidgetItem *item = msh1->item(row, column);
    bool number = false;
    const int n = item ? item->text().toInt(&number) : 0;
    // The heading row, empty cells and cells without an item give 0 instead of a date. A day
    // number n is the first of the month plus n - 1.
    const double date = row > 0 && number ? vb::toSerial(shownMonth()) + n - 1 : 0;
    if (counted(date)) {
        if (mCalendar.IsRestDay(date))
            mCalendar.RemoveRestDay(date);
        else
            mCalendar.AddRestDay(date);
    }
    FillMonthGrid();
}

// While the year box is open a step only closes it and drops the typed text; the month stays.
// Otherwise it moves by delta rows and stops at both ends of the list.
void frmData::stepMonth(int delta)
{
    if (txtyear->isVisible()) {
        // Set before the box is hidden, since hiding can take the focus from it; yearLeft then
        // sees the flag and asks nothing.
        bnYearEntryClosed = true;
        closeYearEntry();
        return;
    }
    const int row = List1->currentRow() + delta;
    if (row >= 0 && row < List1->count())
        List1->setCurrentRow(row);
}

void frmData::setButtonsEnabled(bool enabled)
{
    for (QPushButton *b : {cmdOK, cmdReturn, cmdCancel})
        b->setEnabled(enabled);
}

// Places the year box over the list and empties it. The three buttons stay disabled until
// closeYearEntry, so a half-typed year cannot be followed by a click on one of them.
void frmData::openYearEntry()
{
    txtyear->setGeometry(List1->x(), List1->y(), txtyear->width(), List1->height());
    txtyear->show();
    txtyear->raise();
    txtyear->setFocus();
    txtyear->clear();
    setButtonsEnabled(false);
}

void frmData::closeYearEntry()
{
    txtyear->hide();
    setButtonsEnabled(true);
}

void frmData::yearTextChanged()
{
    const QString year = txtyear->text();
    // Only the ASCII digits pass, so no sign or blank reaches toInt later. The clear() below calls
    // this slot again with an empty text, which runs through without a message.
    for (QChar c : year)
        if (c < u'0' || c > u'9') {
            warn(QStringLiteral("年份中不应包含数字以外的其它类型!请重新输入."), warningTitle);
            txtyear->setFocus();
            txtyear->clear();
            return;
        }
}

// Keeps the shown month and changes its year. A year outside the list gives a message and false,
// with the entry still open, so that the caller can empty it. Changing the row redraws the grids
// through currentRowChanged.
bool frmData::showYear(int year)
{
    if (year < intFirstYear || year > intLastYear) {
        warn(outOfRange, warningTitle);
        return false;
    }
    closeYearEntry();
    List1->setCurrentRow((year - intFirstYear) * 12 + shownMonth().month() - 1);
    return true;
}

// Enter in the year box: a typed year is tried, while an empty box asks whether to leave the
// entry. Answering no keeps the box open.
void frmData::yearEntered()
{
    const QString text = txtyear->text();
    if (!text.isEmpty()) {
        // More digits than a year holds is simply out of range.
        const int year = text.size() > 5 ? -1 : text.toInt();
        if (!showYear(year))
            txtyear->clear();
        return;
    }
    if (Prompt::current().ask(QStringLiteral("是否退出年份输入?"), Prompt::Question, Prompt::YesNo,
                              QStringLiteral("年份"))
        == Prompt::AnswerYes) {
        bnYearEntryClosed = true;
        closeYearEntry();
    }
}

// The year box lost the focus. It decides like yearEntered, but has to take the focus back when
// the year is refused or the user wants to stay. A set bnYearEntryClosed means the entry was ended
// on purpose; it is used up here.
void frmData::yearLeft()
{
    if (bnYearEntryClosed || !txtyear->isVisible()) {
        bnYearEntryClosed = false;
        return;
    }
    const QString text = txtyear->text();
    if (!text.isEmpty()) {
        if (!showYear(text.size() > 5 ? -1 : text.toInt())) {
            txtyear->setFocus();
            txtyear->clear();
        }
    } else if (Prompt::current().ask(QStringLiteral("是否退出年份输入？"), Prompt::Question, Prompt::YesNo,
                                     QStringLiteral("年份"))
               == Prompt::AnswerYes) {
        closeYearEntry();
    } else {
        txtyear->setFocus();
    }
    bnYearEntryClosed = false;
}

bool frmData::filled(int box) const
{
    return !bands[box]->text().isEmpty();
}

// An empty box gives 0, the same as a typed 0, so callers test filled() first.
int16_t frmData::bandValue(int box) const
{
    return int16_t(bands[box]->text().toInt());
}

// Checks one box while it is being typed in. A character other than a digit brings back the
// default of that box, a number above 24 empties it. An empty box is accepted, because a band may
// be unused.
bool frmData::CheckTimeBandValue(int box)
{
    QLineEdit *edit = bands[box];
    const QString value = edit->text();
    for (QChar c : value)
        if (c < u'0' || c > u'9') {
            warn(QStringLiteral("起止时间的数据类型不正确!请重新输入."), warningTitle);
            edit->setFocus();
            edit->setText(QString::fromLatin1(bandDefaults[box]));
            edit->selectAll();
            return false;
        }
    if (value.isEmpty())
        return true;
    bool number = false;
    // toInt must run before number is read. A digit string too long for an int yields 0 with
    // number false, and the second test catches it.
    if (value.toInt(&number) > 24 || !number) {
        warn(QStringLiteral("时间带在0--24之间."), warningTitle);
        edit->setFocus();
        edit->clear();
        return false;
    }
    return true;
}

// Shows the message, moves the focus to the box to correct and returns true, so that callers can
// store it as failed or negate it as their own result.
bool frmData::bandFailed(const QString &text, int focusBox)
{
    warn(text, bandTitle);
    bands[focusBox]->setFocus();
    return true;
}

bool frmData::CheckTimeBandStartEnd(int start, int end)
{
    // Equal hours fail as well: a band from 8 to 8 is refused. A band with an empty box passes
    // here.
    if (filled(start) && filled(end) && bandValue(start) >= bandValue(end))
        return !bandFailed(startAfterEnd, end);
    return true;
}

bool frmData::CheckTimeBandOrder(int start1, int end1, int start2, int end2)
{
    // The next band may begin at the very hour the earlier one ends, so 12 after 12 passes and 11
    // after 12 fails. Nothing is compared unless all four boxes are filled.
    if (filled(start1) && filled(end1) && filled(start2) && filled(end2) && bandValue(start2) < bandValue(end1))
        return !bandFailed(badBand, start2);
    return true;
}

// Enter in a time box: checks its band and its neighbours, then moves on to the next box and
// recomputes the hours. On a failure bandFailed has already set the focus, so nothing further
// moves it. A wholly empty band passes.
void frmData::bandEntered(int box)
{
    // Integer division finds the start box of the band: box 3 gives 3 / 2 * 2 = 2, with its end at
    // 3.
    const int start = box / 2 * 2;
    const int end = start + 1;
    const bool isEnd = box == end;
    bool failed = false;
    if (filled(end) && !filled(start))
        failed = bandFailed(badBand, start);
    else if (isEnd && filled(start) && !filled(end))
        failed = bandFailed(badBand, end);
    else if (filled(start)) {
        // A start box first checks the band before it; the last end box checks it after its own.
        const bool after = box == 5;
        // With a first band of 8 to 12, entering 11 in box 2 fails here, because 11 is less than
        // the 12 in box 1.
        if (start > 0 && !isEnd && filled(start - 2) && filled(start - 1) && bandValue(start) < bandValue(start - 1))
            failed = bandFailed(badBand, start);
        else if (!CheckTimeBandStartEnd(start, end))
            failed = true;
        else if (after)
            failed = !CheckTimeBandOrder(2, 3, 4, 5);
        else if (filled(end) && start < 4)
            failed = !CheckTimeBandOrder(start, end, start + 2, end + 2);
    }
    if (failed)
        return;
    if (box < 5)
        bands[box + 1]->setFocus();
    else
        List1->setFocus();
    CalcWorkDayHours();
}

// Adds up the bands that have both boxes filled; a band with one empty box adds nothing.
void frmData::CalcWorkDayHours()
{
    int hours = 0;
    for (int start = 0; start < 6; start += 2)
        if (filled(start) && filled(start + 1))
            hours += bandValue(start + 1) - bandValue(start);
    lblworkday->setText(QString::number(hours));
}

void frmData::showColor()
{
    QPalette p = laColor->palette();
    p.setColor(QPalette::Window, gfx::qt::color(m_restColor));
    laColor->setPalette(p);
}

// The chosen colour is kept in m_restColor and shown as a sample; the page model gets it in
// accept. Leaving the chooser without a choice keeps the former colour.
void frmData::chooseColor()
{
    ColorChooser &dialog = *m_services.colorChooser;
    dialog.Color = m_restColor;
    if (!dialog.ShowColor())
        return;
    m_restColor = dialog.Color;
    showColor();
}

void frmData::accept()
{
    for (int start = 0; start < 6; start += 2)
        if (filled(start) != filled(start + 1)) {
            // The focus goes to the empty box of the first half-filled band.
            bandFailed(badBand, filled(start) ? start + 1 : start);
            break;
        }
    CheckTimeBandStartEnd(0, 1);
    CheckTimeBandStartEnd(2, 3);
    CheckTimeBandStartEnd(4, 5);
    CheckTimeBandOrder(0, 1, 2, 3);
    if (CheckTimeBandOrder(2, 3, 4, 5))
        CalcWorkDayHours();
    // The working copy replaces the contents of the plan's calendar here, together with the colour
    // below. Until then a cancel leaves both as they were.
    m_state.Calendar->Copy(mCalendar);
    m_pageModel->RestDataColor = m_restColor;
    QDialog::accept();
}

// Replaces the working calendar with a new one and redraws. The plan's own calendar is untouched
// until accept, and the chosen rest colour is kept.
void frmData::clearCalendar()
{
    txtyear->hide();
    ResetCalendarDialog();
    mCalendar = CCalendar();
    refreshGrids();
}

// Collects the events of the list, the colour sample, the year box and the time boxes. Returning
// true ends the handling of an event; focus events are passed on, since the line edits need them
// for their own caret and selection.
bool frmData::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == List1->viewport() && type == QEvent::MouseButtonDblClick) {
        openYearEntry();
        return true;
    }
    if (watched == laColor && type == QEvent::MouseButtonRelease) {
        chooseColor();
        return true;
    }
    if (watched == txtyear && type == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // A message box of the year entry itself takes the focus while it asks.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            yearLeft();
    }
    if (type == QEvent::FocusIn)
        for (QLineEdit *box : bands)
            if (watched == box)
                box->selectAll();
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == txtyear && enter) {
            yearEntered();
            return true;
        }
        for (int i = 0; i < 6; ++i)
            if (watched == bands[i] && enter) {
                bandEntered(i);
                // Enter is consumed here; passed on, it could reach the dialog, which treats it as
                // a press of its default button.
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace varo
