#include "xml/xmltreereader.h"

#include "xml/xmlscanner.h"
#include "xml/xmltree.h"

#include "base/vberror.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace varo {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

//! The value of \a key in the declaration's data \a data; empty when it has none.
std::string_view declared(std::string_view data, std::string_view key)
{
    const size_t at = data.find(key);
    const size_t open = at == std::string_view::npos ? at : data.find_first_of("\"'", at + key.size());
    if (open == std::string_view::npos)
        return {};
    const size_t close = data.find(data[open], open + 1);
    return close == std::string_view::npos ? std::string_view() : data.substr(open + 1, close - open - 1);
}

//! The XML declaration as the instruction it reads as; the text is UTF-8 wherever it goes, so no encoding is named.
QString declarationData(std::string_view data)
{
    QString out = QStringLiteral("version=\"") + fromUtf8(declared(data, "version")) + u'"';
    if (declared(data, "standalone") == "yes")
        out += QStringLiteral(" standalone=\"yes\"");
    return out;
}

void addElement(const XmlScanner &in, XmlTree &tree, std::vector<uint32_t> &open)
{
    const uint32_t element = tree.createElement(fromUtf8(in.name()));
    tree.insertBefore(open.back(), element, XmlTree::None);
    QList<std::pair<QString, QString>> read;
    read.reserve(qsizetype(in.attributes().size()));
    for (const XmlScanner::Attribute &attribute : in.attributes())
        read.append({fromUtf8(attribute.name), fromUtf8(attribute.value)});
    tree.setParsedAttributes(element, std::move(read));
    open.push_back(element);
}

bool isBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// Text beside child elements becomes text nodes, blanks there are dropped;
// an element without children keeps all its text, blanks included.
void addText(std::string_view text, XmlTree &tree, uint32_t element)
{
    if (element == XmlTree::DocumentNode)
        return;
    if (tree.firstChild(element) == XmlTree::None)
        tree.appendText(element, fromUtf8(text));
    else if (!isBlank(text))
        tree.appendTextNode(element, fromUtf8(text));
}

bool readNodes(XmlScanner &in, XmlTree &tree, XmlParseError &error)
{
    std::vector<uint32_t> open {XmlTree::DocumentNode};
    for (;;) {
        const XmlScanner::Event event = in.next();
        // The declaration is read with the first element, and goes before it.
        if (open.size() == 1 && tree.firstChild(XmlTree::DocumentNode) == XmlTree::None && !in.declaration().empty())
            tree.insertBefore(XmlTree::DocumentNode,
                              tree.createProcessingInstruction(QStringLiteral("xml"), declarationData(in.declaration())),
                              XmlTree::None);
        switch (event) {
        case XmlScanner::StartElement:
            addElement(in, tree, open);
            break;
        case XmlScanner::Text:
            addText(in.text(), tree, open.back());
            break;
        case XmlScanner::EndElement:
            open.pop_back();
            break;
        case XmlScanner::End:
            return true;
        case XmlScanner::Failed:
            error = {in.reason(), in.failedLine(), in.failedColumn()};
            tree.clear();
            return false;
        }
    }
}

} // namespace

bool readXmlTree(XmlScanner &in, XmlTree &tree, XmlParseError &error)
{
    tree.clear();
    error = {};
    // What the tree refuses of what the scanner takes refuses the text, as the scanner's own errors do.
    try {
        return readNodes(in, tree, error);
    } catch (const VbError &refused) {
        error = {refused.description(), in.line(), 0};
        tree.clear();
        return false;
    }
}

} // namespace varo
