/*
 * Exercises the XML document tree: building and editing it through node handles, loading it from
 * text, writing it out and searching it. Trees come either from elements that a document creates
 * and a parent then takes in, or from loadXML. Many tests write a tree and load the result into a
 * second document, so that writer and reader are held to each other. Misuse is expected to raise a
 * numbered error, while a failed lookup gives a null node or an empty optional.
 */
#include "xml/xmldatetext.h"
#include "xml/xmldocument.h"
#include "xml/xmlnodelist.h"

#include "qstringprinter.h"
#include "vberrortesting.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace varo {

namespace {

// Joins the children's base names in list order, so one comparison checks their number, order and
// names; prefixes don't show in it.
QStringList namesOf(const XmlNodeList &nodes)
{
    QStringList names;
    for (const XmlNode node : nodes)
        names.append(node.baseName());
    return names;
}

// Creating an element doesn't place it, so it is appended here, and the appended node is returned
// for use as the next parent. With empty text setText is skipped and the element stays without
// content.
XmlNode appendElement(XmlDocument &doc, XmlNode parent, const QString &name, const QString &text = QString())
{
    XmlNode element = doc.createElement(name);
    if (!text.isEmpty())
        element.setText(text);
    return parent.appendChild(element);
}

} // namespace

// Texts that reading would fold or take for markup come back as they were set.
TEST(XmlDocument, TextsAndAttributesReadBackAsWritten)
{
    // Each text is at risk in its own way: a parser turns a bare \r\n or \r into \n, blanks alone
    // can pass for layout, and "]]>" may not stand literally in text.
    const QStringList texts = {u"a < b && c > d"_qs, u"  leading and trailing  "_qs, u"   "_qs,
                               u"line\r\nbreaks\rand\ttabs\n"_qs, u"]]> and \"quotes\" 'too'"_qs,
                               u"中文 \U0001F600 texts"_qs};
    XmlDocument doc;
    XmlNode root = doc.node().appendChild(doc.createElement(u"root"_qs));
    // Attribute values are normalised on reading: a literal newline, tab or return would come back
    // as a space, so the writer has to escape them.
    root.setAttribute(u"name"_qs, u"a \"b\" & <c>\n\t\r"_qs);
    for (const QString &text : texts)
        appendElement(doc, root, u"t"_qs, text);

    XmlDocument back;
    ASSERT_TRUE(back.loadXML(doc.xml())) << back.parseError().reason.toStdString();
    EXPECT_EQ(back.documentElement().getAttribute(u"name"_qs), u"a \"b\" & <c>\n\t\r"_qs);
    QStringList read;
    for (const XmlNode node : back.documentElement().childNodes())
        read.append(node.text());
    EXPECT_EQ(read, texts);
    // Writing the reloaded tree must give the same text again, so that repeated saving changes
    // nothing.
    EXPECT_EQ(back.xml(), doc.xml());
}

// A node taken before another load still reads the document it came from.
TEST(XmlDocument, NodesOfAnEarlierLoadStayReadable)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(u"<a><b>first</b><c>second</c></a>"_qs));
    // The handle is taken before the second load, which replaces the tree that doc shows; its text
    // is read only afterwards.
    const XmlNode second = doc.documentElement().childNodes().item(1);
    ASSERT_TRUE(doc.loadXML(u"<z/>"_qs));
    EXPECT_EQ(second.text(), u"second"_qs);
    EXPECT_EQ(doc.documentElement().childNodes().length(), 0);
}

TEST(XmlDocument, TextIsLaidOutOneElementPerLine)
{
    XmlDocument doc;
    XmlNode root = doc.createElement(u"root"_qs);
    doc.node().appendChild(root);
    // The root is already in place, so the declaration is inserted before item 0; appended, it
    // would follow the root, where XML doesn't allow it.
    doc.node().insertBefore(doc.createProcessingInstruction(u"xml"_qs, u"version=\"1.0\" standalone=\"yes\""_qs),
                            doc.node().childNodes().item(0));
    root.setAttribute(u"startdate"_qs, xmlDateText(45000.5));
    XmlNode list = appendElement(doc, root, u"list"_qs);
    appendElement(doc, list, u"item"_qs, u"1"_qs);
    appendElement(doc, list, u"empty"_qs);
    appendElement(doc, root, u"none"_qs);
    // Each level indents by two spaces, an element with text alone stays on one line, one without
    // content closes itself, and the last line ends in a newline too.
    EXPECT_EQ(doc.xml(), u"<?xml version=\"1.0\" standalone=\"yes\"?>\n"
                         "<root startdate=\"2023-03-15T12:00:00\">\n"
                         "  <list>\n"
                         "    <item>1</item>\n"
                         "    <empty/>\n"
                         "  </list>\n"
                         "  <none/>\n"
                         "</root>\n"_qs);
}

// A character XML cannot carry at all is written as U+FFFD: the text still reads.
TEST(XmlDocument, CharactersXmlCannotCarryBecomeReplacements)
{
    XmlDocument doc;
    XmlNode root = doc.node().appendChild(doc.createElement(u"r"_qs));
    root.setText(QString(u"a\u0001b"_qs + QChar(0xD800) + u'c' + QChar(0xFFFF)));
    XmlDocument back;
    ASSERT_TRUE(back.loadXML(doc.xml())) << back.parseError().reason.toStdString();
    EXPECT_EQ(back.documentElement().text(), u"a\uFFFDb\uFFFDc\uFFFD"_qs);
}

// Text beside child elements is part of the element's text, never a child node.
TEST(XmlDocument, MixedContentKeepsItsTextInOrder)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(u"<a>x<b>5</b>y<!-- c --><?p d?>z</a>"_qs));
    const XmlNode a = doc.documentElement();
    // The text runs through descendants in document order, x, 5, y, z; the comment and the
    // instruction add nothing to it.
    EXPECT_EQ(a.text(), u"x5yz"_qs);
    EXPECT_EQ(namesOf(a.childNodes()), QStringList {u"b"_qs});
    XmlDocument back;
    ASSERT_TRUE(back.loadXML(doc.xml()));
    EXPECT_EQ(back.documentElement().text(), u"x5yz"_qs);
}

TEST(XmlDocument, SetTextReplacesTheChildren)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(u"<a><b>1</b><c/></a>"_qs));
    XmlNode a = doc.documentElement();
    a.setText(u"new"_qs);
    // Both former children are gone, and the new text doesn't count as a child.
    EXPECT_EQ(a.childNodes().length(), 0);
    EXPECT_EQ(doc.xml(), u"<a>new</a>\n"_qs);
}

// "//name" looks through the whole document from any node; a bare name at the node's children.
TEST(XmlDocument, SelectSingleNodeTakesTheTwoPathForms)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(u"<r><a><tasks>inner</tasks></a><tasks>outer</tasks><Tasks>case</Tasks></r>"_qs));
    const XmlNode a = doc.documentElement().selectSingleNode(u"a"_qs);
    // Two elements match, and the first in document order wins: "inner" stands before "outer".
    EXPECT_EQ(a.selectSingleNode(u"//tasks"_qs).text(), u"inner"_qs);
    // Names are matched by case: "tasks" stands earlier in the document but is passed over.
    EXPECT_EQ(doc.node().selectSingleNode(u"//Tasks"_qs).text(), u"case"_qs);
    // A bare name doesn't descend, so the earlier "inner" one level down isn't found.
    EXPECT_EQ(doc.documentElement().selectSingleNode(u"tasks"_qs).text(), u"outer"_qs);
    EXPECT_TRUE(a.selectSingleNode(u"Tasks"_qs).isNull());
    EXPECT_TRUE(doc.node().selectSingleNode(u"//missing"_qs).isNull());
    // A path of several steps is neither of the two forms and raises, rather than passing for a
    // search without a match.
    EXPECT_EQ(errorNumberOf([&] { a.selectSingleNode(u"r/a"_qs); }), VbError::InvalidArgument);
}

TEST(XmlDocument, ChildNodesAreIndexedFromZeroAndNothingPastTheEnd)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(u"<?xml version=\"1.0\"?>\n<r>\n  <a/>\n  <b/>\n</r>"_qs));
    // The declaration counts as a child of the document node, under the name "xml", so the root is
    // not at index 0 here.
    EXPECT_EQ(namesOf(doc.node().childNodes()), (QStringList {u"xml"_qs, u"r"_qs}));
    const XmlNodeList children = doc.documentElement().childNodes();
    // The line breaks and indentation between the elements give no nodes.
    EXPECT_EQ(namesOf(children), (QStringList {u"a"_qs, u"b"_qs}));
    // With two children, 2 is the first index past the end; it gives a null node and raises
    // nothing.
    EXPECT_TRUE(children.item(2).isNull());
    EXPECT_TRUE(children.item(-1).isNull());
}

TEST(XmlDocument, InsertBeforeAndAppendPlaceAndMoveNodes)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(u"<r><a/><b/></r>"_qs));
    XmlNode r = doc.documentElement();
    const XmlNode b = r.selectSingleNode(u"b"_qs);
    r.insertBefore(doc.createElement(u"c"_qs), b);
    // Appending a node that already has a parent moves it: a, c, b becomes c, b, a, with no second
    // "a".
    r.appendChild(r.selectSingleNode(u"a"_qs));
    EXPECT_EQ(namesOf(r.childNodes()), (QStringList {u"c"_qs, u"b"_qs, u"a"_qs}));
    EXPECT_EQ(r.selectSingleNode(u"c"_qs).ownerDocument().documentElement(), r);
}

TEST(XmlDocument, MisuseRaises)
{
    XmlDocument doc;
    XmlDocument other;
    XmlNode root = doc.node().appendChild(doc.createElement(u"r"_qs));
    XmlNode child = root.appendChild(doc.createElement(u"c"_qs));
    const XmlNode nothing;
    EXPECT_EQ(errorNumberOf([&] { nothing.text(); }), VbError::ObjectNotSet);
    EXPECT_EQ(errorNumberOf([&] { root.appendChild(nothing); }), VbError::ObjectNotSet);
    // A node can only go into the document that created it.
    EXPECT_EQ(errorNumberOf([&] { root.appendChild(other.createElement(u"x"_qs)); }), VbError::InvalidArgument);
    // root is the parent of child, so this would close the tree into a cycle.
    EXPECT_EQ(errorNumberOf([&] { child.appendChild(root); }), VbError::InvalidArgument);
    // The reference node must be a child of the node inserted into; root is not its own child.
    EXPECT_EQ(errorNumberOf([&] { root.insertBefore(doc.createElement(u"x"_qs), root); }), VbError::InvalidArgument);
    EXPECT_EQ(errorNumberOf([&] { doc.createElement(u"a b"_qs); }), VbError::InvalidArgument);
    // "?>" in the data would end the instruction early when written.
    EXPECT_EQ(errorNumberOf([&] { doc.createProcessingInstruction(u"p"_qs, u"?>"_qs); }), VbError::InvalidArgument);
    // An absent attribute is no misuse: it gives an empty optional, even on the document node,
    // which has no attributes.
    EXPECT_FALSE(root.getAttribute(u"absent"_qs).has_value());
    EXPECT_FALSE(doc.node().getAttribute(u"absent"_qs).has_value());
}

// Names keep their prefix in the text; the base name drops it.
TEST(XmlDocument, BaseNameDropsTheNamespacePrefix)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(u"<p:r xmlns:p=\"urn:x\"><p:task/></p:r>"_qs));
    EXPECT_EQ(doc.documentElement().childNodes().item(0).baseName(), u"task"_qs);
    // Attributes, unlike base names, are looked up by their full name with the prefix, and the
    // namespace declaration is kept as one of them.
    EXPECT_EQ(doc.documentElement().getAttribute(u"xmlns:p"_qs), u"urn:x"_qs);
}

// Nesting deeper than any stack could recurse is read, written and searched.
TEST(XmlDocument, DeepNestingNeedsNoRecursion)
{
    constexpr int depth = 50'000;
    QString text;
    for (int i = 0; i < depth; ++i)
        text += u"<e>"_qs;
    text += u"x"_qs;
    for (int i = 0; i < depth; ++i)
        text += u"</e>"_qs;
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(text)) << doc.parseError().reason.toStdString();
    EXPECT_EQ(doc.documentElement().text(), u"x"_qs);
    // No element is named "f", so the search can't stop early and has to go through all 50,000
    // levels.
    EXPECT_TRUE(doc.node().selectSingleNode(u"//f"_qs).isNull());
    XmlDocument back;
    ASSERT_TRUE(back.loadXML(doc.xml()));
    EXPECT_EQ(back.documentElement().text(), u"x"_qs);
}

} // namespace varo
