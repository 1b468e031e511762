#pragma once

namespace varo {

//! One visitor from several callables, for std::visit.
template<class... Ts>
struct Overloaded : Ts...
{
    using Ts::operator()...;
};
// Clang before 17 deduces no aggregate's template arguments by itself.
template<class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace varo
