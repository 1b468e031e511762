/*
 * Computes the times of a work network in three passes over the same CTask objects: forward fills
 * TES and TEF, backward fills TLS, TLF, FF and FT, and lastPass checks the fixed dates and records
 * results. Both queue passes run on id texts from which takeEntry picks the next work, so a work
 * may be computed several times and its last values stay. The backward pass needs the project end
 * found after the forward pass. Drawing times come last, because they convert the finished network
 * times into calendar days and replace P.restTime.
 */
#include "literalschedule.h"

#include "base/prompt.h"
#include "base/vbnumbers.h"
#include "literalcalendar.h"
#include "model/cproject.h"
#include "model/milestoneday.h"

#include <algorithm>
#include <cmath>

namespace varo {

namespace {

// One piece of a relation list, such as "9980SS2": id "9980", type "SS", lag 2. A bare "9990"
// leaves the type empty, which both passes treat as "FS".
struct Entry
{
    QString id;
    QString type;
    float lag;
};

// The leading number written back as decimal text.
QString idText(double id)
{
    // Whole numbers below 1e15 are printed digit by digit, so that no exponent appears in an id.
    if (id == std::trunc(id) && std::abs(id) < 1e15)
        return QString::number(qint64(id));
    return QString::number(id, 'g', 15);
}

Entry readEntry(const QString &entry)
{
    // The length of the rewritten id tells where the type starts, so the entry must spell its id
    // exactly as idText does.
    const QString id = idText(vb::Val(entry));
    return {id, entry.mid(id.size(), 2), float(vb::Val(entry.mid(id.size() + 2)))};
}

// The pieces of a text before its last ";".
QStringList piecesOf(const QString &text)
{
    QStringList pieces = text.split(u';');
    // A closing ";" leaves an empty last piece, so "12;13SS2;" gives two pieces. An empty text
    // splits into one empty piece, which makes removeLast valid here too.
    pieces.removeLast();
    return pieces;
}

// Takes the first id that does not occur again later in the queue and drops the earlier repeats.
// From "10;20;10;" it returns 20 and leaves "10;", so 10 is computed after 20.
QString takeEntry(QString &queue)
{
    for (;;) {
        const qsizetype end = queue.indexOf(u';');
        const QString id = queue.left(end);
        queue = end < 0 ? QString() : queue.mid(end + 1);
        // The added separators make whole ids match: without them 1 would be found inside "10;".
        if (end < 0 || !QString(u';' + queue).contains(QString(u';' + id + u';')))
            return id;
    }
}

// One of the two dates is enough, so a constraint date left in forceTime also makes a kind-4 work
// a window.
bool dated(const CTask &w)
{
    return w.forceTime != 0 || w.forceTime1 != 0;
}

bool isWindow(const CTask &w)
{
    return w.kind == 4 && dated(w);
}

// A work also obeys the relations of the summaries above it: its own entries come first, then
// those of each parent up to level 1.
QString GetAllPredecessors(const CTask *w)
{
    if (!w)
        return {};
    return w->join + (w->BLevel > 1 ? GetAllPredecessors(w->Parent().get()) : QString());
}

QString GetAllSuccessors(const CTask *w)
{
    if (!w)
        return {};
    return w->join1 + (w->BLevel > 1 ? GetAllSuccessors(w->Parent().get()) : QString());
}

// Returns the nearest window on the way up, starting with the work itself, or null if there is
// none.
const CTask *scheduleTask(const CTask &w)
{
    for (const CTask *t = &w; t; t = t->Parent().get()) {
        if (isWindow(*t))
            return t;
    }
    return nullptr;
}

QString label(const CTask &w)
{
    return QStringLiteral("工作") + QString::number(w.Id) + u'[' + w.Name + u']';
}

} // namespace

// Only references are kept, so the works, the project and the calendar must outlive this object.
// The calculation writes into the first two.
LiteralSchedule::LiteralSchedule(CTasks &tasks, CProject &project, const LiteralCalendar &calendar)
    : W(tasks), P(project), C(calendar)
{
}

bool LiteralSchedule::CalcKeyPath(bool save)
{
    // After a failure the end date and the drawing times keep their old values, though the network
    // times have already changed.
    const bool ok = CalcNetworkTimes(save);
    if (ok)
        UpdateProjectEndDate();
    return ok;
}

bool LiteralSchedule::CalcNetworkTimes(bool save)
{
    // Cleared before the empty check, so that a plan without works leaves no records of an earlier
    // run.
    saved.clear();
    if (W.Count() == 0)
        return false;
    QString startQueue;
    QString endQueue;
    QList<CTaskPtr> top;
    m_startedTES.clear();
    for (const CTaskPtr &w : W) {
        // Taken before forward overwrites TES, since a started work must get this value back each
        // time it is computed.
        m_startedTES.insert(w.get(), w->TES);
        if (w->kind == 0 && w->childTasks->Count() > 0)
            w->kind = 摘要工作;
        // Top-level works with Flow 20 or more neither seed a queue nor count towards the project
        // end.
        if (w->BLevel == 1 && w->Flow < 20) {
            top.append(w);
            if (w->join.isEmpty())
                startQueue += w->getWKstart();
            if (w->join1.isEmpty())
                endQueue += w->getWKend();
        }
        // lastPass stretches PlanTime of these works, so each calculation has to begin again from
        // 1.
        if (w->kind == 3)
            w->PlanTime = 1;
    }
    while (!startQueue.isEmpty()) {
        const CTaskPtr w = W.Item(takeEntry(startQueue));
        if (!w)
            continue;
        startQueue += W.getJoin1(w, true);
        forward(*w);
        dropOwnMissing(*w);
    }
    // The end is the largest TEF among the collected top works, and never below 0. It can only be
    // read once the start queue is empty.
    float end = 0;
    for (const CTaskPtr &w : top) {
        if (w->TEF > end)
            end = w->TEF;
    }
    while (!endQueue.isEmpty()) {
        const CTaskPtr w = W.Item(takeEntry(endQueue));
        if (!w)
            continue;
        endQueue += W.getJoin(w);
        backward(*w, end);
    }
    P.keyChange = false;
    P.pjtime = end;
    P.restTime = end;
    return lastPass(save);
}

// Sets TES and TEF from the first source that applies: a positive start already known, the window
// dates, the children, or else the predecessors.
void LiteralSchedule::forward(CTask &w)
{
    const double start = P.StartDate;
    if (isWindow(w)) {
        w.drwES = float(w.forceTime1 - start);
        w.TES = C.GetWorkDays(start, w.forceTime1 - 1);
        w.PlanTime = C.GetWorkDays(w.forceTime1, w.forceTime);
    } else {
        if (w.kind == 4)
            w.PlanTime = 1; // no window dates: an ordinary work (see the class comment)
        w.TES = w.percent1 > 0 ? m_startedTES.value(&w) : 0; // see the class comment
    }
    // Started works and windows beginning after the project start end here, without looking at
    // children or predecessors. A started work whose earlier TES was 0 goes on and is computed
    // like an unstarted one.
    if (w.TES > 0) {
        w.TEF = w.TES + w.PlanTime;
        constrainStart(w);
        return;
    }
    if (isWindow(w)) {
        w.drwES = float(w.forceTime1 - start);
        // The last day of a window counts in full: with start 100 and forceTime 104 the drawn end
        // is 5.
        w.drwEF = float(w.forceTime - start + 1);
        w.TES = C.GetWorkDays(start, w.forceTime1 - 1);
        w.PlanTime = C.GetWorkDays(w.forceTime1, w.forceTime);
        w.TEF = w.TES + w.PlanTime;
        return;
    }
    // A summary spans its children: 2 to 5 and 4 to 9 give TES 2, TEF 9 and PlanTime 7. The first
    // child counts whatever its Flow, later ones only below 10.
    if (w.childTasks->Count() > 0) {
        bool first = true;
        for (const CTaskPtr &c : *w.childTasks) {
            if (first) {
                w.TES = c->TES;
                w.TEF = c->TEF;
            } else if (c->Flow < 10) {
                if (c->TES < w.TES)
                    w.TES = c->TES;
                if (c->TEF > w.TEF)
                    w.TEF = c->TEF;
            }
            first = false;
        }
        w.PlanTime = w.TEF - w.TES;
        return;
    }
    // Here the window can only be an ancestor. Its start is a lower limit, which predecessors may
    // raise but not lower.
    if (const CTask *window = scheduleTask(w)) {
        w.drwES = float(window->forceTime1 - start);
        w.TES = C.GetWorkDays(start, window->forceTime1 - 1);
    }
    for (const QString &piece : piecesOf(GetAllPredecessors(&w))) {
        const Entry e = readEntry(piece);
        const CTaskPtr p = W.Item(e.id);
        if (!p) {
            // The loop runs over a parsed copy of the lists, so removing an entry does not disturb
            // it.
            w.RemoveJoin(e.id);
            continue;
        }
        // With a predecessor from 3 to 8, lag 2 and PlanTime 4, the candidates are FS 10, SS 5, FF
        // 6 and SF 1. The largest one wins.
        float candidate;
        if (e.type == u"FS" || e.type.isEmpty())
            candidate = p->TEF + e.lag;
        else if (e.type == u"SS")
            candidate = p->TES + e.lag;
        else if (e.type == u"FF")
            candidate = p->TEF + e.lag - w.PlanTime;
        else if (e.type == u"SF")
            candidate = p->TES + e.lag - w.PlanTime;
        else
            continue;
        if (candidate < 0)
            candidate = 0;
        if (candidate > w.TES)
            w.TES = candidate;
    }
    w.TEF = w.TES + w.PlanTime;
    constrainStart(w);
}

void LiteralSchedule::dropOwnMissing(CTask &w)
{
    // Windows are cleaned even when they have children. This also covers started works and
    // windows, for which forward returns before it reads their predecessors.
    if (!isWindow(w) && w.childTasks->Count() > 0)
        return;
    for (const QString &piece : piecesOf(w.join)) {
        if (const Entry e = readEntry(piece); !W.Item(e.id))
            w.RemoveJoin(e.id);
    }
    for (const QString &piece : piecesOf(w.join1)) {
        if (const Entry e = readEntry(piece); !W.Item(e.id))
            w.RemoveJoin1(e.id);
    }
}

void LiteralSchedule::constrainStart(CTask &w)
{
    if (w.forceType != 1)
        return;
    const double start = P.StartDate;
    w.FF = 0;
    w.drwES = C.GetDays(start, w.TES, true);
    // The constraint only moves a start later. With start 100 and forceTime 107 the offset is 7,
    // and TES becomes the work days from 100 to 106.
    if (w.forceTime - start > w.drwES) {
        w.drwES = float(w.forceTime - start);
        w.TES = C.GetWorkDays(start, start + w.drwES - 1);
        w.TEF = w.TES + w.PlanTime;
    }
}

void LiteralSchedule::backward(CTask &w, float end)
{
    // Values for a work without successors; FF is cut down to FT further below.
    w.TLF = end;
    w.FF = end - w.PlanTime;
    const bool window = isWindow(w);
    const bool children = !window && w.childTasks->Count() > 0;
    if (children) {
        bool first = true;
        for (const CTaskPtr &c : *w.childTasks) {
            if (first) {
                w.TLS = c->TLS;
                w.TLF = c->TLF;
            } else if (c->Flow < 10) {
                if (c->TLS < w.TLS)
                    w.TLS = c->TLS;
                if (c->TLF > w.TLF)
                    w.TLF = c->TLF;
            }
            first = false;
        }
    }
    int counted = 0; // see the class comment
    for (const QString &piece : piecesOf(GetAllSuccessors(&w))) {
        const Entry e = readEntry(piece);
        const CTaskPtr s = W.Item(e.id);
        if (!s) {
            w.RemoveJoin1(e.id);
            continue;
        }
        // For a successor with TES 10, TLS 12, TEF 14, TLF 16, lag 1, and a work from 3 to 7: FS
        // gives tlf 11 and ff 2, SS 15 and 6, FF 15 and 6, SF 19 and 10.
        float tlf;
        float ff;
        if (e.type == u"FS" || e.type.isEmpty()) {
            tlf = s->TLS - e.lag;
            ff = s->TES - w.TEF - e.lag;
        } else if (e.type == u"SS") {
            tlf = s->TLS - e.lag + w.PlanTime;
            ff = s->TES - w.TES - e.lag;
        } else if (e.type == u"FF") {
            tlf = s->TLF - e.lag;
            ff = s->TEF - w.TEF - e.lag;
        } else if (e.type == u"SF") {
            tlf = s->TLF - e.lag + w.PlanTime;
            ff = s->TEF - w.TES - e.lag;
        } else {
            continue;
        }
        // With an end of 18 the tlf of 19 becomes 18 and its ff becomes 0. Windows skip this and
        // keep their real room.
        if (tlf > end && !window) {
            tlf = end;
            ff = 0;
        }
        // Summaries keep the TLF of their children and windows keep the project end; successors
        // still lower FF for both.
        if (!children && !window && (counted == 0 || tlf < w.TLF))
            w.TLF = tlf;
        if (counted == 0 || ff < w.FF)
            w.FF = ff;
        ++counted;
    }
    if (!children)
        w.TLS = w.TLF - w.PlanTime;
    w.FT = w.TLF - w.TEF;
    if (w.FF > w.FT)
        w.FF = w.FT;
    if (window && w.FF < 0)
        w.FF = 0;
}

// Returns false at the first window whose children do not fit; saved then holds just the works
// listed before it.
bool LiteralSchedule::lastPass(bool save)
{
    const double start = P.StartDate;
    QStringList unmet;
    // All unmet finish constraints in one message: the first ten works named, the others counted.
    const auto reportUnmet = [&] {
        if (unmet.isEmpty())
            return;
        QString text = unmet.mid(0, 10).join(QStringLiteral("、"));
        if (unmet.size() > 10)
            text += QStringLiteral("及另外") + QString::number(unmet.size() - 10) + QStringLiteral("个工作");
        Prompt::current().message(text + QStringLiteral("不满足强制约束时间!"), Prompt::Warning);
    };
    for (const CTaskPtr &task : W) {
        CTask &w = *task;
        if (isWindow(w)) {
            if (w.childTasks->Count() > 0) {
                float first = 0;
                float last = 0;
                bool isFirst = true;
                for (const CTaskPtr &c : *w.childTasks) {
                    if (isFirst || c->Flow < 10) {
                        first = isFirst || c->TES < first ? c->TES : first;
                        last = isFirst || c->TEF > last ? c->TEF : last;
                    }
                    isFirst = false;
                }
                // TEF is the end of the last day, so the day itself is found at TEF - 1: a work
                // from 0 to 1 lies on day 0.
                if (C.GetWorkDate(start, last - 1, false) > w.forceTime || last - first > w.PlanTime) {
                    reportUnmet();
                    Prompt::current().message(label(w) + QStringLiteral("子工作的时间安排超出计划工期，请重新检查！"),
                                              Prompt::Warning);
                    return false;
                }
            }
        } else if (w.forceType == 2 && C.GetWorkDate(start, w.TEF - 1, false) > w.forceTime) {
            unmet.append(label(w));
        }
        if (w.kind == 3) {
            if (w.FF > 0) {
                // The work grows to fill its free room: TES 4, PlanTime 1 and FF 3 become PlanTime
                // 4, TEF 8 and FF 0.
                w.PlanTime = w.PlanTime + w.FF;
                w.FF = 0;
            }
            w.FT = -1;
            w.TEF = w.TES + w.PlanTime;
        }
        // Recorded after the stretching, but before CalDrwTime sets waitTime1 anew, so the record
        // holds the earlier waitTime1.
        if (save)
            saved.append({w.Id, w.kind, w.PlanTime, w.TES, w.TEF, w.TLS, w.TLF, w.FF, w.FT, w.waitTime1, w.join,
                          w.join1});
    }
    reportUnmet();
    return true;
}

void LiteralSchedule::UpdateProjectEndDate()
{
    CalDrwTime();
    // The day the last work ends on: the day before an end on a day boundary, else the day of the end.
    const double lastDay = std::ceil(P.restTime) - 1.0;
    // A restTime of 5 and one of 4.5 both end on start day + 4. An empty span gives the start day
    // itself.
    P.endDate = std::floor(P.StartDate) + std::max(lastDay, 0.0);
}

void LiteralSchedule::CalDrwTime()
{
    const double d0 = std::floor(P.StartDate);
    float m = 0;
    for (const CTaskPtr &task : W) {
        CTask &w = *task;
        const bool bnS = w.PlanTime > 0;
        bool startsDay = false;
        if (isWindow(w) && w.join.isEmpty() && w.join1.isEmpty()) {
            w.drwES = float(w.forceTime1 - P.StartDate);
            w.drwEF = float(w.forceTime - P.StartDate + 1);
            w.drwLS = w.drwES;
            w.drwLF = w.drwEF;
            w.drwFF = 0;
        } else {
            w.drwES = C.GetDays(d0, w.TES, bnS);
            // Equal network times must give equal drawn times, so the early value is reused.
            w.drwLS = w.TLS == w.TES ? w.drwES : C.GetDays(d0, w.TLS, bnS);
            if (w.PlanTime == 0) {
                // Beyond the literal steps: a milestone is never drawn before its start-no-earlier date.
                if (w.forceType == 1 && w.forceTime > d0 + w.drwES) {
                    w.drwES = float(w.forceTime - d0);
                    w.drwLS = std::max(w.drwLS, w.drwES);
                }
                w.drwEF = w.drwES;
                w.drwLF = w.drwLS;
                // Beyond the literal steps: a milestone shown at the start of its day ends the plan with that day.
                startsDay = w.drwES > 0 && w.drwES == std::floor(w.drwES) && !MilestoneEndsDay(w, EarlyDate, d0 + w.drwES);
            } else {
                // The length is measured from the drawn start, because the rest days it crosses
                // depend on where it lies.
                w.drwEF = w.drwES + C.GetDays(d0 + w.drwES, w.PlanTime, false);
                w.drwLF = w.TEF == w.TLF ? w.drwEF : w.drwLS + C.GetDays(d0 + w.drwLS, w.PlanTime, false);
            }
            w.drwFF = w.FF > 0 ? C.GetDays(d0 + w.drwEF, w.FF, false) : 0;
        }
        w.drwPS = w.drwES;
        w.drwPF = w.drwEF;
        const float done = w.percent1 * C.GetDays(d0 + w.drwPS, w.PlanTime, false) / 100.0f;
        // The 0.1 absorbs small shortfalls: 33.3 percent of 9 days is 2.997 and counts as 3, while
        // 2.5 stays 2.
        w.waitTime1 = float(std::floor(double(done) + 0.1));
        w.drwCF = w.waitTime1 != 0 ? w.drwPS + w.waitTime1 : -1;
        const float shown = startsDay ? w.drwES + 1 : w.drwEF;
        if (shown > m)
            m = shown;
    }
    // Unlike the end found in CalcNetworkTimes, this covers all works in the list, and it is in
    // drawn days.
    P.restTime = m;
}

} // namespace varo
