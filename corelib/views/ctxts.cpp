/*
 * Keeps text notes in two stores, each with its own id counter and tag. Every access by set number
 * goes through set(), which checks the number and turns it into an array index one lower. New
 * notes get a fresh id that becomes their key, while existing ones can be put in under a chosen
 * key. Notes are held by shared pointer, so a change made here shows wherever the same note is
 * held.
 */
#include "ctxts.h"

#include "base/vbnumbers.h"

namespace varo {

CTxtS::Set &CTxtS::set(int16_t DefArrIndex)
{
    if (DefArrIndex < 0 || DefArrIndex > 2)
        throw VbError(VbError::SubscriptOutOfRange);
    if (DefArrIndex == 0)
        throw VbError(VbError::ObjectNotSet);
    return m_sets[DefArrIndex - 1];
}

const CTxtS::Set &CTxtS::set(int16_t DefArrIndex) const
{
    // The cast only reuses the checks of the other overload, which changes nothing; the result is
    // const again.
    return const_cast<CTxtS *>(this)->set(DefArrIndex);
}

QString CTxtS::Tag(int16_t DefArrIndex) const
{
    set(DefArrIndex);
    // The call above is made for its checks alone; without them set 0 would read index -1.
    return m_tags[DefArrIndex - 1];
}

void CTxtS::setTag(const QString &tag, int16_t DefArrIndex)
{
    set(DefArrIndex);
    m_tags[DefArrIndex - 1] = tag;
}

int32_t CTxtS::nextId(int16_t DefArrIndex)
{
    Set &notes = set(DefArrIndex);
    int32_t &last = m_lastIds[DefArrIndex - 1];
    // Set 1 never restarts: after notes 1 to 3 are removed, its next id is still 4.
    if (DefArrIndex == 2 && notes.isEmpty())
        last = 0;
    // AddEx may have put a note under any key; step over the taken ones.
    do
        ++last;
    while (notes.contains(QString::number(last)));
    return last;
}

CTxtPtr CTxtS::Add(const QString &mText, float Mleft, float Mtop, int32_t W, int32_t h, int32_t Mcolor,
                   const QString &MFONT, int32_t MFSIZE, NoteStyle style, int16_t DefArrIndex, const NoteLeader &leader)
{
    Set &notes = set(DefArrIndex);
    // Tested before nextId, so a refused call uses up no id.
    if ((leader.bShowBorder || leader.bShowDragPoint) && !leader.DragTextRect)
        throw VbError(VbError::TypeMismatch);

    auto note = std::make_shared<CTxt>();
    note->Id = nextId(DefArrIndex);
    note->mText = mText;
    note->Mleft = Mleft;
    note->Mtop = Mtop;
    note->Mcolor = Mcolor;
    note->MFONT = MFONT;
    note->MFSIZE = MFSIZE;
    note->MWIDTH = W;
    note->MHEIGHT = h;
    note->TxtType = style.Mtype;
    note->bnbold = style.mbnbold;
    note->bnItalic = style.mbnItalic;
    if (leader.bShowBorder || leader.bShowDragPoint) {
        note->ShowBorder = leader.bShowBorder;
        note->ShowDragPoint = leader.bShowDragPoint;
        const RECT &r = *leader.DragTextRect;
        // Left decides for the whole rectangle: with Left 0, Right and Bottom are ignored even
        // when filled in. Top is not read in either case.
        const bool placed = r.Left != 0;
        note->DragStartPointX = placed ? float(r.Left) : 5;
        note->setDragStartPointY(0);
        note->setDragEndPointX(placed ? float(r.Right) : 0);
        note->setDragEndPointY(placed ? float(r.Bottom) : 0);
    }
    // The result needs no test, since nextId has just stepped over every taken key.
    notes.add(QString::number(note->Id), note);
    return note;
}

void CTxtS::AddEx(const CTxtPtr &aTxt, const QString &aKey, int16_t DefArrIndex)
{
    Set &notes = set(DefArrIndex);
    if (!aTxt)
        throw VbError(VbError::ObjectNotSet);
    // The note's own Id stays as it is even when another key is given, so key and Id may differ.
    const QString key = aKey.isEmpty() ? QString::number(aTxt->Id) : aKey;
    if (!notes.add(key, aTxt))
        throw VbError(VbError::DuplicateKey);
}

CTxtPtr CTxtS::Item(const QString &key, int16_t DefArrIndex) const
{
    const CTxtPtr *found = set(DefArrIndex).find(key);
    return found ? *found : nullptr;
}

CTxtPtr CTxtS::Item(int32_t position, int16_t DefArrIndex) const
{
    const Set &notes = set(DefArrIndex);
    if (position < 1 || position > notes.count())
        return nullptr;
    return notes.at(position);
}

int32_t CTxtS::Count(int16_t DefArrIndex) const
{
    return set(DefArrIndex).count();
}

void CTxtS::Remove(const QString &key, int16_t DefArrIndex)
{
    if (!set(DefArrIndex).remove(key))
        throw VbError(VbError::InvalidArgument);
}

void CTxtS::Remove(int32_t position, int16_t DefArrIndex)
{
    Set &notes = set(DefArrIndex);
    if (position < 1 || position > notes.count())
        throw VbError(VbError::InvalidArgument);
    notes.remove(notes.keyAt(position));
}

const CTxtS::Set &CTxtS::NewEnum() const
{
    return m_sets[bForEachSelmBarCol && nIndexSelBarCol == 2 ? 1 : 0];
}

bool CTxtS::fx(float sngFx, int16_t DefArrIndex)
{
    Set &notes = set(DefArrIndex);
    // Written as a negation so that a NaN factor is refused too.
    if (!(sngFx > 0))
        return false;
    for (const CTxtPtr &note : notes) {
        // Sizes are whole numbers and are rounded at each call, so scaling down and back up may
        // not restore them; the positions stay fractional.
        note->MFSIZE = vb::CLng(double(note->MFSIZE) * sngFx);
        note->MHEIGHT = vb::CLng(double(note->MHEIGHT) * sngFx);
        note->Mleft *= sngFx;
        note->Mtop *= sngFx;
        note->MWIDTH = vb::CLng(double(note->MWIDTH) * sngFx);
    }
    return true;
}

} // namespace varo
