#pragma once

#include "varo_chart_export.h"

#include "xml/xmldatetext.h"

#include <cstdint>
#include <string_view>

namespace varo {

/*!
 * The texts of the plan document's values, written as ASCII into a buffer
 * of its own, whatever the locale: each text stays valid until the next
 * call. Numbers use "." and dates ISO 8601 (xmlDateText), so a reader of
 * any locale takes them back.
 */
class VARO_CHART_EXPORT XmlFieldText
{
public:
    //! A whole number, "-" before negatives.
    std::string_view integer(int64_t value);
    //! A single in its short text (at most seven significant digits, "1E+07" beyond), as vb::singleText writes it.
    std::string_view single(float value);
    //! A single rounded to two decimals (a half to the even digit), then in its short text.
    std::string_view hundredths(float value);
    //! The text of a day serial; raises overflow (6) outside the date range.
    std::string_view date(double serial);
    static std::string_view boolean(bool value) { return value ? "True" : "False"; }

private:
    XmlDateBuffer m_buffer;
};

} // namespace varo
