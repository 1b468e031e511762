#pragma once

#include "xml/xmltag.h"

#include <QStringView>
#include <string_view>

namespace varo {

/*!
 * Where a writer puts an XML document element by element: a text stream
 * (XmlTextWriter) or the nodes of a document (XmlTreeBuilder).
 */
class XmlSink
{
public:
    virtual ~XmlSink() = default;

    virtual void processingInstruction(const XmlTag &target, QStringView data) = 0;
    //! Opens an element; the attributes follow before anything else.
    virtual void startElement(const XmlTag &tag) = 0;
    virtual void attribute(const XmlTag &name, QStringView value) = 0;
    //! An element holding \a text alone.
    virtual void textElement(const XmlTag &tag, QStringView text) = 0;
    //! An element holding \a text, which is ASCII without markup characters (a number, a date).
    virtual void asciiElement(const XmlTag &tag, std::string_view text) = 0;
    virtual void endElement() = 0;
};

} // namespace varo
