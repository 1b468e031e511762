#include "ui/eventguard.h"

#include "base/prompt.h"
#include "base/vberror.h"

namespace varo {

QString ErrorDescription(const std::exception &error)
{
    if (const auto *numbered = dynamic_cast<const VbError *>(&error)) {
        // A bare "溢出" tells nothing: an error without a message of its own is told with its number.
        if (numbered->description() == VbError::standardDescription(numbered->number()))
            return QStringLiteral("运行时错误 %1：%2").arg(numbered->number()).arg(numbered->description());
        return numbered->description();
    }
    return QString::fromLocal8Bit(error.what());
}

bool RunGuarded(const std::function<void()> &handler, const std::function<void()> &rest)
{
    QString description;
    try {
        handler();
        return true;
    } catch (const std::exception &error) {
        description = ErrorDescription(error);
    } catch (...) {
        description = VbError::standardDescription(51);
    }
    try {
        if (rest)
            rest();
        Prompt::current().message(description, Prompt::Critical);
    } catch (...) {
        // Nothing may leave an event handler, not even a failing report.
    }
    return false;
}

} // namespace varo
