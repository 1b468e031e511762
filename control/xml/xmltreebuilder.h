#pragma once

#include "xml/xmldocument.h"
#include "xml/xmlsink.h"

#include <vector>

namespace varo {

//! Puts what a writer writes into a document, as the last children of a node of it.
class XmlTreeBuilder : public XmlSink
{
public:
    XmlTreeBuilder(XmlDocument document, XmlNode parent);

    void processingInstruction(const XmlTag &target, QStringView data) override;
    void startElement(const XmlTag &tag) override;
    void attribute(const XmlTag &name, QStringView value) override;
    void textElement(const XmlTag &tag, QStringView text) override;
    void asciiElement(const XmlTag &tag, std::string_view text) override;
    void endElement() override;

private:
    XmlNode append(const XmlTag &tag, QStringView text);

    XmlDocument m_document;
    //! The node given, then the elements open.
    std::vector<XmlNode> m_open;
};

} // namespace varo
