#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace varo {

class CProject;
class CTask;
class XmlNode;
class XmlSkipped;
struct TaskField;
using CTaskPtr = std::shared_ptr<CTask>;

/*!
 * Makes works of the "task" items of the XML plan document, one child
 * element at a time, so that a reader walking the document and one holding
 * it in a tree share it. Every element the writer writes is read back under
 * the writer's spelling, into the member it came from: 32-bit ids and node
 * numbers, the contract id as text (the first "contractid" counts), the
 * read-only flag from "readonly" (or "ReadOnly") and the plan GID from
 * "PlanGID" (or "plangid"). The plan start and finish dates are passed
 * over: the calculation derives them. Element names are case-sensitive;
 * names the document does not know are passed over, and of a name given
 * twice the first counts. A missing element, or an empty one for a member
 * that is no text, leaves the member at the default of a new work (named
 * "temp", duration 1, level 1).
 *
 * A text that is no value of its member, an id of 0 or less, a value the
 * plan cannot hold (XmlFieldRange: a duration below 0 or beyond what a
 * calendar counts, a per cent outside 0 to 100, a date the calendar does
 * not count), or a text longer than its column of the works table keeps
 * leaves the member as it was and is told to an XmlSkipped with its line
 * and element: the rest of the work is read.
 */
class VARO_CHART_EXPORT XmlTaskReader
{
public:
    /*!
     * Reads into works of \a project, which reserves an id (newMaxID) for a
     * work the document gives none; the plan GID read goes into \a planGID,
     * what is passed over into \a skipped. All must outlive the reader.
     */
    XmlTaskReader(CProject &project, QString &planGID, XmlSkipped &skipped);

    //! The longest text a member takes: the works table's memo columns (its other text columns are shorter).
    static constexpr qsizetype longestText = 65535;
    //! Bytes of an element's text a reader need keep: more UTF-8 than any text of longestText characters.
    static constexpr size_t keptBytes = 4 * (longestText + 1);
    ~XmlTaskReader();

    //! Starts a new work.
    void begin();
    //! Takes the child element \a name holding \a text, on line \a line (0 when not known).
    void field(QStringView name, QStringView text, int64_t line);
    //! The same in UTF-8, as a streaming reader has them.
    void field(std::string_view name, std::string_view text, int64_t line);
    //! The work read since begin(), in no list.
    CTaskPtr end();
    //! True when the work end() gave had no id in the document and was given one reserved.
    bool reservedId() const { return m_reserved; }

private:
    CProject &m_project;
    QString &m_planGID;
    XmlSkipped &m_skipped;
    CTaskPtr m_work;
    std::vector<bool> m_seen;
    //! Where the field of the next element is looked for first: the fields are kept in the writer's order.
    size_t m_nextField = 0;
    bool m_reserved = false;
};

/*!
 * The work of the "task" element \a node, read by an XmlTaskReader over its
 * child elements (lines are not known in a tree): a new work in no list.
 */
VARO_CHART_EXPORT CTaskPtr ReadXmlTaskElements(const XmlNode &node, CProject &project, QString &planGID,
                                               XmlSkipped &skipped);

} // namespace varo
