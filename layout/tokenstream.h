#pragma once

#include <cstdint>
#include <string_view>

namespace arroplot {

/*!
 * The layout input as a stream of whitespace-separated numbers. Every token
 * is checked as a whole and parsed without the process locale; a missing or
 * malformed token raises LayoutInputError naming the token's line, the field
 * it stands for and what was expected there. Line breaks separate tokens like
 * blanks; they are counted only for these reasons.
 */
class TokenStream
{
public:
    explicit TokenStream(std::string_view text) : m_text(text) {}

    //! True when only whitespace is left.
    bool atEnd();
    int32_t nextInt(std::string_view field);
    //! A decimal real with an optional point, as a single-precision value.
    float nextReal(std::string_view field);
    //! A real turned into tenths of a day: ten times the single value, truncated toward zero.
    int32_t nextTenths(std::string_view field);
    //! Refuses the token read last, which stood for \a field, as not what was \a expected.
    [[noreturn]] void reject(std::string_view field, std::string_view expected) const;

    static int32_t toTenths(float value);

private:
    std::string_view nextToken(std::string_view field, std::string_view expected);
    void skipSpace();

    std::string_view m_text;
    std::size_t m_pos = 0;
    //! The line of m_pos, from 1.
    int64_t m_line = 1;
    std::string_view m_token;
    int64_t m_tokenLine = 1;
};

} // namespace arroplot
