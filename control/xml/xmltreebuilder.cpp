/*
 * Builds the tree from writer calls, keeping a stack whose back is the node that receives the next
 * attribute or child.
 */
#include "xml/xmltreebuilder.h"

namespace varo {

XmlTreeBuilder::XmlTreeBuilder(XmlDocument document, XmlNode parent)
    : m_document(std::move(document)), m_open {std::move(parent)}
{
}

XmlNode XmlTreeBuilder::append(const XmlTag &tag, QStringView text)
{
    XmlNode element = m_document.createElement(tag.name);
    // Empty text, as startElement passes, makes no setText call.
    if (!text.isEmpty())
        element.setText(text);
    return m_open.back().appendChild(element);
}

void XmlTreeBuilder::processingInstruction(const XmlTag &target, QStringView data)
{
    m_open.back().appendChild(m_document.createProcessingInstruction(target.name, data.toString()));
}

void XmlTreeBuilder::startElement(const XmlTag &tag)
{
    m_open.push_back(append(tag, {}));
}

void XmlTreeBuilder::attribute(const XmlTag &name, QStringView value)
{
    m_open.back().setAttribute(name.name, value.toString());
}

void XmlTreeBuilder::textElement(const XmlTag &tag, QStringView text)
{
    append(tag, text);
}

void XmlTreeBuilder::asciiElement(const XmlTag &tag, std::string_view text)
{
    // ASCII bytes read the same as Latin-1, one character each.
    append(tag, QString::fromLatin1(text.data(), qsizetype(text.size())));
}

void XmlTreeBuilder::endElement()
{
    // Needs a matching startElement: the bottom entry, the given parent, must stay for later
    // appends.
    m_open.pop_back();
}

} // namespace varo
