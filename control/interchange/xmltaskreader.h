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
 * A text that is no value of its member, or an id of 0 or less, raises
 * invalid argument (5) naming the line, element and text (RefuseXmlValue).
 */
class VARO_CHART_EXPORT XmlTaskReader
{
public:
    /*!
     * Reads into works of \a project, which reserves an id (newMaxID) for a
     * work the document gives none; the plan GID read goes into \a planGID.
     * Both must outlive the reader.
     */
    XmlTaskReader(CProject &project, QString &planGID);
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
    //! Sets the member of \a field (none: an element not read) unless it was set; false when \a text is no value of it.
    bool take(const TaskField *field, std::string_view text);

    CProject &m_project;
    QString &m_planGID;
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
VARO_CHART_EXPORT CTaskPtr ReadXmlTaskElements(const XmlNode &node, CProject &project, QString &planGID);

} // namespace varo
