// CDWLT: the selection sets, moving the selection and its undo records.

#include "cdwlt.h"

#include "base/vbnumbers.h"
#include "views/notemoves.h"

#include <QHash>
#include <algorithm>

namespace varo {

namespace {

//! Counts how many works start (or end) in each node.
QHash<int32_t, int32_t> nodeUse(const CTasks &works, int32_t CTask::*end)
{
    QHash<int32_t, int32_t> use;
    for (const CTaskPtr &work : works)
        ++use[(*work).*end];
    return use;
}

/*!
 * Adds an object to a selection set or, when \a remove, takes it out: only
 * when it exists and its presence in the set is what the click found, so a
 * mark is never drawn twice. True when the set changed.
 */
template<typename AddFn, typename RemoveFn>
bool flip(bool exists, bool present, bool remove, AddFn add, RemoveFn take)
{
    if (!exists || present != remove)
        return false;
    remove ? take() : add();
    return true;
}

} // namespace

void CDWLT::ClearSelection()
{
    SelePICS = std::make_shared<CPics>();
    SeleTXTS = std::make_shared<CTxtS>();
    SeleFwS = std::make_shared<CFworks>();
    SeleNodes = std::make_shared<CNodes>();
    SeleDTasks = std::make_shared<CTasks>();
}

bool CDWLT::SelectCaught(int16_t Shift, bool IsSele)
{
    QString key = CatchName;
    if (CatchType == 双代号工作名称) {
        const CTaskPtr work = mTasks->Item(key);
        return flip(bool(work), SeleDTasks->contains(key), false, [&] { SeleDTasks->Add(work, key); }, [] {});
    }
    // A plain click on a selected object keeps the selection for a drag.
    if (IsSele && Shift == 0)
        return false;
    switch (CatchType) {
    case 文本: {
        const CTxtPtr note = DTXTS->Item(key);
        return flip(bool(note), bool(SeleTXTS->Item(key)), IsSele, [&] { SeleTXTS->AddEx(note, key); },
                    [&] { SeleTXTS->Remove(key); });
    }
    case 图片: {
        const CPicPtr pic = DPICS->Item(key);
        return flip(bool(pic), bool(SelePICS->Item(key)), IsSele, [&] { SelePICS->AddEx(pic, key); },
                    [&] { SelePICS->Remove(key); });
    }
    case 实工作: {
        const CTaskPtr work = mTasks->Item(key);
        return flip(bool(work), SeleDTasks->contains(key), IsSele, [&] { SeleDTasks->Add(work, key); },
                    [&] { SeleDTasks->Remove(key); });
    }
    case 虚工作: {
        const CFworkPtr dummy = dFws->Item(key);
        return flip(bool(dummy), bool(SeleFwS->Item(key)), IsSele, [&] { SeleFwS->AddEx(dummy, key); },
                    [&] { SeleFwS->Remove(key); });
    }
    case 节点: {
        const CNodePtr node = dNodes->Item(key);
        return flip(bool(node), bool(SeleNodes->Item(key)), IsSele, [&] { SeleNodes->AddEx(node, key); },
                    [&] { SeleNodes->Remove(key); });
    }
    default:
        return false;
    }
}

void CDWLT::GetSeleRowRange(int32_t &lo, int32_t &hi) const
{
    lo = 9999;
    hi = -9999;
    auto take = [&](int32_t row) {
        lo = std::min(lo, row);
        hi = std::max(hi, row);
    };
    for (const CTaskPtr &work : *SeleDTasks)
        take(work->drawY);
    for (const CFworkPtr &dummy : *SeleFwS)
        take(dummy->Y);
    for (const CNodePtr &node : *SeleNodes)
        take(node->Ny);
}

void CDWLT::ResumeMove(float Dx, int32_t Dy, bool blnResume)
{
    if (blnResume
        || SeleDTasks->Count() + SeleFwS->Count() + SeleNodes->Count() + SelePICS->Count() + SeleTXTS->Count() == 0)
        return;
    auto record = std::make_shared<Cresume>();
    for (const CTaskPtr &work : *SeleDTasks)
        record->WorkID += QString::number(work->Id) + u',' + QString::number(work->drawY) + u';';
    for (const CFworkPtr &dummy : *SeleFwS)
        record->FWorkID += QString::number(dummy->Id) + u',' + QString::number(dummy->Y) + u';';
    for (const CNodePtr &node : *SeleNodes)
        record->NodeID += QString::number(node->n) + u',' + QString::number(node->Ny) + u';';
    for (const CPicPtr &pic : *SelePICS)
        record->PicID += QString::number(pic->Id) + u',';
    for (const CTxtPtr &note : *SeleTXTS)
        record->TxtID += QString::number(note->Id) + u',';
    record->Dx = vb::CLng(-double(Dx));
    record->Dy = -Dy;
    record->Id = dResumes->Count() + 1;
    dResumes->Add(record);
}

void CDWLT::SeleObjectMove(float Dy, float Dx, bool blnResume, bool bMoveDragPoint)
{
    int32_t rows = vb::CInt(double(Dy));
    ResumeMove(Dx, vb::CLng(double(Dy)), blnResume);
    int32_t lo = 0;
    int32_t hi = 0;
    GetSeleRowRange(lo, hi);
    if (rows + lo < 1)
        rows = 1 - lo;

    const QHash<int32_t, int32_t> endUse = nodeUse(*mTasks, &CTask::Ne);
    const QHash<int32_t, int32_t> startUse = nodeUse(*mTasks, &CTask::Ns);
    const bool nodesFollow = SeleNodes->Count() == 0;
    for (const CTaskPtr &work : *SeleDTasks) {
        work->drawY += rows;
        if (!nodesFollow)
            continue;
        // A node the work shares with another work stays where it is.
        if (endUse.value(work->Ne) == 1)
            if (const CNodePtr node = dNodes->Item(QString::number(work->Ne)))
                node->Ny = work->drawY;
        if (startUse.value(work->Ns) == 1)
            if (const CNodePtr node = dNodes->Item(QString::number(work->Ns)))
                node->Ny = work->drawY;
    }
    for (const CFworkPtr &dummy : *SeleFwS)
        if (dummy->Vh == 0)
            dummy->Y += rows;
    for (const CNodePtr &node : *SeleNodes) {
        node->Ny += rows;
        // Moved nodes come first, so the node hit test finds them before any node they now cover.
        QString key = QString::number(node->n);
        if (dNodes->Item(key))
            dNodes->Remove(key);
        if (dNodes->Count() == 0)
            dNodes->AddEx(node, key);
        else
            dNodes->AddEx(node, key, CNodes::IndexOrKey(1));
    }
    MoveNotes(*this, *SelePICS, *SeleTXTS, Dx, Dy, bMoveDragPoint, notesOnWindow());
}

} // namespace varo
