#pragma once

#include <QStringView>
#include <cstddef>
#include <functional>
#include <string_view>

namespace varo {

/*!
 * A hash of a text for the keyed tables of plan data (work ids, codes).
 * Qt's own hash of a text is seeded against crafted keys and costs many
 * times what the lookup around it does; these tables are filled from a
 * plan's own works, a hundred thousand at a time.
 */
struct TextHash
{
    std::size_t operator()(QStringView text) const noexcept
    {
        return std::hash<std::u16string_view>()(std::u16string_view(text.utf16(), std::size_t(text.size())));
    }
};

} // namespace varo
