/*
 * Produces the XML plan document as text or as a file, and adds the elements of single works to an
 * existing tree. Both ways run through XmlPlanWriter; saving reports failures to the user, while
 * adding to a tree lets them reach the caller.
 */
#include "interchange/xmlplandocument.h"

#include "interchange/xmlplanwriter.h"

#include "xml/xmlnodelist.h"
#include "xml/xmloutput.h"
#include "xml/xmltextwriter.h"
#include "xml/xmltreebuilder.h"

#include "base/prompt.h"
#include "base/vberror.h"

namespace varo {

QString SaveWorkInfoToXml(const XmlPlanContent &content, const QString &strXmlFile)
{
    // Outlives the writing because its list of skipped content is read afterwards.
    XmlPlanWriter writer(content);
    const auto write = [&writer](XmlTextWriter &out) { writer.writeDocument(out); };
    QString text;
    try {
        if (strXmlFile.isEmpty())
            text = writeXmlText(write);
        else
            writeXmlFile(strXmlFile, write);
    } catch (const VbError &error) {
        const QString failed = strXmlFile.isEmpty() ? QStringLiteral("XML文档生成失败。\n") : QString();
        Prompt::current().message(failed + error.description(), Prompt::Critical);
        // Empty as after a successful file save, so the result alone does not tell a caller which
        // happened.
        return {};
    }
    if (!writer.skipped().isEmpty())
        Prompt::current().message(QStringLiteral("XML 文档中以下内容没有写入：\n") + writer.skipped().join(u'\n'),
                                  Prompt::Warning);
    return text;
}

void WriteTaskXML(const XmlPlanContent &content, const CTask &mTask, XmlDocument &xmldoc, XmlNode &rootnode)
{
    // Written into an element aside first: a work that cannot be written leaves the node as it was.
    XmlNode aside = xmldoc.createElement(QStringLiteral("tasks"));
    XmlTreeBuilder builder(xmldoc, aside);
    // If this raises, the loop below is never reached and rootnode has gained nothing.
    XmlPlanWriter(content).writeTask(mTask, builder);
    for (const XmlNode task : aside.childNodes())
        rootnode.appendChild(task);
}

} // namespace varo
