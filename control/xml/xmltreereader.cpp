#include "xml/xmltreereader.h"

#include "xml/xmltree.h"

#include <QXmlStreamReader>

#include <vector>

namespace varo {

namespace {

//! The XML declaration as the instruction it reads as; the text is UTF-8 wherever it goes, so no encoding is named.
QString declarationData(const QXmlStreamReader &reader)
{
    QString data = QStringLiteral("version=\"") + reader.documentVersion() + u'"';
    if (reader.isStandaloneDocument())
        data += QStringLiteral(" standalone=\"yes\"");
    return data;
}

void addElement(QXmlStreamReader &reader, XmlTree &tree, std::vector<uint32_t> &open)
{
    const uint32_t element = tree.createElement(reader.qualifiedName());
    tree.insertBefore(open.back(), element, XmlTree::None);
    const QXmlStreamAttributes attributes = reader.attributes();
    for (const QXmlStreamAttribute &attribute : attributes)
        tree.setAttribute(element, attribute.qualifiedName().toString(), attribute.value().toString());
    open.push_back(element);
}

// Text beside child elements becomes text nodes, blanks there are dropped;
// an element without children keeps all its text, blanks included.
void addText(const QXmlStreamReader &reader, XmlTree &tree, uint32_t element)
{
    if (element == XmlTree::DocumentNode)
        return;
    if (tree.firstChild(element) == XmlTree::None)
        tree.appendText(element, reader.text());
    else if (!reader.isWhitespace())
        tree.appendTextNode(element, reader.text());
}

bool fail(QXmlStreamReader &reader, XmlTree &tree, XmlParseError &error, const QString &reason)
{
    error = {reason, reader.lineNumber(), reader.columnNumber()};
    tree.clear();
    return false;
}

} // namespace

bool readXmlTree(QXmlStreamReader &reader, XmlTree &tree, XmlParseError &error)
{
    tree.clear();
    error = {};
    reader.setNamespaceProcessing(false);
    std::vector<uint32_t> open {XmlTree::DocumentNode};
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            if (!reader.documentVersion().isEmpty())
                tree.insertBefore(XmlTree::DocumentNode,
                                  tree.createProcessingInstruction(QStringLiteral("xml"), declarationData(reader)),
                                  XmlTree::None);
            break;
        case QXmlStreamReader::DTD:
            return fail(reader, tree, error, QStringLiteral("不接受文档类型定义（DOCTYPE）"));
        case QXmlStreamReader::EntityReference:
            return fail(reader, tree, error, QStringLiteral("不接受实体引用: ") + reader.name());
        case QXmlStreamReader::StartElement:
            addElement(reader, tree, open);
            break;
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            addText(reader, tree, open.back());
            break;
        default: // comments and processing instructions are passed over
            break;
        }
    }
    if (reader.hasError())
        return fail(reader, tree, error, reader.errorString());
    return true;
}

} // namespace varo
