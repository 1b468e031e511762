#include "device/fonttexts.h"

#include <QCoreApplication>
#include <QPaintDevice>
#include <QThread>
#include <unordered_map>

namespace varo::gfx {

namespace {

// Bounds the texts kept per font; a chart has far fewer distinct labels.
constexpr qsizetype CachedTexts = 4096;
// Bounds the fonts kept: a drawing switches between a few, its sizes shrinking to fit included.
constexpr size_t CachedFonts = 16;

QString keyOf(const QFont &font, const QPaintDevice *device)
{
    const QString resolution =
        device ? QString::number(device->logicalDpiX()) + u'x' + QString::number(device->logicalDpiY()) : QString();
    return font.key() + u'@' + resolution;
}

// Fonts and laid-out texts belong to the thread that made them.
using Kept = std::unordered_map<QString, std::shared_ptr<FontTexts>>;

Kept &kept()
{
    thread_local Kept fonts;
    return fonts;
}

thread_local bool forgetRegistered = false;

// The application's fonts go with it: what the main thread keeps is let go first.
void forgetFonts()
{
    kept().clear();
    forgetRegistered = false;
}

void forgetWithTheApplication()
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (forgetRegistered || !app || app->thread() != QThread::currentThread())
        return;
    qAddPostRoutine(forgetFonts);
    forgetRegistered = true;
}

} // namespace

std::shared_ptr<FontTexts> FontTexts::of(const QFont &font, const QPaintDevice *device)
{
    forgetWithTheApplication();
    Kept &fonts = kept();
    const QString key = keyOf(font, device);
    if (const auto it = fonts.find(key); it != fonts.end())
        return it->second;
    if (fonts.size() >= CachedFonts)
        fonts.clear();
    return fonts.emplace(key, std::make_shared<FontTexts>(font, device)).first->second;
}

FontTexts::FontTexts(const QFont &font, const QPaintDevice *device)
    : m_font(font), m_metrics(font, device)
{
}

int FontTexts::advance(const QString &text)
{
    if (const auto it = m_advances.constFind(text); it != m_advances.cend())
        return *it;
    if (m_advances.size() >= CachedTexts)
        m_advances.clear();
    return *m_advances.insert(text, m_metrics.horizontalAdvance(text));
}

QStaticText FontTexts::laidOut(const QString &text)
{
    if (const auto it = m_layouts.constFind(text); it != m_layouts.cend())
        return *it;
    if (m_layouts.size() >= CachedTexts)
        m_layouts.clear();
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    laid.prepare(QTransform(), m_font);
    return *m_layouts.insert(text, laid);
}

} // namespace varo::gfx
