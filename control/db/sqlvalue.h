#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <cstdint>
#include <variant>

namespace varo {

/*!
 * One value as SQLite holds or binds it: Null, a whole number, a real or a
 * text. Rows that are written or read many at a time go through these
 * rather than QVariant, whose conversions cost more than the values.
 */
class VARO_CHART_EXPORT SqlValue
{
public:
    enum class Kind { Null, Integer, Real, Text };

    SqlValue() = default;
    SqlValue(int64_t value) : m_value(value) {}
    SqlValue(int32_t value) : m_value(int64_t(value)) {}
    SqlValue(double value) : m_value(value) {}
    SqlValue(QString value) : m_value(std::move(value)) {}

    Kind kind() const { return Kind(m_value.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    int64_t integer() const { return std::get<int64_t>(m_value); }
    double real() const { return std::get<double>(m_value); }
    const QString &text() const { return std::get<QString>(m_value); }

    /*!
     * The value as QVariant converts what Qt's SQLite driver reads (a
     * qlonglong, a double or a text), so rows read natively give what rows
     * read through Qt gave. Null gives 0 or the null text.
     */
    double toDouble() const;
    //! A whole number goes to float directly: through double it would round twice.
    float toFloat() const;
    /*!
     * Whole numbers and texts keep the low 32 bits of their 64; reals round
     * half away from zero first. A real beyond 64 bits gives 0, as the x86
     * conversion Qt relies on leaves no low bits.
     */
    int32_t toInt() const;
    QString toString() const;

    //! Equal kinds and values; reals compare bit for bit, so 0 and -0 differ as stored values may.
    bool operator==(const SqlValue &other) const;

private:
    std::variant<std::monostate, int64_t, double, QString> m_value;
};

} // namespace varo
