/*
 * Keeps texts by box pointer and compares them exactly; a box never remembered counts as edited.
 */
#include "pagesetup/loadedtexts.h"

#include <QLineEdit>

namespace varo {

void LoadedTexts::remember(const QLineEdit *box)
{
    m_texts.insert(box, box->text());
}

bool LoadedTexts::edited(const QLineEdit *box) const
{
    const auto found = m_texts.constFind(box);
    return found == m_texts.constEnd() || *found != box->text();
}

} // namespace varo
