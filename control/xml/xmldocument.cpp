/*
 * Parses XML into a tree of nodes and writes such a tree out again. Each load starts a fresh tree
 * and fills it through the scanner, with the reason for a failure kept in the tree itself. Text
 * and file output share writeDocument, which visits the tree in document order and sends each node
 * to an XmlTextWriter.
 */
#include "xml/xmldocument.h"

#include "xml/xmllocalfile.h"
#include "xml/xmloutput.h"
#include "xml/xmltextwriter.h"
#include "xml/xmltree.h"
#include "xml/xmltreereader.h"

#include "xml/xmlscanner.h"
#include "xml/xmlutf8input.h"

#include <QFile>

namespace varo {

namespace {

using Kind = XmlTree::Kind;

//! Writes the start of \a node, or all of it when it has no children; true when its children follow.
bool writeStart(const XmlTree &tree, uint32_t node, XmlTextWriter &out)
{
    const XmlTag &tag = tree.tag(node);
    switch (tree.kind(node)) {
    case Kind::ProcessingInstruction:
        out.processingInstruction(tag, tree.ownText(node));
        return false;
    case Kind::Text:
        out.characters(tree.ownText(node));
        return false;
    default:
        break;
    }
    const auto attributes = tree.attributes(node);
    const bool hasChildren = tree.firstChild(node) != XmlTree::None;
    // An element with neither attributes nor children is written whole in one call, so no
    // endElement may follow for it.
    if (attributes.isEmpty() && !hasChildren) {
        out.textElement(tag, tree.ownText(node));
        return false;
    }
    // Text of the element's own or in child nodes makes it mixed. This is settled before the start
    // tag, because the two kinds are opened by different calls.
    const bool mixed = tree.hasTextNodes(node) || !tree.ownText(node).isEmpty();
    if (mixed)
        out.startMixedElement(tag);
    else
        out.startElement(tag);
    for (const auto &[name, value] : attributes)
        out.attribute(XmlTag(name), value);
    if (!tree.ownText(node).isEmpty())
        out.characters(tree.ownText(node));
    // The element stays open here; writeNode closes it after its last child.
    if (hasChildren)
        return true;
    out.endElement();
    return false;
}

// Walks without recursion, so that no nesting is too deep to write.
void writeNode(const XmlTree &tree, uint32_t root, XmlTextWriter &out)
{
    uint32_t at = root;
    for (;;) {
        if (writeStart(tree, at, out)) {
            at = tree.firstChild(at);
            continue;
        }
        // Climbing closes each parent whose last child is done. For a with children b and c, c has
        // no next sibling, so the walk returns to a, closes it and stops. Testing for root first
        // keeps the root's own siblings out; writeDocument handles those.
        while (at != root && tree.nextSibling(at) == XmlTree::None) {
            at = tree.parent(at);
            out.endElement();
        }
        if (at == root)
            return;
        at = tree.nextSibling(at);
    }
}

void writeDocument(const XmlTree &tree, XmlTextWriter &out)
{
    for (uint32_t child = tree.firstChild(XmlTree::DocumentNode); child != XmlTree::None; child = tree.nextSibling(child))
        writeNode(tree, child, out);
}

} // namespace

XmlDocument::XmlDocument() : m_tree(std::make_shared<XmlTree>()) {}

XmlTree &XmlDocument::freshTree()
{
    // Nodes taken from the document before keep the tree they point into.
    m_tree = std::make_shared<XmlTree>();
    return *m_tree;
}

bool XmlDocument::loadXML(const QString &text)
{
    XmlScanner in {XmlUtf8Input(QStringView(text))};
    XmlTree &tree = freshTree();
    return readXmlTree(in, tree, tree.parseError());
}

bool XmlDocument::load(const QString &path)
{
    // The tree is replaced before the file is opened, so even an unreadable file leaves the
    // document without its former content.
    XmlTree &tree = freshTree();
    const auto refuse = [&tree](const QString &reason) {
        tree.parseError() = {reason, 0, 0};
        return false;
    };
    QFile file;
    if (const QString refused = openLocalXmlFile(path, file); !refused.isEmpty())
        return refuse(refused);
    XmlScanner in {XmlUtf8Input(file)};
    return readXmlTree(in, tree, tree.parseError());
}

XmlParseError XmlDocument::parseError() const
{
    return m_tree->parseError();
}

XmlNode XmlDocument::documentElement() const
{
    // Skips processing instructions such as the XML declaration, which are children of the
    // document node too.
    for (uint32_t child = m_tree->firstChild(XmlTree::DocumentNode); child != XmlTree::None;
         child = m_tree->nextSibling(child))
        if (m_tree->kind(child) == Kind::Element)
            return XmlNode(m_tree, child);
    return {};
}

XmlNode XmlDocument::node() const
{
    return XmlNode(m_tree, XmlTree::DocumentNode);
}

XmlNode XmlDocument::createProcessingInstruction(const QString &target, const QString &data)
{
    return XmlNode(m_tree, m_tree->createProcessingInstruction(target, data));
}

XmlNode XmlDocument::createElement(const QString &name)
{
    return XmlNode(m_tree, m_tree->createElement(name));
}

QString XmlDocument::xml() const
{
    return writeXmlText([this](XmlTextWriter &out) { writeDocument(*m_tree, out); });
}

void XmlDocument::save(const QString &path) const
{
    writeXmlFile(path, [this](XmlTextWriter &out) { writeDocument(*m_tree, out); });
}

} // namespace varo
