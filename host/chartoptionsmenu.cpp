/*
 * Fills a menu with checkable entries for the bar chart's display options and carries each click
 * to the control. A click runs through apply, which changes the options, redraws the chart, emits
 * changed and then sets the ticks again from the control. No option is stored here: flags and
 * showOptions read the control each time. The two tables drive the building, ticking and applying
 * of the style and scale entries, so a new row needs no further code.
 */
#include "chartoptionsmenu.h"

#include "hdtdraw/hdtoptions.h"
#include "ui/eventguard.h"
#include "shell/usercontrol1.h"

#include <QActionGroup>
#include <QMenu>
#include <QStringList>

namespace {

//! The time style that shows the plan times, the only one with free float and front line.
constexpr int16_t PlanTimes = 5;

const struct
{
    const char16_t *caption;
    int16_t style;
} timeStyles[] = {
    {u"动态比较", 0},
    {u"最早时间", 1},
    {u"最迟时间", 2},
    {u"计划时间", PlanTimes},
};

// The label row and the base scale of each time scale, with a day width
// that leaves each base cell room for its label.
const struct
{
    const char16_t *caption;
    const char16_t *mainUnit;
    const char16_t *mainStyle;
    // Doubles as the key by which showOptions finds the scale in use, so no two rows may share a
    // base unit.
    const char16_t *baseUnit;
    const char16_t *baseStyle;
    // Width of one day, also where the base cell is longer: a week at 6 is 42 wide, a 30-day month
    // at 1.5 is 45.
    const char16_t *dayWidth;
} timeScales[] = {
    {u"按天", u"月", u"2001年1月", u"天", u"1,2,3-31", u"20"},
    {u"按周", u"月", u"2001年1月", u"周", u"16", u"6"},
    {u"按月", u"年", u"2001年", u"月", u"1月", u"1.5"},
};

// Fields of the ruler text: label row unit, style, interval; base unit, style, interval; ...; day width.
constexpr qsizetype BaseUnitField = 3;
// Twelve fields, indices 0 to 11, come before the day width. setTimeScale replaces the first six
// and this one, so the ruler text must have at least 13 fields.
constexpr qsizetype DayWidthField = 12;

} // namespace

// The menu becomes the parent and deletes this object with itself. The entries must all exist
// before showOptions runs, since it uses their pointers unchecked.
ChartOptionsMenu::ChartOptionsMenu(varo::UserControl1 &control, QMenu &menu) : QObject(&menu), m_control(control)
{
    m_names = flag(menu, QStringLiteral("显示工作名称"), &Flags::names);
    m_relationLines = flag(menu, QStringLiteral("显示逻辑关系线"), &Flags::relationLines);
    m_frontLine = flag(menu, QStringLiteral("进度前锋线"), &Flags::frontLine);
    buildTimeStyles(*menu.addMenu(QStringLiteral("显示时间样式")));
    buildTimeScales(*menu.addMenu(QStringLiteral("时间刻度")));
    connect(&menu, &QMenu::aboutToShow, this, &ChartOptionsMenu::showOptions);
    showOptions();
}

varo::HdtDisplayOptions &ChartOptionsMenu::options() const
{
    return m_control.displayOptions();
}

// One slot serves all three flags through the pointer to member. The flags are read afresh at the
// click, so the other values written back are the current ones.
QAction *ChartOptionsMenu::flag(QMenu &menu, const QString &text, bool Flags::*member)
{
    QAction *action = menu.addAction(text);
    action->setCheckable(true);
    // Triggered, not toggled: ticking the entries to match the control changes nothing.
    connect(action, &QAction::triggered, this, [this, member](bool on) {
        apply([this, member, on] {
            Flags f = flags();
            f.*member = on;
            setFlags(f);
        });
    });
    return action;
}

// The action group is exclusive by default, so choosing one style unticks the others. The style
// number is kept as the action's data for showOptions to compare.
void ChartOptionsMenu::buildTimeStyles(QMenu &menu)
{
    m_timeStyles = new QActionGroup(this);
    for (const auto &entry : timeStyles) {
        QAction *action = m_timeStyles->addAction(QString::fromUtf16(entry.caption));
        action->setCheckable(true);
        action->setData(entry.style);
        menu.addAction(action);
        const int16_t style = entry.style;
        connect(action, &QAction::triggered, this, [this, style] { setTimeStyle(style); });
    }
}

void ChartOptionsMenu::buildTimeScales(QMenu &menu)
{
    m_timeScales = new QActionGroup(this);
    for (int scale = 0; scale < int(std::size(timeScales)); ++scale) {
        QAction *action = m_timeScales->addAction(QString::fromUtf16(timeScales[scale].caption));
        action->setCheckable(true);
        action->setData(QString::fromUtf16(timeScales[scale].baseUnit));
        menu.addAction(action);
        connect(action, &QAction::triggered, this, [this, scale] { setTimeScale(scale); });
    }
}

// Runs at construction, at each opening of the menu and after each change. The front line entry is
// greyed, not hidden, under any style but PlanTimes.
void ChartOptionsMenu::showOptions()
{
    varo::RunGuarded([this] {
        const Flags f = flags();
        m_names->setChecked(f.names);
        m_relationLines->setChecked(f.relationLines);
        m_frontLine->setChecked(f.frontLine);
        const int16_t style = options().HdtStyle();
        m_frontLine->setEnabled(style == PlanTimes);
        for (QAction *action : m_timeStyles->actions())
            action->setChecked(action->data().toInt() == style);
        // A text with too few fields gives an empty unit here. A unit that matches no row leaves
        // every scale unticked.
        const QString baseUnit = options().RulerStyle().split(u';').value(BaseUnitField);
        for (QAction *action : m_timeScales->actions())
            action->setChecked(action->data().toString() == baseUnit);
    });
}

ChartOptionsMenu::Flags ChartOptionsMenu::flags() const
{
    const varo::HdtDisplayOptions &d = options();
    // The values must stand in the order in which Flags declares its members.
    return {d.bnShowFrontLine(), d.bnShowName(), d.bnShowRelationLine(), d.bnShowFree()};
}

void ChartOptionsMenu::setFlags(const Flags &f)
{
    // Free float has no entry in this menu; its value is passed back as flags read it.
    options().Set_hdt(f.frontLine, f.names, f.relationLines, true, f.freeFloat);
}

// As the page set-up does, the option codes are rebuilt for the new style.
void ChartOptionsMenu::setTimeStyle(int16_t style)
{
    apply([this, style] {
        // Read before the style changes, so that the values written back are those that held under
        // the old style.
        const Flags f = flags();
        options().setHdtStyle(style);
        setFlags(f);
    });
}

// Rewrites part of the ruler text and keeps fields 6 to 11 as they are. Scale 1, by week, makes
// the text begin with 月;2001年1月;1;周;16;1 and puts 6 in field 12.
void ChartOptionsMenu::setTimeScale(int scale)
{
    apply([this, scale] {
        const auto &s = timeScales[scale];
        QStringList fields = options().RulerStyle().split(u';');
        const QStringList scaleFields{QString::fromUtf16(s.mainUnit), QString::fromUtf16(s.mainStyle), QStringLiteral("1"),
                                      QString::fromUtf16(s.baseUnit), QString::fromUtf16(s.baseStyle), QStringLiteral("1")};
        for (qsizetype i = 0; i < scaleFields.size(); ++i)
            fields[i] = scaleFields[i];
        fields[DayWidthField] = QString::fromUtf16(s.dayWidth);
        options().setRulerStyle(fields.join(u';'));
    });
}

// When the change raises an error, the redraw and the signal are skipped. The ticks are set
// outside the guarded block, because Qt has already ticked the clicked entry and it must go back
// to what the control holds.
void ChartOptionsMenu::apply(const std::function<void()> &change)
{
    varo::RunGuarded([this, &change] {
        change();
        m_control.hdtRedraw();
        Q_EMIT changed();
    });
    showOptions();
}
