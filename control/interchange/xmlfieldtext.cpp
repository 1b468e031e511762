#include "interchange/xmlfieldtext.h"

#include "base/vbnumbers.h"

#include <charconv>

namespace varo {

std::string_view XmlFieldText::integer(int64_t value)
{
    const auto end = std::to_chars(m_buffer.data(), m_buffer.data() + m_buffer.size(), value).ptr;
    return {m_buffer.data(), size_t(end - m_buffer.data())};
}

std::string_view XmlFieldText::single(float value)
{
    if (value == 0.0f)
        return "0";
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
