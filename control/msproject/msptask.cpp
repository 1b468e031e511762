/*
 * Edits a task and keeps its owner's lookups right: a changed ID, UID or name empties the matching
 * index, which a later search rebuilds. Outline levels move one step at a time, and successor text
 * is read into links or written from them.
 */
#include "msproject/msptask.h"

#include "msproject/msptasks.h"

#include <algorithm>

namespace varo {

void MspTask::setId(int32_t id)
{
    m_id = id;
    m_owner->m_ids.clear();
}

void MspTask::setUid(int32_t uid)
{
    m_uid = uid;
    m_owner->m_uids.clear();
    // Keeps later tasks from being given this UID: after setting 40, the next task added gets at
    // least 41.
    m_owner->m_nextUid = std::max(m_owner->m_nextUid, uid + 1);
}

void MspTask::setName(const QString &name)
{
    m_name = name;
    m_owner->m_names.clear();
}

void MspTask::OutlineIndent()
{
    const MspTask *above = m_owner->row(m_row - 1);
    if (above && m_outlineLevel <= above->m_outlineLevel)
        ++m_outlineLevel;
}

void MspTask::OutlineOutdent()
{
    if (m_outlineLevel > 1)
        --m_outlineLevel;
}

QString MspTask::Successors() const
{
    QStringList entries;
    entries.reserve(successors.size());
    for (const MspLink &link : successors)
        entries.append(link.text());
    return entries.join(u',');
}

bool MspTask::setSuccessors(QStringView text)
{
    // Collected apart from the member, so an entry that fails leaves the old links whole. Blank
    // entries are skipped, so blank text clears the links.
    QList<MspLink> links;
    for (QStringView entry : text.tokenize(u',')) {
        if (entry.trimmed().isEmpty())
            continue;
        const auto link = MspLink::parse(entry, m_owner->defaultDurationUnits());
        if (!link)
            return false;
        links.append(*link);
    }
    successors = std::move(links);
    return true;
}

} // namespace varo
