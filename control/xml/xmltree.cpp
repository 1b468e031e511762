/*
 * Keeps an XML document as nodes in one array, linked by index through parent, first, last and
 * next, with None for no node. Node 0 is the document. Texts lie one after another in m_text and
 * nodes refer to their range; names are interned, so searches compare numbers. An element holds
 * its text itself until a child other than a text is inserted, when moveTextAside() turns that
 * text into a child node. New nodes stand alone until insertBefore() links them, and detached ones
 * keep their index until clear().
 */
#include "xml/xmltree.h"

#include "base/vberror.h"

namespace varo {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u':';
}

bool isNameChar(QChar c)
{
    // Number_Letter takes in characters such as the Roman numeral U+2167, which count neither as
    // letters nor as digits in Qt.
    return isNameStart(c) || c.isDigit() || c.isMark() || c == u'-' || c == u'.' || c.category() == QChar::Number_Letter;
}

bool isXmlName(QStringView name)
{
    if (name.isEmpty() || !isNameStart(name.front()))
        return false;
    for (QChar c : name)
        if (!isNameChar(c))
            return false;
    return true;
}

bool isBlank(QStringView text)
{
    // These four are XML's white space. Others, such as a no-break space, count as content; an
    // empty text is blank.
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
    return true;
}

[[noreturn]] void misuse(const QString &what)
{
    throw VbError(VbError::InvalidArgument, what);
}

} // namespace

XmlTree::XmlTree()
{
    clear();
}

void XmlTree::clear()
{
    // Indexes handed out before become invalid. The interned names are kept, so their numbers
    // still hold for the next document.
    m_nodes.assign(1, Node {});
    m_nodes[0].kind = Kind::Document;
    m_text.clear();
    m_attributes.clear();
}

uint32_t XmlTree::create(Kind kind, uint32_t name)
{
    // Keeps None from ever becoming the index of a real node.
    if (m_nodes.size() >= None)
        throw VbError(VbError::Overflow);
    Node node;
    node.kind = kind;
    node.name = name;
    m_nodes.push_back(node);
    return uint32_t(m_nodes.size() - 1);
}

// A name already known is looked up through a view of the caller's text, without a copy of it.
uint32_t XmlTree::intern(QStringView name)
{
    if (const std::optional<uint32_t> id = nameId(name))
        return *id;
    const auto id = uint32_t(m_names.size());
    m_names.emplace_back(name.toString());
    // The key is the stored name, not the caller's view, which may be gone by the next lookup.
    m_nameIds.insert(m_names.back().name, id);
    return id;
}

std::optional<uint32_t> XmlTree::nameId(QStringView name) const
{
    const auto found = m_nameIds.constFind(QString::fromRawData(name.data(), name.size()));
    if (found == m_nameIds.constEnd())
        return std::nullopt;
    return *found;
}

uint32_t XmlTree::createElement(QStringView name)
{
    // Names are checked before they are interned, so one already known skips the check.
    if (!nameId(name) && !isXmlName(name))
        misuse(QStringLiteral("不是有效的元素名: ") + name);
    return create(Kind::Element, intern(name));
}

uint32_t XmlTree::createProcessingInstruction(const QString &target, QStringView data)
{
    if (!isXmlName(target))
        misuse(QStringLiteral("不是有效的处理指令名: ") + target);
    // Instruction data is written without escapes, so "?>" within it would end the instruction
    // early.
    if (data.contains(u"?>"))
        misuse(QStringLiteral("处理指令的数据不能含有 \"?>\""));
    const uint32_t node = create(Kind::ProcessingInstruction, intern(target));
    // The node is looked up after create(), which grows m_nodes; a reference taken earlier might
    // no longer hold.
    storeText(m_nodes[node], data);
    return node;
}

void XmlTree::appendTextNode(uint32_t parent, QStringView text)
{
    const uint32_t node = create(Kind::Text, None);
    storeText(m_nodes[node], text);
    insertBefore(parent, node, None);
}

const XmlTag &XmlTree::tag(uint32_t node) const
{
    static const XmlTag none {QString()};
    const uint32_t name = m_nodes[node].name;
    // Texts and the document have no name and get the shared empty tag.
    return name == None ? none : m_names[name];
}

// Siblings are linked forwards only, so the one before is found by walking from the first child.
// With children a, b, c, detaching b links a to c. The node keeps its own children.
void XmlTree::detach(uint32_t node)
{
    const uint32_t parent = m_nodes[node].parent;
    if (parent == None)
        return;
    Node &p = m_nodes[parent];
    uint32_t previous = None;
    for (uint32_t at = p.first; at != node; at = m_nodes[at].next)
        previous = at;
    if (previous == None)
        p.first = m_nodes[node].next;
    else
        m_nodes[previous].next = m_nodes[node].next;
    // For an only child previous is None, which leaves the parent with neither first nor last.
    if (p.last == node)
        p.last = previous;
    m_nodes[node].parent = None;
    m_nodes[node].next = None;
}

// Moves the node if it already has a parent; None as reference appends. The misuse checks come
// before the first change, so a refused call leaves the tree as it was.
void XmlTree::insertBefore(uint32_t parent, uint32_t node, uint32_t reference)
{
    const Kind parentKind = kind(parent);
    if (parentKind != Kind::Element && parentKind != Kind::Document)
        misuse(QStringLiteral("这个节点不能有子节点"));
    if (kind(node) == Kind::Document)
        misuse(QStringLiteral("文档不能插入别的节点"));
    // Only a node with children can be above the parent: a new one, as reading adds, costs no walk up.
    if (node == parent || m_nodes[node].first != None)
        for (uint32_t at = parent; at != None; at = m_nodes[at].parent)
            if (at == node)
                misuse(QStringLiteral("节点不能插入到它自己下面"));
    if (reference != None && m_nodes[reference].parent != parent)
        misuse(QStringLiteral("参照节点不是这个节点的子节点"));
    // The node already stands there; going on would detach the very reference the place is found
    // by.
    if (reference == node)
        return;
    // Must come before the reference to the parent is taken below, as it may create a node.
    if (kind(node) != Kind::Text && parentKind == Kind::Element)
        moveTextAside(parent);
    detach(node);
    Node &p = m_nodes[parent];
    m_nodes[node].parent = parent;
    if (reference == None) {
        if (p.last == None)
            p.first = node;
        else
            m_nodes[p.last].next = node;
        p.last = node;
        return;
    }
    m_nodes[node].next = reference;
    if (p.first == reference) {
        p.first = node;
        return;
    }
    // The walk ends because the reference was checked to be a child of this parent. Moving c
    // before b in a, b, c: detaching leaves a, b, the walk stops at a, and the result is a, c, b.
    uint32_t previous = p.first;
    while (m_nodes[previous].next != reference)
        previous = m_nodes[previous].next;
    m_nodes[previous].next = node;
}

// Text is added at the end of m_text and an earlier range is not reused: setting "abc" and then
// "de" leaves the node at start 3, length 2.
void XmlTree::storeText(Node &node, QStringView text)
{
    if (text.isEmpty()) {
        node.textLength = 0;
        return;
    }
    // Checked before the casts, so that start and length fit their 32 bits.
    if (qsizetype(m_text.size()) + text.size() > qsizetype(None))
        throw VbError(VbError::Overflow);
    node.textStart = uint32_t(m_text.size());
    node.textLength = uint32_t(text.size());
    m_text.append(text);
}

QStringView XmlTree::ownText(uint32_t node) const
{
    const Node &n = m_nodes[node];
    return QStringView(m_text).mid(n.textStart, n.textLength);
}

QString XmlTree::text(uint32_t node) const
{
    // With children, the texts of the descendants are joined in document order, instructions left
    // out: "x", an element holding "y", then "z" give "xyz".
    if (m_nodes[node].first == None)
        return ownText(node).toString();
    QString out;
    for (uint32_t at = next(node, node); at != None; at = next(at, node))
        if (m_nodes[at].kind != Kind::ProcessingInstruction)
            out.append(ownText(at));
    return out;
}

void XmlTree::setText(uint32_t node, QStringView text)
{
    Node &n = m_nodes[node];
    if (n.kind == Kind::Document)
        misuse(QStringLiteral("文档不能设置文字"));
    if (n.kind == Kind::ProcessingInstruction && text.contains(u"?>"))
        misuse(QStringLiteral("处理指令的数据不能含有 \"?>\""));
    // Detaching the first child needs no walk along its siblings, so emptying a long list stays
    // linear.
    while (n.first != None)
        detach(n.first);
    storeText(m_nodes[node], text);
}

void XmlTree::appendText(uint32_t node, QStringView text)
{
    Node &n = m_nodes[node];
    if (n.textLength == 0) {
        storeText(n, text);
        return;
    }
    // When the node's text is the last in m_text it grows in place: start 10, length 5 and size
    // 15, with 3 more units, become length 8 and size 18. Reading a text in pieces thus does not
    // copy it again each time.
    if (qsizetype(n.textStart) + n.textLength == m_text.size()) {
        if (qsizetype(m_text.size()) + text.size() > qsizetype(None))
            throw VbError(VbError::Overflow);
        m_text.append(text);
        n.textLength += uint32_t(text.size());
        return;
    }
    // Joined in a string of its own first, since storeText() appends to the very buffer ownText()
    // looks into.
    const QString joined = ownText(node).toString() + text;
    storeText(m_nodes[node], joined);
}

void XmlTree::moveTextAside(uint32_t node)
{
    Node &n = m_nodes[node];
    if (n.textLength == 0)
        return;
    // A copy, because create() below may move the node that n refers to.
    const Node inline_ = n;
    n.textLength = 0;
    // Blank text before a child, such as the indent of a formatted document, is dropped here
    // rather than kept as a node.
    if (isBlank(QStringView(m_text).mid(inline_.textStart, inline_.textLength)))
        return;
    const uint32_t text = create(Kind::Text, None);
    // The new node takes over the same range of m_text, so no characters are copied. It goes in
    // front of the children.
    m_nodes[text].textStart = inline_.textStart;
    m_nodes[text].textLength = inline_.textLength;
    Node &p = m_nodes[node];
    m_nodes[text].parent = node;
    m_nodes[text].next = p.first;
    p.first = text;
    if (p.last == None)
        p.last = text;
}

bool XmlTree::hasTextNodes(uint32_t node) const
{
    for (uint32_t child = m_nodes[node].first; child != None; child = m_nodes[child].next)
        if (m_nodes[child].kind == Kind::Text)
            return true;
    return false;
}

void XmlTree::setAttribute(uint32_t element, const QString &name, const QString &value)
{
    if (kind(element) != Kind::Element)
        misuse(QStringLiteral("只有元素才有属性"));
    if (!isXmlName(name))
        misuse(QStringLiteral("不是有效的属性名: ") + name);
    auto &list = m_attributes[element];
    for (auto &attribute : list)
        if (attribute.first == name) {
            // A replaced value keeps its place in the order.
            attribute.second = value;
            return;
        }
    list.append({name, value});
}

void XmlTree::setParsedAttributes(uint32_t element, QList<std::pair<QString, QString>> attributes)
{
    if (kind(element) != Kind::Element)
        misuse(QStringLiteral("只有元素才有属性"));
    // Checked as a whole before the list is stored. The names are not compared with one another,
    // so the caller must pass each once.
    for (const auto &attribute : attributes)
        if (!isXmlName(attribute.first))
            misuse(QStringLiteral("不是有效的属性名: ") + attribute.first);
    if (!attributes.isEmpty())
        m_attributes.insert(element, std::move(attributes));
}

std::optional<QString> XmlTree::attribute(uint32_t element, const QString &name) const
{
    const auto found = m_attributes.constFind(element);
    if (found == m_attributes.constEnd())
        return std::nullopt;
    // An attribute with an empty value is found and returned; nullopt means there is none of that
    // name.
    for (const auto &attribute : *found)
        if (attribute.first == name)
            return attribute.second;
    return std::nullopt;
}

QList<std::pair<QString, QString>> XmlTree::attributes(uint32_t element) const
{
    return m_attributes.value(element);
}

// Depth first without a stack, so that no nesting is too deep to walk:
// down to the first child, else on to the next sibling of the nearest node
// that has one, never above \a root.
uint32_t XmlTree::next(uint32_t at, uint32_t root) const
{
    if (m_nodes[at].first != None)
        return m_nodes[at].first;
    // With root holding a and c, and a holding b, the order is a, b, c: from b the climb stops at
    // a, whose next is c; from c it reaches root and ends. The starting node must lie under root,
    // or the climb would run past the document.
    while (at != root && m_nodes[at].next == None)
        at = m_nodes[at].parent;
    return at == root ? None : m_nodes[at].next;
}

uint32_t XmlTree::findDescendant(uint32_t from, QStringView name) const
{
    const std::optional<uint32_t> id = nameId(name);
    // A name that was never interned belongs to no element, so the walk is spared.
    if (!id)
        return None;
    for (uint32_t at = next(from, from); at != None; at = next(at, from))
        if (m_nodes[at].kind == Kind::Element && m_nodes[at].name == *id)
            return at;
    return None;
}

uint32_t XmlTree::findChild(uint32_t parent, QStringView name) const
{
    const std::optional<uint32_t> id = nameId(name);
    if (!id)
        return None;
    // Looks at direct children alone and gives the first match; findDescendant() goes through the
    // whole subtree.
    for (uint32_t child = m_nodes[parent].first; child != None; child = m_nodes[child].next)
        if (m_nodes[child].kind == Kind::Element && m_nodes[child].name == *id)
            return child;
    return None;
}

} // namespace varo
