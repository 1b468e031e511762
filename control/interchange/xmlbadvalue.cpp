/*
 * Stops the reading of an XML value by throwing an error that tells the user where the value
 * stands.
 */
#include "interchange/xmlbadvalue.h"

#include "base/vberror.h"

#include <QString>

namespace varo {

void RefuseXmlValue(int64_t line, QStringView element, QStringView value)
{
    constexpr qsizetype shown = 40;
    // 41 characters or more are cut to the first 40 and an ellipsis.
    const QString text = value.size() > shown ? value.left(shown).toString() + QStringLiteral("…") : value.toString();
    const QString where = line > 0 ? QStringLiteral("XML 文档第 %1 行，").arg(line) : QStringLiteral("XML 文档中，");
    throw VbError(VbError::InvalidArgument,
                  where + QStringLiteral("元素 %1 的值“%2”无效，没有读入。").arg(element.toString(), text));
}

} // namespace varo
