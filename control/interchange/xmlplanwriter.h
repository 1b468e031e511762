#pragma once

#include "varo_chart_export.h"

#include "interchange/xmlfieldtext.h"
#include "interchange/xmlplancontent.h"

#include <QStringList>

namespace varo {

class CTask;
class CTxtS;
class XmlSink;
struct XmlTag;

/*!
 * Writes the XML plan document: the XML declaration, then "root" with the
 * project's name and start and its twelve sections (rest days, weekly rest
 * days, the five display settings, the works, the notes of the bar chart
 * and of the network, the network's nodes and dummy works), each written
 * even when empty.
 *
 * Works go out flat in outline order: every top-level work of the work list
 * in its order, each followed by its subworks depth first in childTasks
 * order; a work whose parents lead to no top-level work is not written.
 * A work's date that has no text (one outside the date range) ends the
 * writing of its top-level work's outline there: the work's element is
 * closed, its remaining elements and the later subworks of that outline
 * are left out, and the document goes on with the next top-level work. A
 * rest day or the project start without a text is left out. Each of these
 * is listed in skipped().
 */
class VARO_CHART_EXPORT XmlPlanWriter
{
public:
    explicit XmlPlanWriter(const XmlPlanContent &content);

    void writeDocument(XmlSink &out);
    //! The "task" element of \a work, then those of its subworks; a date without a text raises overflow (6), naming it.
    void writeTask(const CTask &work, XmlSink &out);
    //! What writeDocument() left out, one line each.
    const QStringList &skipped() const { return m_skipped; }

private:
    void writeCalendar(XmlSink &out);
    void writeDisplay(XmlSink &out);
    void writeWorks(XmlSink &out);
    //! The elements of \a work and its subworks; at a date without a text, what it is, the rest left out.
    QString writeOutline(const CTask &work, XmlSink &out);
    void writeTaskFields(const CTask &work, XmlSink &out);
    void writeNotes(const XmlTag &section, const CTxtS &notes, XmlSink &out);
    void writeNodes(XmlSink &out);
    void writeDummyWorks(XmlSink &out);

    const XmlPlanContent &m_content;
    XmlFieldText m_text;
    QStringList m_skipped;
};

} // namespace varo
