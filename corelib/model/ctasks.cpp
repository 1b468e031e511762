#include "model/ctasks.h"

void CTasks::Copy(const CTasks &) {}
void CTasks::Clear() {}
void CTasks::addLink(const QString &, const QString &, QString &, float) {}
void CTasks::RemoveLink(const CTasks &) {}
bool CTasks::lineJC(const QString &, const QString &) const { return true; }
QString CTasks::taskFamily(const CTaskPtr &) const { return {}; }

CTaskPtr CTasks::Add(const CTaskPtr &aTask, QString &sKey)
{
    if (sKey.isEmpty())
        sKey = QString::number(aTask->Id);
    m_tasks.add(sKey, aTask);
    return aTask;
}

CTaskPtr CTasks::Add(const CTaskPtr &aTask)
{
    QString key;
    return Add(aTask, key);
}

CTaskPtr CTasks::Item(const QString &key) const
{
    const CTaskPtr *found = m_tasks.find(key);
    return found ? *found : nullptr;
}

CTaskPtr CTasks::Item(int32_t position) const
{
    return position >= 1 && position <= m_tasks.count() ? m_tasks.at(position) : nullptr;
}

int32_t CTasks::Count() const { return m_tasks.count(); }

void CTasks::Remove(const QString &key)
{
    if (!m_tasks.remove(key))
        throw VbError(VbError::InvalidArgument);
}

void CTasks::Remove(int32_t id) { Remove(QString::number(id)); }
bool CTasks::contains(const QString &key) const { return m_tasks.contains(key); }
CTasks::const_iterator CTasks::begin() const { return m_tasks.begin(); }
CTasks::const_iterator CTasks::end() const { return m_tasks.end(); }

void CTasks::DeOuterJoin(const CTasks &, uint8_t) {}
void CTasks::Destroy() {}
QString CTasks::getJoin1(const CTaskPtr &, bool, const CTasks *) const { return {}; }
QString CTasks::getJoin(const CTaskPtr &, const CTasks *) const { return {}; }
bool CTasks::ckInSeg(const CTaskPtr &, bool) const { return false; }
void CTasks::RegenWBS(const QString &) {}
CTasksPtr CTasks::JoinTasks(const CTaskPtr &) const { return std::make_shared<CTasks>(); }
CTasksPtr CTasks::Join1Tasks(const CTaskPtr &) const { return std::make_shared<CTasks>(); }
