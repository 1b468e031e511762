#pragma once

#include "varo_core_export.h"

#include <QString>
#include <QStringBuilder>
#include <cstdint>
#include <utility>

namespace varo {

/*!
 * A work's relation list (`join`, `join1`: "12;15SS2;"), read as the QString
 * it is. Every change made through its members, by the control or by a host
 * that edits the works it reaches, moves one revision shared by all lists of
 * the process, so that what is built over the works' relations (the bar
 * chart's index of line rows) knows by one number whether it still holds.
 * QString's other changing members are hidden; writing through a QString
 * reference or into the characters is not seen.
 */
class VARO_CORE_EXPORT RelationText : public QString
{
public:
    RelationText() = default;
    RelationText(const QString &text) : QString(text) {}
    RelationText(QString &&text) noexcept : QString(std::move(text)) {}
    RelationText(const RelationText &) = default;
    RelationText(RelationText &&) noexcept = default;
    ~RelationText() = default;

    RelationText &operator=(const RelationText &text) { return assign(text); }
    RelationText &operator=(RelationText &&text) noexcept { return assign(std::move(text)); }
    RelationText &operator=(const QString &text) { return assign(text); }
    RelationText &operator=(QString &&text) noexcept { return assign(std::move(text)); }
    RelationText &operator+=(const QString &text);
    RelationText &operator+=(QChar c);
    template<typename A, typename B>
    RelationText &operator+=(const QStringBuilder<A, B> &text)
    {
        return *this += QString(text);
    }
    RelationText &prepend(const QString &text);
    RelationText &remove(QChar c, Qt::CaseSensitivity cs = Qt::CaseSensitive);
    void clear();
    void swap(QString &other) noexcept;
    QChar operator[](qsizetype i) const { return at(i); }

    //! Moves on with every change of any relation list.
    static uint64_t revision();

private:
    template<typename Text>
    RelationText &assign(Text &&text)
    {
        QString::operator=(std::forward<Text>(text));
        changed();
        return *this;
    }
    static void changed() noexcept;

    using QString::append;
    using QString::chop;
    using QString::fill;
    using QString::insert;
    using QString::replace;
    using QString::resize;
    using QString::setNum;
    using QString::setRawData;
    using QString::setUnicode;
    using QString::setUtf16;
    using QString::squeeze;
    using QString::truncate;
};

} // namespace varo

//! A relation list joins string concatenations as the QString it is.
template<>
struct QConcatenable<varo::RelationText> : QConcatenable<QString>
{
};
