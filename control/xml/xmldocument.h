#pragma once

#include "varo_chart_export.h"

#include "xml/xmlnode.h"
#include "xml/xmlparseerror.h"

#include <QString>
#include <memory>

namespace varo {

class XmlTree;

/*!
 * An XML document in memory: what the control writes plans into and reads
 * them from. Copies share one document, as do its nodes.
 *
 * Loading is synchronous and reads the whole text before it returns. It
 * takes well-formed XML without a document type declaration: a DOCTYPE is
 * refused, so no entity is declared, and none is resolved from outside the
 * text; comments and processing instructions within the document are passed
 * over, and blanks between elements are not kept. A failed load leaves the
 * document empty and says why in parseError().
 *
 * The text form is UTF-8 in files, one element per line indented by two
 * blanks, and reads back into the same tree.
 */
class VARO_CHART_EXPORT XmlDocument
{
public:
    //! A new empty document.
    XmlDocument();

    //! Parses \a text into the document, replacing its content; false when it is refused.
    bool loadXML(const QString &text);
    //! Parses the local file at \a path (a path, never a URL) as loadXML() does; false when refused or unreadable.
    bool load(const QString &path);
    //! Why the last load failed; no reason when it succeeded.
    XmlParseError parseError() const;

    //! The top element, or nothing.
    XmlNode documentElement() const;
    //! The document as a node: its children are the XML declaration, when there is one, and the top element.
    XmlNode node() const;
    //! A new processing instruction of this document, not yet placed; the data may not hold "?>" (else 5).
    XmlNode createProcessingInstruction(const QString &target, const QString &data);
    //! A new element of this document, not yet placed; a name that is no XML name raises invalid argument (5).
    XmlNode createElement(const QString &name);

    //! The whole document as text, the processing instruction first.
    QString xml() const;
    /*!
     * Writes the text to the file at \a path, replacing it only once the
     * new text is complete on disk; raises, naming the file and the reason,
     * when it cannot be written, and the old file is then as it was.
     */
    void save(const QString &path) const;

private:
    friend class XmlNode;
    explicit XmlDocument(std::shared_ptr<XmlTree> tree) : m_tree(std::move(tree)) {}

    //! A new tree for the next load.
    XmlTree &freshTree();

    std::shared_ptr<XmlTree> m_tree;
};

} // namespace varo
