#pragma once

#include "xml/xmlparseerror.h"

namespace varo {

class XmlScanner;
class XmlTree;

/*!
 * Reads a whole document from \a in into \a tree, replacing what it held,
 * under the scanner's rules: a document type declaration is refused, so no
 * entity is declared and none, outside or inside, is ever expanded;
 * comments and processing instructions are passed over (the XML
 * declaration is kept, as the instruction it reads as), and blanks between
 * elements are dropped while an element holding blanks alone keeps them.
 * The scanner's checks of repeated attributes make many attributes cost no
 * more than their number. On failure the tree is left empty and \a error
 * says why and where.
 */
bool readXmlTree(XmlScanner &in, XmlTree &tree, XmlParseError &error);

} // namespace varo
