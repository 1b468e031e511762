#include "hdtedit/enterednumber.h"

#include "base/prompt.h"
#include "base/vbnumbers.h"

#include <QRegularExpression>
#include <cmath>

namespace varo {

std::optional<double> EnteredNumber(const QString &text, const QString &what, double low, double high)
{
    // Val also reads "&H10" as a number; a field's text starts with a decimal one.
    static const QRegularExpression startsWithNumber(QStringLiteral("^\\s*[-+]?(\\d|\\.\\d)"));
    const double value = startsWithNumber.match(text).hasMatch() ? vb::Val(text) : NAN;
    if (value >= low && value <= high)
        return value;
    Prompt::current().message(QStringLiteral("%1必须是%2到%3之间的数字！").arg(what).arg(low).arg(high),
                              Prompt::Critical, QStringLiteral("错误"));
    return std::nullopt;
}

std::optional<double> EnteredDuration(const QString &text)
{
    return EnteredNumber(text, QStringLiteral("持续时间"), 0, 3650);
}

} // namespace varo
