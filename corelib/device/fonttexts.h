#pragma once

#include "varo_core_export.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QStaticText>
#include <QString>
#include <memory>

class QPaintDevice;

namespace varo::gfx {

/*!
 * The widths and laid-out forms of the texts drawn in one font at one device
 * resolution. They are kept for the thread from one surface to the next: a
 * window paints each time on a new surface, a repaint draws mostly the same
 * labels again, and laying a text out is most of what drawing it costs.
 */
class VARO_CORE_EXPORT FontTexts
{
public:
    //! The texts of \a font on \a device, shared by the thread's surfaces that draw in it.
    static std::shared_ptr<FontTexts> of(const QFont &font, const QPaintDevice *device);

    FontTexts(const QFont &font, const QPaintDevice *device);

    const QFontMetrics &metrics() const { return m_metrics; }
    int advance(const QString &text);
    /*!
     * \a text laid out in the font. A handle shared with the cache, so that it
     * stays whole when the cache, which is bounded, lets the text go.
     */
    QStaticText laidOut(const QString &text);

private:
    QFont m_font;
    QFontMetrics m_metrics;
    QHash<QString, int> m_advances;
    QHash<QString, QStaticText> m_layouts;
};

} // namespace varo::gfx
