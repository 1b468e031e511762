#include "interchange/xmlfieldtext.h"

#include "base/vbnumbers.h"

#include <algorithm>
#include <charconv>

namespace varo {

std::string_view XmlFieldText::integer(int64_t value)
{
    const auto end = std::to_chars(m_buffer.data(), m_buffer.data() + m_buffer.size(), value).ptr;
    return {m_buffer.data(), size_t(end - m_buffer.data())};
}

namespace {

/*!
 * True when \a value lies exactly halfway between two texts of seven
 * significant digits: its shortest text has eight, the last a 5, and it is
 * the value itself. Such a value is rounded away from zero, not to even.
 */
bool isTieAtSevenDigits(float value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    const char *const exponent = std::find(text, end, 'e');
    const char *const start = text;
    const auto digits = std::count_if(start, exponent, [](char c) { return c >= '0' && c <= '9'; });
    if (digits != 8 || exponent[-1] != '5')
        return false;
    double parsed = 0;
    std::from_chars(text, end, parsed);
    return parsed == double(value);
}

} // namespace

std::string_view XmlFieldText::single(float value)
{
    if (value == 0.0f)
        return "0";
    if (isTieAtSevenDigits(value)) {
        const QByteArray text = vb::singleText(value).toLatin1();
        return {m_buffer.data(), size_t(std::copy(text.begin(), text.end(), m_buffer.begin()) - m_buffer.begin())};
    }
    char *const begin = m_buffer.data();
    char *const end =
        std::to_chars(begin, begin + m_buffer.size(), double(value), std::chars_format::general, 7).ptr;
    for (char *at = begin; at < end; ++at)
        if (*at == 'e')
            *at = 'E';
    return {begin, size_t(end - begin)};
}

std::string_view XmlFieldText::hundredths(float value)
{
    return single(float(vb::Round(double(value) * 100) / 100));
}

std::string_view XmlFieldText::date(double serial)
{
    return xmlDateText(serial, m_buffer);
}

} // namespace varo
