#pragma once

#include "varo_chart_export.h"

#include "xml/xmlnode.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace varo {

/*!
 * The child nodes of a node as they were when the list was taken, indexed
 * from 0; an index outside the list gives nothing.
 */
class VARO_CHART_EXPORT XmlNodeList
{
public:
    class const_iterator
    {
    public:
        const_iterator(const XmlNodeList &list, int32_t index) : m_list(&list), m_index(index) {}
        XmlNode operator*() const { return m_list->item(m_index); }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const const_iterator &other) const = default;

    private:
        const XmlNodeList *m_list;
        int32_t m_index;
    };

    XmlNodeList() = default;

    int32_t length() const { return int32_t(m_nodes.size()); }
    XmlNode item(int32_t index) const;
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, length()}; }

private:
    friend class XmlNode;
    XmlNodeList(std::shared_ptr<XmlTree> tree, std::vector<uint32_t> nodes)
        : m_tree(std::move(tree)), m_nodes(std::move(nodes))
    {
    }

    std::shared_ptr<XmlTree> m_tree;
    std::vector<uint32_t> m_nodes;
};

} // namespace varo
