#include "tokenstream.h"

#include "layoutinputerror.h"

#include <charconv>
#include <cmath>
#include <string>

namespace arroplot {

namespace {

//! Reals beyond ten million days are not plan times; rejecting them keeps every sum in 32 bits.
constexpr float RealLimit = 1.0e7f;

//! A refused token is quoted up to this many characters.
constexpr std::size_t QuotedLimit = 24;

constexpr std::string_view IntegerExpected = "an integer";
constexpr std::string_view RealExpected = "a decimal number such as 2.5";

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

//! The token as the reason quotes it: short, and only printable characters, whatever the file held.
std::string quoted(std::string_view token)
{
    std::string text = "\"";
    for (std::size_t i = 0; i < token.size() && i < QuotedLimit; ++i)
        text += token[i] >= ' ' && token[i] <= '~' ? token[i] : '?';
    return text + (token.size() > QuotedLimit ? "...\"" : "\"");
}

[[noreturn]] void refuse(int64_t line, std::string_view field, std::string_view expected, std::string_view found)
{
    std::string reason = "line " + std::to_string(line) + ", " + std::string(field) + ": expected ";
    throw LayoutInputError(reason.append(expected).append(", found ").append(found));
}

} // namespace

void TokenStream::skipSpace()
{
    for (; m_pos < m_text.size() && isSpace(m_text[m_pos]); ++m_pos) {
        // CR LF, LF and a lone CR each end one line.
        const char c = m_text[m_pos];
        if (c == '\n' || (c == '\r' && (m_pos + 1 >= m_text.size() || m_text[m_pos + 1] != '\n')))
            ++m_line;
    }
}

bool TokenStream::atEnd()
{
    skipSpace();
    return m_pos >= m_text.size();
}

void TokenStream::reject(std::string_view field, std::string_view expected) const
{
    refuse(m_tokenLine, field, expected, quoted(m_token));
}

std::string_view TokenStream::nextToken(std::string_view field, std::string_view expected)
{
    if (atEnd())
        refuse(m_line, field, expected, "the end of the input");
    const std::size_t begin = m_pos;
    while (m_pos < m_text.size() && !isSpace(m_text[m_pos]))
        ++m_pos;
    m_token = m_text.substr(begin, m_pos - begin);
    m_tokenLine = m_line;
    return m_token;
}

int32_t TokenStream::nextInt(std::string_view field)
{
    const std::string_view token = nextToken(field, IntegerExpected);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec == std::errc::result_out_of_range)
        reject(field, "an integer of at most 32 bits");
    if (ec != std::errc() || end != token.data() + token.size())
        reject(field, IntegerExpected);
    return value;
}

float TokenStream::nextReal(std::string_view field)
{
    const std::string_view token = nextToken(field, RealExpected);
    for (char c : token) {
        if (!(c == '-' || c == '.' || (c >= '0' && c <= '9')))
            reject(field, RealExpected);
    }
    float value = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != token.data() + token.size())
        reject(field, RealExpected);
    if (!std::isfinite(value) || std::fabs(value) > RealLimit)
        reject(field, "a number of days within ten million");
    return value;
}

int32_t TokenStream::nextTenths(std::string_view field)
{
    return toTenths(nextReal(field));
}

int32_t TokenStream::toTenths(float value)
{
    // The product is taken in double precision: 2.3 reads as 2.2999999523 and gives 22.
    return static_cast<int32_t>(std::trunc(static_cast<double>(value) * 10.0));
}

} // namespace arroplot
