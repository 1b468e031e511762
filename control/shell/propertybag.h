#pragma once

#include "varo_chart_export.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <QVariant>

namespace varo {

/*!
 * The host's store of a control's design-time properties: texts, numbers
 * and Booleans under keys. A value equal to its key's default is not
 * stored, and a missing key reads as its default, so a bag only holds what
 * differs. The host keeps the bag between runs (values()).
 */
class VARO_CHART_EXPORT PropertyBag
{
public:
    PropertyBag() = default;
    explicit PropertyBag(QVariantMap values) : m_values(std::move(values)) {}

    QVariant ReadProperty(const QString &key, const QVariant &defaultValue) const;
    void WriteProperty(const QString &key, const QVariant &value, const QVariant &defaultValue);

    const QVariantMap &values() const { return m_values; }

private:
    QVariantMap m_values;
};

/*!
 * The colour an OLE colour stands for: 0x00BBGGRR as it is, a system colour
 * (0x800000nn) as the application's palette gives that element.
 */
VARO_CHART_EXPORT QColor OleColorToQColor(uint32_t oleColor);

} // namespace varo
