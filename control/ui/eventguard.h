#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <exception>
#include <functional>

namespace varo {

//! The description a user is shown for \a error: its message, or for a
//! numbered error without one, the number with the standard description.
VARO_CHART_EXPORT QString ErrorDescription(const std::exception &error);

/*!
 * Runs \a handler at the edge of Qt's event loop: an exception it raises
 * goes no further. \a rest puts the window back into its resting state,
 * then the error's description is shown as an error with an OK button. False when the
 * handler failed.
 */
VARO_CHART_EXPORT bool RunGuarded(const std::function<void()> &handler, const std::function<void()> &rest = {});

/*!
 * Runs \a member, a public member of the control, at the host's edge: called
 * by the host, it is guarded as RunGuarded guards a handler, and false when
 * it failed. Called while a guard runs in the same event loop (a handler,
 * another member, a step of the start-up), it raises to that guard as any
 * routine does, so that a routine calling members fails whole and is told
 * once; in the event loop of a dialog such a guard opened it guards itself.
 */
VARO_CHART_EXPORT bool RunMember(const std::function<void()> &member);

//! RunMember for a member with a result: \a failed when it raised.
template <typename Result, typename Member>
Result RunMember(Member &&member, Result failed)
{
    RunMember([&] { failed = member(); });
    return failed;
}

/*!
 * Runs \a hostCode, which hands control to the host in the midst of a
 * guarded routine (events let through with processEvents, a signal the
 * host's slots take): what it calls runs outside every guard, so that a
 * member the host calls there guards itself instead of raising into the
 * host's code.
 */
VARO_CHART_EXPORT void RunOutsideGuards(const std::function<void()> &hostCode);

/*!
 * Runs \a step of a routine that goes on past failures (a start-up, a
 * teardown): the description of what it raised, empty when it ran through.
 * Members it calls raise to it, as to a guard.
 */
VARO_CHART_EXPORT QString RunCollecting(const std::function<void()> &step);

} // namespace varo
