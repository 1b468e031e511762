/*
 * Shows a VbError by its own description and a standard exception by its what() text, which is
 * decoded from the local 8-bit encoding.
 */
#include "eventedge.h"

#include "base/prompt.h"
#include "base/vberror.h"

#include <QString>
#include <exception>

namespace varo::dialogs {

void atEventEdge(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const VbError &e) {
        Prompt::current().message(e.description(), Prompt::Critical);
    } catch (const std::exception &e) {
        Prompt::current().message(QString::fromLocal8Bit(e.what()), Prompt::Critical);
    }
}

} // namespace varo::dialogs
