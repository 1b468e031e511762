/*
 * Keeps picture notes in a keyed store and hands out shared pointers to them. Add loads the file
 * first and creates a note only on success, while AddEx takes an existing note, so two collections
 * can hold the same object. Lookups answer null for a missing note.
 */
#include "cpics.h"

#include "base/prompt.h"
#include "views/picturesource.h"

namespace varo {

namespace {

void reportUnloadable(PictureSource::Status status)
{
    // Any failure other than Missing is reported as an unrecognised format.
    const QString reason = status == PictureSource::Missing ? QStringLiteral("图片不存在")
                                                            : QStringLiteral("图片格式不能识别");
    Prompt::current().message(reason + u'\r' + QStringLiteral("不能加载"), Prompt::Information);
}

} // namespace

// Ids only count upwards, so a removed note's id is not given again by Add. After id 2, with key
// "3" taken through AddEx, the next note gets 4.
CPicPtr CPics::Add(const QString &pSourec, float l, float T, float W, float h)
{
    PictureSource::Result loaded = PictureSource::current().load(pSourec);
    if (loaded.status != PictureSource::Loaded) {
        reportUnloadable(loaded.status);
        return nullptr;
    }
    auto note = std::make_shared<CPic>();
    note->pic = std::move(loaded.picture);
    // AddEx may have put a note under any key; step over the taken ones.
    do
        ++m_lastId;
    while (m_pics.contains(QString::number(m_lastId)));
    note->pSourec = pSourec;
    note->Pleft = l;
    note->Ptop = T;
    note->Pwidth = W;
    note->Pheight = h;
    note->Id = m_lastId;
    m_pics.add(QString::number(note->Id), note);
    return note;
}

void CPics::AddEx(const CPicPtr &aPic, const QString &sKey)
{
    if (!aPic)
        throw VbError(VbError::ObjectNotSet);
    if (!m_pics.add(sKey.isEmpty() ? QString::number(aPic->Id) : sKey, aPic))
        throw VbError(VbError::DuplicateKey);
}

CPicPtr CPics::Item(const QString &key) const
{
    const CPicPtr *found = m_pics.find(key);
    return found ? *found : nullptr;
}

CPicPtr CPics::Item(int32_t position) const
{
    if (position < 1 || position > m_pics.count())
        return nullptr;
    return m_pics.at(position);
}

void CPics::Remove(const QString &key)
{
    m_pics.remove(key);
}

// Later notes move up one position, so a loop removing several should run from the last to the
// first.
void CPics::Remove(int32_t position)
{
    if (position >= 1 && position <= m_pics.count())
        m_pics.remove(m_pics.keyAt(position));
}

// The notes themselves are changed, so another collection sharing them sees the new sizes; scaling
// both would apply the factor twice.
bool CPics::fx(float sngFx)
{
    // Written as a negation so that NaN is refused too.
    if (!(sngFx > 0))
        return false;
    for (const CPicPtr &note : m_pics) {
        note->Pheight *= sngFx;
        note->Pleft *= sngFx;
        note->Ptop *= sngFx;
        note->Pwidth *= sngFx;
    }
    return true;
}

} // namespace varo
