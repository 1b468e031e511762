#pragma once

#include <QObject>
#include <functional>

class QAction;
class QActionGroup;
class QMenu;

namespace varo {
class HdtDisplayOptions;
class UserControl1;
}

/*!
 * The bar chart's display options in a menu of the host: names, relation
 * lines, the progress front line, the time style (which dates the bars
 * show, with the progress comparison) and the time scale. The plan file
 * keeps them, so each change is signalled as a change of the plan. The
 * ticks are read from the control whenever the menu opens, since a plan
 * read brings options of its own.
 */
class ChartOptionsMenu : public QObject
{
    Q_OBJECT

public:
    //! Fills \a menu, which outlives this object's use, with the entries for \a control.
    ChartOptionsMenu(varo::UserControl1 &control, QMenu &menu);

    //! Ticks and availability as the control's options stand.
    void showOptions();

Q_SIGNALS:
    //! An option the plan file keeps was changed, and the chart redrawn.
    void changed();

private:
    struct Flags
    {
        bool frontLine;
        bool names;
        bool relationLines;
        bool freeFloat;
    };

    Flags flags() const;
    //! The option codes rebuilt from \a f; free float and front line stay only with the plan time style.
    void setFlags(const Flags &f);
    QAction *flag(QMenu &menu, const QString &text, bool Flags::*member);
    void buildTimeStyles(QMenu &menu);
    void buildTimeScales(QMenu &menu);
    void setTimeStyle(int16_t style);
    //! The time scale \a scale of the table in the source.
    void setTimeScale(int scale);
    //! Changes what the chart shows through \a change, then redraws and tells.
    void apply(const std::function<void()> &change);
    varo::HdtDisplayOptions &options() const;

    varo::UserControl1 &m_control;
    QAction *m_names = nullptr;
    QAction *m_relationLines = nullptr;
    QAction *m_frontLine = nullptr;
    QActionGroup *m_timeStyles = nullptr;
    QActionGroup *m_timeScales = nullptr;
};
