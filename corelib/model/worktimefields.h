#pragma once

#include "model/ctask.h"
#include "model/drawingtimes.h"

#include <tuple>
#include <type_traits>
#include <utility>

namespace varo::worktimefields {

/*!
 * The one list of the members of a work that the schedule calculation
 * writes: its network times with its kind, and its drawing times. The
 * calculation's exchange of the drawing times, the drawing times of
 * CProject::CalDrwTime and an operation's rollback walk these lists, so a
 * member added here is kept with the others.
 */
inline constexpr auto network = std::tuple {&CTask::PlanTime, &CTask::TES, &CTask::TEF, &CTask::TLS,
                                            &CTask::TLF,      &CTask::FF,  &CTask::FT,  &CTask::kind};
inline constexpr auto drawing = std::tuple {&CTask::drwES, &CTask::drwEF, &CTask::drwLS,     &CTask::drwLF, &CTask::drwFF,
                                            &CTask::drwPS, &CTask::drwPF, &CTask::waitTime1, &CTask::drwCF};

//! The values of the members \a fields of \a work, in the list's order.
template<class Fields>
auto valuesOf(const CTask &work, const Fields &fields)
{
    return std::apply([&work](auto... member) { return std::tuple {work.*member...}; }, fields);
}

//! Gives the members \a fields of \a work the \a values valuesOf() took.
template<class Fields, class Values>
void assign(CTask &work, const Fields &fields, const Values &values)
{
    [&]<size_t... I>(std::index_sequence<I...>) {
        ((work.*std::get<I>(fields) = std::get<I>(values)), ...);
    }(std::make_index_sequence<std::tuple_size_v<Fields>>());
}

//! Swaps the members \a fields of \a work with \a values.
template<class Fields, class Values>
void exchange(CTask &work, const Fields &fields, Values &values)
{
    [&]<size_t... I>(std::index_sequence<I...>) {
        (std::swap(work.*std::get<I>(fields), std::get<I>(values)), ...);
    }(std::make_index_sequence<std::tuple_size_v<Fields>>());
}

//! Whether the field at \a I of \a fields is \a member.
template<size_t I, class Fields, class Member>
constexpr bool isField(const Fields &fields, Member member)
{
    if constexpr (std::is_same_v<std::tuple_element_t<I, Fields>, Member>)
        return std::get<I>(fields) == member;
    else
        return false;
}

//! The place of \a member in \a fields.
template<class Fields, class Member>
constexpr size_t indexOf(const Fields &fields, Member member)
{
    return [&]<size_t... I>(std::index_sequence<I...>) {
        size_t index = 0;
        (void)((isField<I>(fields, member) ? (index = I, true) : false) || ...);
        return index;
    }(std::make_index_sequence<std::tuple_size_v<Fields>>());
}

template<class Fields>
using Values = decltype(valuesOf(std::declval<const CTask &>(), std::declval<const Fields &>()));

//! The drawing members of a work from its drawing times: the drawn start and finish (drwPS, drwPF) begin as the early ones.
inline Values<decltype(drawing)> drawingValues(const DrawingTimes &d)
{
    return {d.drwES, d.drwEF, d.drwLS, d.drwLF, d.drwFF, d.drwES, d.drwEF, d.waitTime1, d.drwCF};
}

} // namespace varo::worktimefields
