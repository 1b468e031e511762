/*
 * Each changing member lets QString do the work and then advances one process-wide counter, so a
 * reader that kept an earlier revision() can tell that some list changed.
 */
#include "model/relationtext.h"

#include <atomic>

namespace varo {

namespace {

std::atomic<uint64_t> lastChange {0};

} // namespace

RelationText &RelationText::operator+=(const QString &text)
{
    QString::operator+=(text);
    changed();
    return *this;
}

RelationText &RelationText::operator+=(QChar c)
{
    QString::operator+=(c);
    changed();
    return *this;
}

RelationText &RelationText::prepend(const QString &text)
{
    QString::prepend(text);
    changed();
    return *this;
}

RelationText &RelationText::remove(QChar c, Qt::CaseSensitivity cs)
{
    QString::remove(c, cs);
    changed();
    return *this;
}

void RelationText::clear()
{
    QString::clear();
    changed();
}

void RelationText::swap(QString &other) noexcept
{
    QString::swap(other);
    changed();
}

uint64_t RelationText::revision()
{
    // Relaxed order keeps the number itself whole but orders no other memory: seeing a new
    // revision doesn't make another thread's text visible.
    return lastChange.load(std::memory_order_relaxed);
}

void RelationText::changed() noexcept
{
    lastChange.fetch_add(1, std::memory_order_relaxed);
}

} // namespace varo
