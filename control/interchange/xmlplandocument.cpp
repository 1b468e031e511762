#include "interchange/xmlplandocument.h"

#include "interchange/xmlplanwriter.h"

#include "xml/xmloutput.h"
#include "xml/xmltextwriter.h"
#include "xml/xmltreebuilder.h"

#include "base/prompt.h"
#include "base/vberror.h"

namespace varo {

QString SaveWorkInfoToXml(const XmlPlanContent &content, const QString &strXmlFile)
{
    XmlPlanWriter writer(content);
    const auto write = [&writer](XmlTextWriter &out) { writer.writeDocument(out); };
    if (strXmlFile.isEmpty())
        return writeXmlText(write);
    try {
        writeXmlFile(strXmlFile, write);
    } catch (const VbError &error) {
        Prompt::current().message(error.description(), Prompt::Critical);
    }
    return {};
}

void WriteTaskXML(const XmlPlanContent &content, const CTask &mTask, XmlDocument &xmldoc, XmlNode &rootnode)
{
    XmlTreeBuilder builder(xmldoc, rootnode);
    XmlPlanWriter(content).writeTask(mTask, builder);
}

} // namespace varo
