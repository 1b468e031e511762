#include "tokenstream.h"

#include "layoutinputerror.h"

#include <charconv>
#include <cmath>

namespace arroplot {

namespace {

//! Reals beyond ten million days are not plan times; rejecting them keeps every sum in 32 bits.
constexpr float RealLimit = 1.0e7f;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

void TokenStream::skipSpace()
{
    while (m_pos < m_text.size() && isSpace(m_text[m_pos]))
        ++m_pos;
}

bool TokenStream::atEnd()
{
    skipSpace();
    return m_pos >= m_text.size();
}

std::string_view TokenStream::nextToken()
{
    if (atEnd())
        throw LayoutInputError("the input ends inside a block");
    const std::size_t begin = m_pos;
    while (m_pos < m_text.size() && !isSpace(m_text[m_pos]))
        ++m_pos;
    return m_text.substr(begin, m_pos - begin);
}

int32_t TokenStream::nextInt()
{
    const std::string_view token = nextToken();
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc() || end != token.data() + token.size())
        throw LayoutInputError("not an integer");
    return value;
}

float TokenStream::nextReal()
{
    const std::string_view token = nextToken();
    for (char c : token) {
        if (!(c == '-' || c == '.' || (c >= '0' && c <= '9')))
            throw LayoutInputError("not a decimal real");
    }
    float value = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != token.data() + token.size() || !std::isfinite(value) || std::fabs(value) > RealLimit)
        throw LayoutInputError("not a decimal real in range");
    return value;
}

int32_t TokenStream::nextTenths()
{
    return toTenths(nextReal());
}

int32_t TokenStream::toTenths(float value)
{
    // The product is taken in double precision: 2.3 reads as 2.2999999523 and gives 22.
    return static_cast<int32_t>(std::trunc(static_cast<double>(value) * 10.0));
}

} // namespace arroplot
