#pragma once

#include "varo_core_export.h"

#include <QString>
#include <cstdint>

namespace varo {

/*!
 * Ten common drawing parameters kept in the section "DrawParameter" of an INI
 * file, for hosts. The class gives them no unit; it stores what it is given.
 *
 * A parameter set to 0, to a negative value or (the real ones) to a value that
 * is not a number is stored as 1. A new object reads 0 for every parameter.
 */
class VARO_CORE_EXPORT DrawParameter
{
public:
    //! The INI file SaveValue writes and GetValue read.
    QString MstrFileName;

    /*!
     * Writes the ten parameters into the file named by MstrFileName: the
     * integer ones as whole numbers, the real ones as the shortest decimal
     * text that reads back to the same value. A missing file is not created.
     * False when the file is missing or a key could not be written.
     */
    bool SaveValue() const;
    /*!
     * Remembers \a strFilePath in MstrFileName and, when the file exists,
     * sets each parameter from the number at the start of its key's text
     * (integers rounded half to even), through the setting rule, so a
     * missing key sets 1. A number too large for its parameter raises
     * overflow (6), the parameters read before it staying set.
     */
    void GetValue(const QString &strFilePath);

    void setxScale(float value) { m_xScale = realRule(value); }
    float xScale() const { return m_xScale; }
    void setTriangleHeight(int32_t value) { m_triangleHeight = wholeRule(value); }
    int32_t TriangleHeight() const { return m_triangleHeight; }
    void setTriAngeWidth(int32_t value) { m_triAngeWidth = wholeRule(value); }
    int32_t TriAngeWidth() const { return m_triAngeWidth; }
    void setTimeRulerHeight(int32_t value) { m_timeRulerHeight = wholeRule(value); }
    int32_t TimeRulerHeight() const { return m_timeRulerHeight; }
    void setMaxUnitx(float value) { m_maxUnitx = realRule(value); }
    float MaxUnitx() const { return m_maxUnitx; }
    void setMinUnitx(float value) { m_minUnitx = realRule(value); }
    float MinUnitx() const { return m_minUnitx; }
    void setRowHeight(int32_t value) { m_rowHeight = wholeRule(value); }
    int32_t RowHeight() const { return m_rowHeight; }
    void setCircleRadius(int32_t value) { m_circleRadius = wholeRule(value); }
    int32_t CircleRadius() const { return m_circleRadius; }
    void setSwltHeight(int32_t value) { m_swltHeight = wholeRule(value); }
    int32_t SwltHeight() const { return m_swltHeight; }
    void setSwltWidth(int32_t value) { m_swltWidth = wholeRule(value); }
    int32_t SwltWidth() const { return m_swltWidth; }

private:
    static int32_t wholeRule(int32_t value) { return value > 0 ? value : 1; }
    // NaN fails the comparison and takes the 1 as well.
    static float realRule(float value) { return value > 0 ? value : 1.0f; }

    int32_t m_rowHeight = 0;
    int32_t m_circleRadius = 0;
    float m_maxUnitx = 0;
    float m_minUnitx = 0;
    int32_t m_swltHeight = 0;
    int32_t m_swltWidth = 0;
    int32_t m_timeRulerHeight = 0;
    int32_t m_triAngeWidth = 0;
    int32_t m_triangleHeight = 0;
    float m_xScale = 0;
};

} // namespace varo
