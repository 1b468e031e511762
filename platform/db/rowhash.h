#pragma once

#include "platform/db/sqlvalue.h"

#include <QStringView>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace varo {

/*!
 * A 64-bit hash of a row's stored values: the sum of one term per column,
 * each mixing the column's position with its value and storage class, so
 * 1, 1.0, "1" and Null all differ, as they do in the table. Being a sum, the
 * hash of a row with some columns changed follows from the terms of those
 * columns alone.
 */
class RowHash
{
public:
    //! The next value added is the column at \a position (from 0); each add moves on by one.
    void setColumn(int position) { m_column = position; }

    void addNull() { addTerm(0x6e756c6cULL); }
    // The term mixes its input whole, so a number needs no mixing of its own;
    // the kind's mark keeps 1 and 1.0 apart.
    void addInteger(int64_t value) { addTerm(uint64_t(value) * 3 + 0x696e74ULL); }
    void addReal(double value) { addTerm(std::bit_cast<uint64_t>(value) ^ 0x7265616c00000000ULL); }
    void addText(QStringView text)
    {
        uint64_t state = 0x74657874ULL ^ mixed(uint64_t(text.size()));
        // Four characters a step: most texts of a row are short or empty.
        const char16_t *characters = text.utf16();
        const qsizetype size = text.size();
        qsizetype i = 0;
        for (; i + 4 <= size; i += 4) {
            uint64_t chunk;
            std::memcpy(&chunk, characters + i, sizeof chunk);
            state = mixed(state + 0x9e3779b97f4a7c15ULL) ^ mixed(chunk);
        }
        uint64_t rest = 0;
        for (; i < size; ++i)
            rest = rest << 16 | characters[i];
        addTerm(mixed(state + 0x9e3779b97f4a7c15ULL) ^ mixed(rest));
    }

    //! Adds a value as it is stored.
    void add(const SqlValue &stored)
    {
        switch (stored.kind()) {
        case SqlValue::Kind::Null:
            return addNull();
        case SqlValue::Kind::Integer:
            return addInteger(stored.integer());
        case SqlValue::Kind::Real:
            return addReal(stored.real());
        case SqlValue::Kind::Text:
            return addText(stored.text());
        }
    }

    uint64_t value() const { return m_sum; }
    //! Adds the terms of \a other, a hash of other columns of the row.
    RowHash &operator+=(const RowHash &other)
    {
        m_sum += other.m_sum;
        return *this;
    }

private:
    // The finaliser of MurmurHash3: every input bit reaches every output bit.
    static uint64_t mixed(uint64_t x)
    {
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        x *= 0xc4ceb93fe53b1a85ULL;
        x ^= x >> 33;
        return x;
    }
    void addTerm(uint64_t value)
    {
        m_sum += mixed(value ^ columnMark(m_column));
        ++m_column;
    }
    //! Sets each column's terms apart; the marks of a row's usual columns are made once.
    static uint64_t columnMark(int column)
    {
        static const auto marks = [] {
            std::array<uint64_t, 128> result {};
            for (size_t i = 0; i < result.size(); ++i)
                result[i] = mixed(uint64_t(i) * 0x9e3779b97f4a7c15ULL + 1);
            return result;
        }();
        return size_t(column) < marks.size() ? marks[size_t(column)] : mixed(uint64_t(column) * 0x9e3779b97f4a7c15ULL + 1);
    }

    uint64_t m_sum = 0;
    int m_column = 0;
};

} // namespace varo
