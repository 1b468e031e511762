#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace arroplot {

/*!
 * Answers, for the finish-to-start relations of one merge group, whether
 * drawing the two ends a and b of a relation as one node would imply a
 * dependency the relations do not have: it does unless every event that
 * enters a or b (S) has a relation to every event that a or b leaves to (T),
 * both taken without a and b themselves.
 *
 * Checking S x T pair by pair costs the product of their sizes for every
 * relation, which is cubic in a large complete group. Events with the same
 * successors answer alike, so the events are put in classes by their
 * successor lists; each event keeps the classes of its predecessors, and a
 * class is checked against T once per relation. Whether one class's
 * successors hold another's is worked out once per pair of classes, as the
 * few (at most two) successors it lacks; a and b may be among those.
 */
class MergeSafety
{
public:
    //! The group's distinct (from, to) event pairs with from != to, sorted; events below \a eventCount.
    void assign(const std::vector<std::pair<int32_t, int32_t>> &pairs, std::size_t eventCount);
    bool mergeIsSafe(int32_t a, int32_t b);

private:
    //! A class among an event's predecessors: how many of them it holds and the first two.
    struct SourceClass
    {
        int32_t outClass;
        int32_t count;
        std::array<int32_t, 2> members;
    };
    //! Successors of one class that another's lack: up to two, or -1 as the count for more.
    struct Missing
    {
        int32_t count;
        std::array<int32_t, 2> events;
    };

    void clear();
    int32_t localOf(int32_t event);
    void classify();
    void listSourceClasses();
    bool covers(int32_t sourceClass, int32_t local, int32_t a, int32_t b);
    const Missing &missing(int32_t fromClass, int32_t inClass);

    //! Local number of each event of the group, -1 for others.
    std::vector<int32_t> m_local;
    std::vector<int32_t> m_events;
    //! Successors (events, ascending) and predecessors (local numbers) of each local event.
    std::vector<std::size_t> m_outBegin;
    std::vector<int32_t> m_out;
    std::vector<std::size_t> m_inBegin;
    std::vector<int32_t> m_in;
    //! The class of each local event's successor list, and one event of each class.
    std::vector<int32_t> m_outClass;
    std::vector<int32_t> m_classMember;
    std::vector<std::size_t> m_sourceBegin;
    std::vector<SourceClass> m_sources;
    std::unordered_map<uint64_t, Missing> m_missing;
};

} // namespace arroplot
