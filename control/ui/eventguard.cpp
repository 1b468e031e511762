#include "ui/eventguard.h"

#include "base/prompt.h"
#include "base/vberror.h"

namespace varo {

QString ErrorDescription(const std::exception &error)
{
    if (const auto *numbered = dynamic_cast<const VbError *>(&error))
        return numbered->description();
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
        Prompt::current().message(description, Prompt::NoIcon);
    } catch (...) {
        // Nothing may leave an event handler, not even a failing report.
    }
    return false;
}

} // namespace varo
