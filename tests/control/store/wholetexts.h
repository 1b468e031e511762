#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace varo {

/*!
 * Texts that come back as written only where they are bound and read as
 * UTF-8: a leading U+FFFE or U+FEFF, which SQLite takes for a byte-order
 * mark in UTF-16 and drops, noncharacters, which its UTF-16 turns into
 * U+FFFD, and characters beyond the first plane.
 */
inline constexpr const char16_t *wholeTexts[] = {u"\uFFFE", u"\uFFFE甲", u"甲\uFFFF乙\uFFFE", u"\uFEFF\uFDD0\uFDEF丙",
                                                 u"\U0001F600\U0010FFFF"};

inline QString textOf(const char16_t *characters)
{
    return QStringView(characters).toString();
}

//! The UTF-8 of \a text in upper-case hex, as SQLite's hex() gives a stored text.
inline QByteArray utf8Hex(const QString &text)
{
    return text.toUtf8().toHex().toUpper();
}

} // namespace varo
