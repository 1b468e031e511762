#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace layouttest {

struct GeneratedRelation
{
    int type = 1; // 1 FS, 2 SS, 3 FF, 4 SF
    int succId = 0;
    std::string lag;
};

struct GeneratedWork
{
    int id = 0;
    std::string start; // as written, days with one decimal
    std::string duration;
    std::vector<GeneratedRelation> relations;
    int tradeKey = 0;
    int tradeSubIndex = 1;
    int floorIndex = 1;
    int floorSubIndex = 1;
};

struct GeneratedBlock
{
    int id = 0; // 0 the main network, else the summary work's id
    int mode = 0; // 1 flow block
    int keep = 0;
    int arrangement = 0; // flow: 0 by trade, 1 by floor
    std::vector<std::pair<int, int>> trades; // (key, row count)
    std::vector<GeneratedWork> works;
};

//! A plan as the control would hand it over; blocks in input order.
struct GeneratedPlan
{
    std::vector<GeneratedBlock> blocks;

    std::string inputText() const;
};

/*!
 * Random plans shaped like real ones: works mostly following their
 * predecessors (many without a gap), all relation types with lags, zero
 * durations, relations into other blocks, nested summaries whose
 * sub-networks are plain or flow blocks (by trade and by floor), keep
 * flags 0, 1 and 2. Every work of a flow block lies in a lane of its trade.
 */
class PlanGenerator
{
public:
    explicit PlanGenerator(uint32_t seed) : m_random(seed) {}

    //! A plan of about \a workCount works in all (at least 3).
    GeneratedPlan generate(int workCount);

private:
    int pick(int low, int high);
    bool chance(int percent);
    std::string days(int tenths) const;
    GeneratedBlock makeBlock(int id, int count, int origin, int span);
    void timeWorks(GeneratedBlock &block, int origin, int span, std::vector<int> &starts, std::vector<int> &finishes);
    void relateWorks(GeneratedBlock &block, const std::vector<int> &starts, const std::vector<int> &finishes);
    void makeFlow(GeneratedBlock &block);
    void relateAcrossBlocks(GeneratedPlan &plan);

    std::mt19937 m_random;
    int m_nextId = 1;
    //! Start and finish of every work made, tenths of a day.
    std::map<int, std::pair<int, int>> m_times;
    //! For each work of the block being made, the earlier work it follows (-1 none).
    std::vector<int> m_after;
};

} // namespace layouttest
