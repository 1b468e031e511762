#include "xml/xmlnodelist.h"

namespace varo {

XmlNode XmlNodeList::item(int32_t index) const
{
    if (index < 0 || index >= length())
        return {};
    return {m_tree, m_nodes[size_t(index)]};
}

} // namespace varo
