#pragma once

#include "xml/xmlparseerror.h"
#include "xml/xmltag.h"

#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <deque>
#include <vector>

namespace varo {

/*!
 * The nodes of one XML document, behind XmlDocument and its XmlNode
 * handles: every node in one array, linked by indices, names interned once
 * and element texts kept in one buffer, so that a document of millions of
 * elements costs tens of bytes per element and no allocation of its own.
 *
 * Node 0 is the document. An element that holds only text keeps it inline;
 * text beside child elements (mixed content) becomes text nodes, which are
 * no child nodes to the callers but part of an element's text. Nodes taken
 * out of the tree stay in the array, unplaced, as long as the tree lives.
 *
 * Members that take a node expect one of this tree; misuse (a node put
 * below itself, a reference that is no child) raises invalid argument (5).
 */
class XmlTree
{
public:
    enum class Kind : uint8_t { Document, Element, Text, ProcessingInstruction };
    static constexpr uint32_t None = UINT32_MAX;
    static constexpr uint32_t DocumentNode = 0;

    XmlTree();

    //! Drops every node but the document.
    void clear();
    //! Why the last load into the tree failed.
    XmlParseError &parseError() { return m_parseError; }

    //! A new unplaced element named \a name, which must be a valid XML name (else 5).
    uint32_t createElement(QStringView name);
    //! A new unplaced processing instruction; the data may not hold "?>" (else 5).
    uint32_t createProcessingInstruction(const QString &target, QStringView data);
    //! A text node holding \a text appended below \a parent.
    void appendTextNode(uint32_t parent, QStringView text);

    Kind kind(uint32_t node) const { return m_nodes[node].kind; }
    //! The element's name or the instruction's target; empty for the document and text.
    const XmlTag &tag(uint32_t node) const;
    uint32_t parent(uint32_t node) const { return m_nodes[node].parent; }
    uint32_t firstChild(uint32_t node) const { return m_nodes[node].first; }
    uint32_t nextSibling(uint32_t node) const { return m_nodes[node].next; }
    //! True when \a node is one of the caller's child nodes (elements and instructions; not text).
    bool isChildNode(uint32_t node) const { return kind(node) != Kind::Text && kind(node) != Kind::Document; }

    //! Places \a node before \a reference among \a parent's children; None appends.
    void insertBefore(uint32_t parent, uint32_t node, uint32_t reference);

    //! The text of an element or of the document: every text below it, in document order.
    QString text(uint32_t node) const;
    //! The text an element holds inline (none beside child elements), or an instruction's data.
    QStringView ownText(uint32_t node) const;
    //! Replaces the content of an element (its children dropped) or an instruction's data.
    void setText(uint32_t node, QStringView text);
    //! Adds \a text to an element that has no children yet.
    void appendText(uint32_t node, QStringView text);
    //! Turns an element's inline text into a text node ahead of its first child; whitespace alone is dropped.
    void moveTextAside(uint32_t node);
    //! True when the element has text beside its child elements.
    bool hasTextNodes(uint32_t node) const;

    void setAttribute(uint32_t element, const QString &name, const QString &value);
    /*!
     * Gives a new element the attributes a parser read, in their order: each
     * name is checked, but none is looked for among the others, which the
     * parser has refused to repeat, so that many attributes cost no more
     * than their number.
     */
    void setParsedAttributes(uint32_t element, QList<std::pair<QString, QString>> attributes);
    std::optional<QString> attribute(uint32_t element, const QString &name) const;
    //! The element's attributes in the order they were first set.
    QList<std::pair<QString, QString>> attributes(uint32_t element) const;

    //! The node after \a at in document order below \a root (\a at itself included in the walk); None past the last.
    uint32_t next(uint32_t at, uint32_t root) const;
    //! The first element named \a name below \a from, in document order; None when there is none.
    uint32_t findDescendant(uint32_t from, QStringView name) const;
    //! The first child element of \a parent named \a name; None when there is none.
    uint32_t findChild(uint32_t parent, QStringView name) const;

private:
    struct Node
    {
        uint32_t parent = None;
        uint32_t first = None;
        uint32_t last = None;
        uint32_t next = None;
        uint32_t name = None;
        uint32_t textStart = 0;
        uint32_t textLength = 0;
        Kind kind = Kind::Element;
    };

    uint32_t create(Kind kind, uint32_t name);
    uint32_t intern(QStringView name);
    std::optional<uint32_t> nameId(QStringView name) const;
    void detach(uint32_t node);
    void storeText(Node &node, QStringView text);

    std::vector<Node> m_nodes;
    //! A deque, so that a tag handed out stays where it is while names are added.
    std::deque<XmlTag> m_names;
    QHash<QString, uint32_t> m_nameIds;
    //! Every text, each node's a slice of it; replaced texts stay behind unused.
    QString m_text;
    QHash<uint32_t, QList<std::pair<QString, QString>>> m_attributes;
    XmlParseError m_parseError;
};

} // namespace varo
