#pragma once

#include <functional>

namespace varo::dialogs {

//! Runs an event handler, showing an error it raises as a message: no exception may reach Qt's event loop.
void atEventEdge(const std::function<void()> &handler);

} // namespace varo::dialogs
