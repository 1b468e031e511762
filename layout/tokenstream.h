#pragma once

#include <cstdint>
#include <string_view>

namespace arroplot {

/*!
 * The layout input as a stream of whitespace-separated numbers. Every token
 * is checked as a whole and parsed without the process locale; a missing or
 * malformed token raises LayoutInputError.
 */
class TokenStream
{
public:
    explicit TokenStream(std::string_view text) : m_text(text) {}

    //! True when only whitespace is left.
    bool atEnd();
    int32_t nextInt();
    //! A decimal real with an optional point, as a single-precision value.
    float nextReal();
    //! A real turned into tenths of a day: ten times the single value, truncated toward zero.
    int32_t nextTenths();

    static int32_t toTenths(float value);

private:
    std::string_view nextToken();
    void skipSpace();

    std::string_view m_text;
    std::size_t m_pos = 0;
};

} // namespace arroplot
