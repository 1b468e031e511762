#pragma once

#include "varo_chart_export.h"

#include "msproject/msplink.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace varo {

class MspTasks;

/*!
 * One task of a Microsoft Project project, with the members the exchange
 * with it reads and writes. Dates are day serials (the fraction is the time
 * of day); the duration is in minutes. The task belongs to the MspTasks that
 * added it, which numbers it and finds it by its name.
 */
class VARO_CHART_EXPORT MspTask
{
public:
    QString WBS;
    double Start = 0;
    double Finish = 0;
    //! Minutes of work time.
    double Duration = 0;
    //! 0 as soon as possible, 1 as late as possible, 2 must start on, 3 must finish on, 4 start no earlier than, 5 start no later than, 6 finish no earlier than, 7 finish no later than.
    int32_t ConstraintType = 0;
    std::optional<double> ConstraintDate;
    //! The day by which the task should finish; none where it has no deadline.
    std::optional<double> Deadline;
    bool Milestone = false;
    int32_t Priority = 500;
    int32_t PercentComplete = 0;
    //! None where the task has not started ("NA").
    std::optional<double> ActualStart;
    //! 0 fixed units, 1 fixed duration, 2 fixed work.
    int32_t Type = 0;
    QString Text1;
    //! The tasks that follow this one.
    QList<MspLink> successors;

    //! The identification number: the task's row unless a file says otherwise; successor texts use it.
    int32_t ID() const { return m_id; }
    void setId(int32_t id);
    //! The number the file's links use, which does not change when rows move.
    int32_t UID() const { return m_uid; }
    void setUid(int32_t uid);

    //! The task's place in its project, 0 for the first.
    int32_t row() const { return m_row; }

    const QString &Name() const { return m_name; }
    void setName(const QString &name);

    int32_t OutlineLevel() const { return m_outlineLevel; }
    //! Sets the level as a file states it; editing goes through OutlineIndent() and OutlineOutdent().
    void setOutlineLevel(int32_t level) { m_outlineLevel = level; }
    //! One level deeper, at most one below the task above it; the first task stays at level 1.
    void OutlineIndent();
    //! One level up, never above level 1.
    void OutlineOutdent();

    //! The successors as a successor text: entries joined by ",".
    QString Successors() const;
    //! Replaces the successors with those of \a text (entries joined by ","); false, changing nothing, when an entry does not read.
    bool setSuccessors(QStringView text);

private:
    friend class MspTasks;
    MspTask(MspTasks &owner, int32_t row, int32_t uid) : m_owner(&owner), m_row(row), m_id(row + 1), m_uid(uid) {}

    MspTasks *m_owner;
    int32_t m_row; //!< 0-based position in the owner
    int32_t m_id;
    int32_t m_uid;
    int32_t m_outlineLevel = 1;
    QString m_name;
};

} // namespace varo
