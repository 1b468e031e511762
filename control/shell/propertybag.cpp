#include "shell/propertybag.h"

#include <QGuiApplication>
#include <QPalette>

namespace varo {

QVariant PropertyBag::ReadProperty(const QString &key, const QVariant &defaultValue) const
{
    return m_values.value(key, defaultValue);
}

void PropertyBag::WriteProperty(const QString &key, const QVariant &value, const QVariant &defaultValue)
{
    if (value == defaultValue)
        m_values.remove(key);
    else
        m_values.insert(key, value);
}

namespace {

QPalette::ColorRole systemRole(uint32_t index)
{
    // The system colour elements the control's properties store, by their index.
    switch (index) {
    case 1: return QPalette::Dark;          // desktop
    case 2: return QPalette::Highlight;     // active caption
    case 3: return QPalette::Mid;           // inactive caption
    case 5: return QPalette::Base;          // window background
    case 6: return QPalette::Shadow;        // window frame
    case 7: return QPalette::Text;          // menu text
    case 8: return QPalette::WindowText;    // window text
    case 13: return QPalette::Highlight;    // highlight
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;       // button face
    case 16: return QPalette::Mid;          // button shadow
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;        // button highlight
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Window;
    }
}

} // namespace

QColor OleColorToQColor(uint32_t oleColor)
{
    if (oleColor & 0x80000000u)
        return QGuiApplication::palette().color(QPalette::Active, systemRole(oleColor & 0xFFu));
    return QColor(int(oleColor & 0xFFu), int((oleColor >> 8) & 0xFFu), int((oleColor >> 16) & 0xFFu));
}

} // namespace varo
