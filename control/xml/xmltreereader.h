#pragma once

#include "xml/xmlparseerror.h"

class QXmlStreamReader;

namespace varo {

class XmlTree;

/*!
 * Reads a whole document from \a reader into \a tree, replacing what it
 * held. A document type declaration is refused, so no entity is declared
 * and none, outside or inside, is ever expanded; comments and processing
 * instructions are passed over (the XML declaration is kept, as the
 * instruction it reads as), and blanks between elements are dropped while
 * an element holding blanks alone keeps them. On failure the tree is left
 * empty and \a error says why and where.
 */
bool readXmlTree(QXmlStreamReader &reader, XmlTree &tree, XmlParseError &error);

} // namespace varo
