#pragma once

#include "varo_chart_export.h"

#include "interchange/xmlplancontent.h"

#include <QString>

namespace varo {

class CTask;
class XmlDocument;
class XmlNode;

/*!
 * The XML plan document of \a content: with an empty \a strXmlFile its
 * text; else it is written into that file, as plan files are (complete or
 * not at all), and the result is empty. A file refused is reported to the
 * user with the reason and written not at all: the result is empty and the
 * old file stays as it was. What the writer leaves out (a date without a
 * text cutting a work's outline, XmlPlanWriter) is told in one warning
 * after the document is written. The text is written as it goes, never
 * held whole.
 */
VARO_CHART_EXPORT QString SaveWorkInfoToXml(const XmlPlanContent &content, const QString &strXmlFile);

/*!
 * Appends to \a rootnode, a node of \a xmldoc, the "task" element of
 * \a mTask and after it those of its subworks, depth first, all as children
 * of \a rootnode. The plan GID and project start come from \a content.
 * Raises, naming the work, when a date has no text (one outside the date
 * range); nothing is appended then.
 */
VARO_CHART_EXPORT void WriteTaskXML(const XmlPlanContent &content, const CTask &mTask, XmlDocument &xmldoc, XmlNode &rootnode);

} // namespace varo
