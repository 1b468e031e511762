#pragma once

#include "model/datetype.h"
#include "model/rect.h"
#include "model/relationtext.h"
#include "model/tasktype.h"
#include "varo_core_export.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace varo {

class CTask;
class CTasks;
using CTaskPtr = std::shared_ptr<CTask>;

/*!
 * One work of the plan: identity and outline place, duration and computed
 * times, constraint and actual dates, progress, flow data, the relation lists
 * and the state each chart keeps on it. Almost all of it is plain data that
 * the control, its windows and the host read and write directly.
 *
 * Works are shared: the plan's work list and the parent's childTasks hold the
 * same object. A work owns its childTasks collection; the links up and
 * sideways (Parent, NextTask, PreviousTask) are weak, so the tree never keeps
 * itself alive. The callers that build the tree keep those links consistent.
 *
 * Work times and floats count working days from the project start; drawing
 * times count calendar days from the project start day (finishes exclusive);
 * constraint and actual times are day serials.
 */
class VARO_CORE_EXPORT CTask : public std::enable_shared_from_this<CTask>
{
    // The parent link, the successor list and the children, which the
    // relation walks read for every work, sit together at the front so that
    // a visit touches as few cache lines of a work as possible.
    std::weak_ptr<CTask> m_parent;

public:
    //! Successors, in the relation-list format ("12;15SS2;").
    RelationText join1;
    //! The children in outline order; the same objects as in the plan's work list.
    std::shared_ptr<CTasks> childTasks;
    int32_t Id = 0;
    //! Predecessors, in the relation-list format.
    RelationText join;
    // What the schedule calculation reads and writes back, and the drawing
    // times it derives, follow: one more pass over the works touches a few
    // neighbouring cache lines instead of the whole record.
    double forceTime = 0;
    double forceTime1 = 0;
    任务类型 kind = 一般工作;
    int16_t BLevel = 0;
    int16_t forceType = 0;
    int16_t Flow = 0;
    float PlanTime = 0;
    float TES = 0;
    float TEF = 0;
    float TLS = 0;
    float TLF = 0;
    float FF = 0;
    float FT = 0;
    float percent1 = 0;
    float drwES = 0;
    float drwEF = 0;
    float drwLS = 0;
    float drwLF = 0;
    float drwFF = 0;
    float drwPS = 0;
    float drwPF = 0;
    float drwCF = 0;
    float waitTime1 = 0;

    CTask();
    ~CTask();
    //! A new work in the memory kept for a plan's works, which comes by the huge page where the system allows.
    static CTaskPtr create();
    CTask(const CTask &) = delete;
    CTask &operator=(const CTask &) = delete;

    QString Name;
    QString WBS;
    int16_t childNum = 0;
    float shortTime = 0;
    float PaintPlans = 0;
    float PaintTES = 0;
    float PaintTLS = 0;
    float PaintFacts = 0;
    float drwAS = 0;
    float drwAF = 0;
    float planS = 0;
    float planE = 0;
    double factS = 0;
    double factE = 0;
    float adjustS = 0;
    float adjustE = 0;
    int16_t power = 0;
    bool Break = false;
    QString BreakInfo;
    QString ContractID;
    float percent2 = 0;
    float waitTime2 = 0;
    QString FlowInfo;
    QString template_; // "template" in stored files and exchange; a reserved word here
    float wkAmount = 0;
    float wkAmount1 = 0;
    bool wkAmountType = false;
    QString Unit;
    QString Space;
    float MinSpace = 0;
    int32_t MaxWker = 0;
    int32_t wkerNum = 0;
    float rationCount = 0;
    QString wkerRate;
    QString layerInfo;
    int32_t LayerID = 0;
    float wkTime = 0;
    int32_t drawNum = 0;
    QString remark;
    int32_t Cy2 = 0;
    int32_t Cx2 = 0;
    int32_t Ns = 0;
    int32_t Ne = 0;
    int32_t drawY = 0;
    QString QualityID;
    QString SafetyID;
    QString TechnicsID;
    float adjustTime = 0;
    QString Dept;
    QString Wdirt;
    QString Qaim;
    bool BlnChange = false;
    uint8_t Sele = 0;
    uint8_t Visible = 0;
    float CatchFF = 0;
    int32_t FlowFloor = 0;
    int32_t FlowSect = 0;
    int32_t FlowNo = 0;
    int32_t FlowID = 0;
    int32_t Top = 0;
    int32_t Left = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    int32_t HdtRow = 0;
    int32_t HDTGridRow = 0;
    int16_t TimeRegionType = 0;
    int32_t RemarkOrder = 0;
    int32_t DJXTop = 0;
    int32_t DJXLeft = 0;
    int32_t DJXRight = 0;
    int32_t DJXBottom = 0;
    RECT NameOffset;
    RECT TxtMouseOffset;
    bool readOnly = false;

    CTaskPtr Parent() const { return m_parent.lock(); }
    void setParent(const CTaskPtr &parent) { m_parent = parent; }
    CTaskPtr NextTask() const { return m_next.lock(); }
    void setNextTask(const CTaskPtr &next) { m_next = next; }
    CTaskPtr PreviousTask() const { return m_previous.lock(); }
    void setPreviousTask(const CTaskPtr &previous) { m_previous = previous; }

    //! Adds or replaces the entry for predecessor \a lngS in join; \a linkType comes back upper-cased.
    void addJoin(const QString &lngS, QString &linkType, float sngTime);
    //! Replaces the first entry for \a lngS in join by \a strp (only its id part when \a Rt is 1).
    //! An empty \a strp deletes the entry and sets \a Rt to 0.
    void RemoveJoin(const QString &lngS, const QString &strp, uint8_t &Rt);
    //! RemoveJoin with \a Rt 0: the entry is replaced whole, or deleted when \a strp is empty.
    void RemoveJoin(const QString &lngS, const QString &strp = QString());
    //! Adds or replaces the entry for successor \a lngE in join1; \a linkType comes back upper-cased.
    void addJoin1(const QString &lngE, QString &linkType, float sngTime);
    //! Replaces the first entry for \a lngE in join1, as RemoveJoin does in join.
    void RemoveJoin1(const QString &lngE, const QString &strp, uint8_t &Bt);
    void RemoveJoin1(const QString &lngE, const QString &strp = QString());

    //! Copies the stored data of \a sTask, its id and code included; tree links and view state stay.
    void CopyTask(const CTaskPtr &sTask);
    //! Start and end day serials of the work for \a DateKind, the finish made inclusive.
    void getStartEnd(DateType DateKind, double StartDate, double &DateS, double &DateE) const;
    //! The start leaves of the work as an id list ("12;15;").
    QString getWKstart() const;
    //! The end leaves of the work as an id list.
    QString getWKend() const;
    //! The largest section number of a flow summary, read from FlowInfo.
    int16_t MaxSec() const;
    //! The nearest fixed-window work among this work and its ancestors; null when none.
    CTaskPtr ScheduleTask();

private:
    std::weak_ptr<CTask> m_next;
    std::weak_ptr<CTask> m_previous;
};

} // namespace varo
