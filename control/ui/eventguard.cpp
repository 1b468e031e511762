#include "ui/eventguard.h"

#include "base/prompt.h"
#include "base/vberror.h"

#include <QThread>
#include <utility>

namespace varo {

namespace {

//! The event-loop level the innermost guard running on this thread was entered at; -1 while none runs beneath.
thread_local int guardLevel = -1;

int eventLoopLevel()
{
    return QThread::currentThread()->loopLevel();
}

/*!
 * Sets the level of the innermost guard while it lives: that of a guard
 * running, or none. A dialog a guard opens runs an event loop of its own, a
 * level deeper: what is called there (a host's timer, say) has no guard of
 * its own beneath it.
 */
class GuardLevel
{
public:
    explicit GuardLevel(int level) : m_outer(std::exchange(guardLevel, level)) {}
    ~GuardLevel() { guardLevel = m_outer; }
    GuardLevel(const GuardLevel &) = delete;
    GuardLevel &operator=(const GuardLevel &) = delete;

private:
    int m_outer;
};

//! Runs \a step as a guard; false, with the description of what it raised, when it failed.
bool ranThrough(const std::function<void()> &step, QString &description)
{
    const GuardLevel running(eventLoopLevel());
    try {
        step();
        return true;
    } catch (const std::exception &error) {
        description = ErrorDescription(error);
    } catch (...) {
        description = VbError::standardDescription(51);
    }
    return false;
}

} // namespace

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

QString RunCollecting(const std::function<void()> &step)
{
    QString description;
    ranThrough(step, description);
    return description;
}

bool RunGuarded(const std::function<void()> &handler, const std::function<void()> &rest)
{
    QString description;
    if (ranThrough(handler, description))
        return true;
    try {
        if (rest)
            rest();
        Prompt::current().message(description, Prompt::Critical);
    } catch (...) {
        // Nothing may leave an event handler, not even a failing report.
    }
    return false;
}

void RunOutsideGuards(const std::function<void()> &hostCode)
{
    const GuardLevel none(-1);
    hostCode();
}

bool RunMember(const std::function<void()> &member)
{
    if (guardLevel == eventLoopLevel()) {
        member();
        return true;
    }
    return RunGuarded(member);
}

} // namespace varo
