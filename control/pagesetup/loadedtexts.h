#pragma once

#include <QHash>
#include <QString>

class QLineEdit;

namespace varo {

/*!
 * The texts a tab's boxes showed when it was filled, so that its OK writes
 * back only what the user changed: a value shown rounded is not rounded in
 * the page model by an untouched OK.
 */
class LoadedTexts
{
public:
    //! Takes the box's text as the one it was filled with.
    void remember(const QLineEdit *box);
    //! True when the box's text differs from the one it was filled with.
    bool edited(const QLineEdit *box) const;

private:
    QHash<const QLineEdit *, QString> m_texts;
};

} // namespace varo
