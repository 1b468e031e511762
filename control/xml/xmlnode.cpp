#include "xml/xmlnode.h"

#include "xml/xmldocument.h"
#include "xml/xmlnodelist.h"
#include "xml/xmltree.h"

#include "base/vberror.h"

namespace varo {

XmlTree &XmlNode::tree() const
{
    if (!m_tree)
        throw VbError(VbError::ObjectNotSet);
    return *m_tree;
}

uint32_t XmlNode::indexOf(const XmlNode &node) const
{
    if (node.isNull())
        throw VbError(VbError::ObjectNotSet);
    if (node.m_tree != m_tree)
        throw VbError(VbError::InvalidArgument, QStringLiteral("节点属于别的文档"));
    return node.m_index;
}

XmlNodeList XmlNode::childNodes() const
{
    const XmlTree &nodes = tree();
    std::vector<uint32_t> children;
    for (uint32_t child = nodes.firstChild(m_index); child != XmlTree::None; child = nodes.nextSibling(child))
        if (nodes.isChildNode(child))
            children.push_back(child);
    return {m_tree, std::move(children)};
}

XmlNode XmlNode::insertBefore(const XmlNode &newChild, const XmlNode &reference)
{
    XmlTree &nodes = tree();
    nodes.insertBefore(m_index, indexOf(newChild), reference.isNull() ? XmlTree::None : indexOf(reference));
    return newChild;
}

XmlNode XmlNode::appendChild(const XmlNode &newChild)
{
    return insertBefore(newChild, XmlNode());
}

XmlDocument XmlNode::ownerDocument() const
{
    tree();
    return XmlDocument(m_tree);
}

QString XmlNode::text() const
{
    return tree().text(m_index);
}

void XmlNode::setText(QStringView text)
{
    tree().setText(m_index, text);
}

QString XmlNode::baseName() const
{
    const QString &name = tree().tag(m_index).name;
    return name.mid(name.indexOf(u':') + 1);
}

XmlNode XmlNode::selectSingleNode(const QString &path) const
{
    const XmlTree &nodes = tree();
    const bool anywhere = path.startsWith(QStringLiteral("//"));
    const QStringView name = QStringView(path).mid(anywhere ? 2 : 0);
    if (name.isEmpty() || name.contains(u'/'))
        throw VbError(VbError::InvalidArgument, QStringLiteral("不支持的节点路径: ") + path);
    const uint32_t found = anywhere ? nodes.findDescendant(XmlTree::DocumentNode, name) : nodes.findChild(m_index, name);
    return found == XmlTree::None ? XmlNode() : XmlNode(m_tree, found);
}

void XmlNode::setAttribute(const QString &name, const QString &value)
{
    tree().setAttribute(m_index, name, value);
}

std::optional<QString> XmlNode::getAttribute(const QString &name) const
{
    const XmlTree &nodes = tree();
    if (nodes.kind(m_index) != XmlTree::Kind::Element)
        return std::nullopt;
    return nodes.attribute(m_index, name);
}

} // namespace varo
