#pragma once

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace varo {

/*!
 * New relations near summaries, for every editor that adds one: a summary's
 * relations bind the works below it and a work's times push the spans of the
 * summaries above it, so a loop may run through them at any depth. The
 * refused rows close such a loop; the accepted ones sit beside one and must
 * still be taken.
 */
struct RelationLoopCase
{
    struct Link
    {
        int32_t from;
        int32_t to;
        QString type; // "FS", "SS", "FF" or "SF"
        float lag;
    };

    const char *name;
    std::vector<std::pair<int32_t, int32_t>> works; // {id, parent id (0: top level)}, in outline order
    std::vector<Link> links;
    Link added;
    bool refused;
    //! The plan document the plan comes from, in the interchange test data; empty when built from the rows.
    const char *document = "";
};

//! The relation list entry for the other work \a id of \a link: the bare id for finish-start without lag.
inline QString relationEntry(int32_t id, const RelationLoopCase::Link &link)
{
    if (link.type == u"FS" && link.lag == 0)
        return QString::number(id);
    return QString::number(id) + link.type + QString::number(link.lag);
}

inline const std::vector<RelationLoopCase> &relationLoopCases()
{
    // S1 1 {C1 2}, A 3, S2 4 {C2 5}; S1 → A → C2.
    const std::vector<std::pair<int32_t, int32_t>> twoSummaries {{1, 0}, {2, 1}, {3, 0}, {4, 0}, {5, 4}};
    const std::vector<RelationLoopCase::Link> throughA {{1, 3, u"FS"_qs, 0}, {3, 5, u"FS"_qs, 0}};
    static const std::vector<RelationLoopCase> cases {
        {"S2 before C1: S1's span, A, C2 inside S2", twoSummaries, throughA, {4, 2, u"FS"_qs, 0}, true, "loop2.xml"},
        // S1 1 {T1 2 {C1 3}}, A 4, S2 5 {T2 6 {C2 7}}; S1 → A → C2.
        {"two levels of summaries on both sides",
         {{1, 0}, {2, 1}, {3, 2}, {4, 0}, {5, 0}, {6, 5}, {7, 6}},
         {{1, 4, u"FS"_qs, 0}, {4, 7, u"FS"_qs, 0}},
         {5, 3, u"SS"_qs, 2},
         true},
        // G 1 {P 2 {C 3}}, X 4, Y 5; G → X → Y.
        {"through the relation of a summary's summary",
         {{1, 0}, {2, 1}, {3, 2}, {4, 0}, {5, 0}},
         {{1, 4, u"FS"_qs, 0}, {4, 5, u"SS"_qs, 1}},
         {5, 3, u"FF"_qs, -1},
         true},
        // P 1 {C 2}, X 3, Y 4; C → X → Y.
        {"into a summary whose sub-work leads on and back",
         {{1, 0}, {2, 1}, {3, 0}, {4, 0}},
         {{2, 3, u"FS"_qs, 0}, {3, 4, u"FF"_qs, 0}},
         {4, 1, u"SF"_qs, 1.5f},
         true},
        // S1 1 {C1 2}, S2 3 {C2 4}, S3 5 {C3 6}; S1 → S2 → S3.
        {"along a chain of summaries",
         {{1, 0}, {2, 1}, {3, 0}, {4, 3}, {5, 0}, {6, 5}},
         {{1, 3, u"FS"_qs, 0}, {3, 5, u"SS"_qs, 0}},
         {6, 2, u"FS"_qs, 2},
         true},
        {"a sub-work before a sub-work of the later summary", twoSummaries, throughA, {2, 5, u"FS"_qs, 0}, false},
        {"a summary before the later summary", twoSummaries, throughA, {1, 4, u"SS"_qs, 1}, false},
        // P 1 {C1 2, C2 3}, X 4; C1 → X.
        {"between two sub-works of one summary through a work outside",
         {{1, 0}, {2, 1}, {3, 1}, {4, 0}},
         {{2, 4, u"FS"_qs, 0}},
         {4, 3, u"FS"_qs, 0},
         false},
    };
    return cases;
}

} // namespace varo
