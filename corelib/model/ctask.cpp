#include "model/ctask.h"

#include "base/pooledallocator.h"
#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "model/ctasks.h"
#include "model/milestoneday.h"
#include "model/relationentry.h"
#include "model/relationlist.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace varo {

namespace {

// addJoin counts the entries of its list in a byte, the other edits in 16 bits.
constexpr qsizetype maxPredecessorEntries = 255;

// The range of dates a day serial may hold (1 January 100 to 31 December 9999).
constexpr double firstDateSerial = -657434.0;
constexpr double dayAfterLastDateSerial = 2958466.0;

// The pieces of a list before its last ";", empty ones included.
QList<QStringView> piecesOf(QStringView list)
{
    QList<QStringView> pieces = list.split(u';');
    pieces.removeLast();
    return pieces;
}

QString joined(const QList<QStringView> &pieces)
{
    QString list;
    for (QStringView piece : pieces) {
        if (!piece.isEmpty())
            list += piece + u';';
    }
    return list;
}

bool isLinkType(const QString &linkType)
{
    auto isEnd = [](QChar c) { return c == u'F' || c == u'S'; };
    return linkType.size() == 2 && isEnd(linkType[0]) && isEnd(linkType[1]);
}

QString newEntry(const QString &id, const QString &linkType, float sngTime)
{
    if (linkType == u"FS" && sngTime == 0)
        return id;
    return id + linkType + vb::singleText(sngTime);
}

// The list without any entry for the work \a id names, with \a entry appended.
QString withEntry(QStringView list, const QString &id, const QString &entry)
{
    const double number = RelationEntry::leadingNumber(id);
    QList<QStringView> pieces = piecesOf(list);
    pieces.removeIf([number](QStringView piece) { return RelationEntry::leadingNumber(piece) == number; });
    return joined(pieces) + entry + u';';
}

void checkEntryCount(QStringView list, qsizetype limit)
{
    if (list.count(u';') > limit)
        throw VbError(VbError::Overflow);
}

// Shared by RemoveJoin and RemoveJoin1: the first entry for \a id replaced
// (only its id part when \a idOnly), the list rebuilt.
QString withFirstEntryReplaced(QStringView list, const QString &id, const QString &replacement, bool idOnly)
{
    checkEntryCount(list, relationlist::maxEntries);
    const double number = RelationEntry::leadingNumber(id);
    QList<QStringView> pieces = piecesOf(list);
    QString swapped;
    const auto match = std::find_if(pieces.begin(), pieces.end(), [number](QStringView piece) {
        return RelationEntry::leadingNumber(piece) == number;
    });
    if (match != pieces.end()) {
        swapped = idOnly ? replacement + match->mid(RelationEntry::idText(number).size()) : replacement;
        *match = swapped;
    }
    return joined(pieces);
}

//! Raises overflow (6) for a \a date outside the dates.
double checkedDate(double date)
{
    if (!(date >= firstDateSerial && date < dayAfterLastDateSerial))
        throw VbError(VbError::Overflow);
    return date;
}

} // namespace

CTask::CTask() : childTasks(std::allocate_shared<CTasks>(PooledAllocator<CTasks>())) {}

CTaskPtr CTask::create()
{
    return std::allocate_shared<CTask>(PooledAllocator<CTask>());
}

CTask::~CTask() = default;

void CTask::addJoin(const QString &lngS, QString &linkType, float sngTime)
{
    if (vb::CLng(lngS) == Id)
        return;
    linkType = linkType.toUpper();
    if (!isLinkType(linkType))
        return;
    if (!join.isEmpty()) {
        const qsizetype entries = join.count(u';');
        if (entries == 0 || entries > maxPredecessorEntries)
            throw VbError(VbError::Overflow);
    }
    join = withEntry(join, lngS, newEntry(lngS, linkType, sngTime));
}

void CTask::addJoin1(const QString &lngE, QString &linkType, float sngTime)
{
    if (vb::CLng(lngE) == Id)
        return;
    linkType = linkType.toUpper();
    if (!isLinkType(linkType))
        return;
    checkEntryCount(join1, relationlist::maxEntries);
    join1 = withEntry(join1, lngE, newEntry(lngE, linkType, sngTime));
}

void CTask::RemoveJoin(const QString &lngS, const QString &strp, uint8_t &Rt)
{
    if (RelationEntry::leadingNumber(lngS) == Id || join.isEmpty())
        return;
    if (strp.isEmpty())
        Rt = 0;
    join = withFirstEntryReplaced(join, lngS, strp, Rt == 1);
}

void CTask::RemoveJoin(const QString &lngS, const QString &strp)
{
    uint8_t Rt = 0;
    RemoveJoin(lngS, strp, Rt);
}

void CTask::RemoveJoin1(const QString &lngE, const QString &strp, uint8_t &Bt)
{
    if (RelationEntry::leadingNumber(lngE) == Id || join1.isEmpty())
        return;
    if (strp.isEmpty())
        Bt = 0;
    join1 = withFirstEntryReplaced(join1, lngE, strp, Bt == 1);
}

void CTask::RemoveJoin1(const QString &lngE, const QString &strp)
{
    uint8_t Bt = 0;
    RemoveJoin1(lngE, strp, Bt);
}

void CTask::CopyTask(const CTaskPtr &sTask)
{
    if (!sTask)
        throw VbError(VbError::ObjectNotSet);
    const CTask &s = *sTask;
    BLevel = s.BLevel;
    Break = s.Break;
    BreakInfo = s.BreakInfo;
    childNum = s.childNum;
    ContractID = s.ContractID;
    Cx2 = s.Cx2;
    Cy2 = s.Cy2;
    drawY = s.drawY;
    drawNum = s.drawNum;
    drwAF = s.drwAF;
    drwAS = s.drwAS;
    drwEF = s.drwEF;
    drwES = s.drwES;
    drwFF = s.drwFF;
    drwLF = s.drwLF;
    drwLS = s.drwLS;
    drwPF = s.drwPF;
    drwPS = s.drwPS;
    factE = s.factE;
    factS = s.factS;
    forceTime = s.forceTime;
    forceTime1 = s.forceTime1;
    forceType = s.forceType;
    Flow = s.Flow;
    FlowInfo = s.FlowInfo;
    Id = s.Id;
    join = s.join;
    join1 = s.join1;
    kind = s.kind;
    layerInfo = s.layerInfo;
    LayerID = s.LayerID;
    MaxWker = s.MaxWker;
    MinSpace = s.MinSpace;
    Name = s.Name;
    Ne = s.Ne;
    Ns = s.Ns;
    PaintFacts = s.PaintFacts;
    PaintPlans = s.PaintPlans;
    PaintTES = s.PaintTES;
    PaintTLS = s.PaintTLS;
    percent1 = s.percent1;
    percent2 = s.percent2;
    planE = s.planE;
    planS = s.planS;
    PlanTime = s.PlanTime;
    power = s.power;
    QualityID = s.QualityID;
    rationCount = s.rationCount;
    remark = s.remark;
    Space = s.Space;
    Sele = s.Sele;
    SafetyID = s.SafetyID;
    shortTime = s.shortTime;
    template_ = s.template_;
    TechnicsID = s.TechnicsID;
    TEF = s.TEF;
    TES = s.TES;
    TLF = s.TLF;
    TLS = s.TLS;
    Unit = s.Unit;
    waitTime1 = s.waitTime1;
    waitTime2 = s.waitTime2;
    WBS = s.WBS;
    wkAmount = s.wkAmount;
    wkerNum = s.wkerNum;
    wkerRate = s.wkerRate;
    wkTime = s.wkTime;
    Dept = s.Dept;
    Wdirt = s.Wdirt;
    Qaim = s.Qaim;
}

void CTask::getStartEnd(DateType DateKind, double StartDate, double &DateS, double &DateE) const
{
    std::pair<float, float> offsets;
    switch (DateKind) {
    case EarlyDate: offsets = {drwES, drwEF}; break;
    case LastDate: offsets = {drwLS, drwLF}; break;
    case ActualDate: offsets = {drwAS, drwAF}; break;
    default: offsets = {drwPS, drwPF}; break;
    }
    double start = StartDate + double(offsets.first);
    double end = StartDate + double(offsets.second);
    // Drawing finishes are exclusive; a milestone's offset on a day boundary marks the end of the day before
    // it when it follows working time (MilestoneEndsDay), one within a day (after a part-day work) is on that day.
    // Actual dates are shown as they stand.
    const bool shown = DateKind != ActualDate;
    if (shown && PlanTime > 0) {
        if (end == std::floor(end))
            end -= 1;
    } else if (shown && start > StartDate && start == std::floor(start) && MilestoneEndsDay(*this, DateKind, start)) {
        start -= 1;
        end = start;
    }
    // Checked as shown: a finish at the end of the last day is drawn on the day after it, which no date holds.
    DateS = checkedDate(start);
    DateE = checkedDate(end);
}

QString CTask::getWKstart() const
{
    if (childTasks->Count() == 0)
        return QString::number(Id) + u';';
    QString leaves;
    for (const CTaskPtr &child : *childTasks) {
        const bool afterSibling = !child->join.isEmpty() && childTasks->JoinTasks(child)->Count() > 0;
        if (child->Flow < 10 && !afterSibling)
            leaves += child->getWKstart();
    }
    return leaves;
}

QString CTask::getWKend() const
{
    if (childTasks->Count() == 0)
        return QString::number(Id) + u';';
    QString leaves;
    for (const CTaskPtr &child : *childTasks) {
        const bool beforeSibling = !child->join1.isEmpty() && childTasks->Join1Tasks(child)->Count() > 0;
        if (child->Flow < 10 && !beforeSibling)
            leaves += child->getWKend();
    }
    return leaves;
}

int16_t CTask::MaxSec() const
{
    // FlowInfo of a flow summary: "a,n,s1,...,sn,...": n section numbers after the count.
    const QStringList parts = FlowInfo.split(u',');
    if (parts.size() <= 3)
        return 0;
    const int16_t n = vb::CInt(parts[1]);
    if (parts.size() <= n + 1)
        return 0;
    int16_t largest = 0;
    for (int i = 2; i <= n + 1; ++i)
        largest = std::max(largest, vb::CInt(parts[i]));
    return largest;
}

CTaskPtr CTask::ScheduleTask()
{
    for (CTaskPtr task = shared_from_this(); task; task = task->Parent()) {
        if (task->kind == 工作计划)
            return task;
    }
    return nullptr;
}

} // namespace varo
