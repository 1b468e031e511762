#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <cstdint>

namespace varo {

/*!
 * The new-work prompt of the network window: a name and a duration in
 * working days. Callers set strname, intTime and MaxTime, call Show() and
 * read strname and intTime back; an empty strname means the prompt was
 * cancelled or left without a name.
 *
 * This base class is the prompt's logic and answers every prompt as
 * cancelled; the window installs the dialog that shows it, tests a scripted
 * one. Either ends a showing through OKButton_Click or CancelButton_Click.
 */
class VARO_CHART_EXPORT DlgAdd
{
public:
    //! The largest duration the work can keep.
    static constexpr int16_t LongestDuration = 32767;

    virtual ~DlgAdd();

    QString Caption = QStringLiteral("请输入工作名称：");
    QString strname;
    int16_t intTime = 1;
    //! The caller's bound: the days proposed; the prompt itself holds durations to 0..LongestDuration.
    int16_t MaxTime = 0;

    void Show() { showModal(); }

    /*!
     * What OK does with the texts typed: the name trimmed, the duration the
     * number \a durationText starts with (0 when none), rounded half to even.
     * A negative duration or one beyond LongestDuration is refused with a
     * message and changes nothing: false, and the prompt stays open.
     */
    bool OKButton_Click(const QString &nameText, const QString &durationText);
    //! Cancel: strname emptied, intTime kept.
    void CancelButton_Click();

    //! The proposed name of the new work \a id.
    static QString proposedName(int32_t id);

protected:
    //! Shows the prompt until it is closed; the base closes it as cancelled.
    virtual void showModal();
};

} // namespace varo
