#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace varo {

class XmlDocument;
class XmlNodeList;
class XmlTree;

/*!
 * A node of an XmlDocument (the document itself, an element or a
 * processing instruction), or nothing. A node keeps its document alive.
 *
 * Every member but isNull() raises object not set (91) on nothing, which a
 * caller reading a document takes for a missing element; a node of another
 * document, or one put below itself, raises invalid argument (5).
 */
class VARO_CHART_EXPORT XmlNode
{
public:
    //! Nothing.
    XmlNode() = default;

    bool isNull() const { return !m_tree; }
    bool operator==(const XmlNode &other) const = default;

    //! The child elements and processing instructions in document order; text is no child node.
    XmlNodeList childNodes() const;
    //! Places \a newChild before \a reference, one of this node's children; with nothing as reference, last.
    //! A node placed elsewhere is moved. Returns \a newChild.
    XmlNode insertBefore(const XmlNode &newChild, const XmlNode &reference);
    XmlNode appendChild(const XmlNode &newChild);
    XmlDocument ownerDocument() const;

    //! Every text below the node joined, in document order; a processing instruction's data.
    QString text() const;
    //! Replaces the node's content by \a text (an instruction's data by it).
    void setText(QStringView text);
    //! The name without a namespace prefix; empty for the document.
    QString baseName() const;
    /*!
     * The first element that \a path selects, or nothing: "//" followed by
     * a name selects the first element of that name in the whole document,
     * a bare name the first child element of this node of that name. Names
     * match case-sensitively; any other path raises invalid argument (5).
     */
    XmlNode selectSingleNode(const QString &path) const;

    void setAttribute(const QString &name, const QString &value);
    //! The attribute's text; none when this is no element or has no such attribute.
    std::optional<QString> getAttribute(const QString &name) const;

private:
    friend class XmlDocument;
    friend class XmlNodeList;
    XmlNode(std::shared_ptr<XmlTree> tree, uint32_t index) : m_tree(std::move(tree)), m_index(index) {}
    XmlTree &tree() const;
    //! \a node's index, after checking that it belongs to this node's document.
    uint32_t indexOf(const XmlNode &node) const;

    std::shared_ptr<XmlTree> m_tree;
    uint32_t m_index = 0;
};

} // namespace varo
