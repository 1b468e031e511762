/*
 * Writes plan values as text into one buffer shared by the methods and returns views of it, so a
 * caller must use or copy one text before asking for the next.
 */
#include "interchange/xmlfieldtext.h"

#include "base/vbnumbers.h"

#include <algorithm>
#include <charconv>

namespace varo {

std::string_view XmlFieldText::integer(int64_t value)
{
    // to_chars writes no terminating zero, so the length comes from the end pointer it returns.
    const auto end = std::to_chars(m_buffer.data(), m_buffer.data() + m_buffer.size(), value).ptr;
    return {m_buffer.data(), size_t(end - m_buffer.data())};
}

std::string_view XmlFieldText::single(float value)
{
    const QString text = vb::singleText(value);
    char *const begin = m_buffer.data();
    char *const end = std::transform(text.begin(), text.end(), begin, [](QChar c) { return c.toLatin1(); });
    return {begin, size_t(end - begin)};
}

std::string_view XmlFieldText::hundredths(float value)
{
    // 0.125 becomes 12.5, rounds to 12 and is written as 0.12.
    return single(float(vb::Round(double(value) * 100) / 100));
}

std::string_view XmlFieldText::date(double serial)
{
    return xmlDateText(serial, m_buffer);
}

} // namespace varo
