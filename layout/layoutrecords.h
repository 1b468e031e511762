#pragma once

#include <cstddef>
#include <cstdint>

/*!
 * The records of the layout engine's working tables. Times are tenths of a
 * day, rows are engine rows (0 is the main chain's row, larger is higher up).
 * Index fields refer to positions in the table named; -1 means none.
 */
namespace arroplot {

//! One work of the current block; ids -1 and -2 are the virtual start and finish works.
struct LayoutWork
{
    int32_t id = 0;
    int32_t start = 0;
    int32_t duration = 0;
    int32_t mark = 0;
    int32_t firstRelation = -1;
    int32_t endRelation = -1;
    int32_t tradeKey = 0;
    int32_t floorIndex = 0;
    int32_t floorSubIndex = 0;
    int32_t tradeSubIndex = 0;
    //! 1 no predecessor in the block, 2 no successor, 3 neither; 0 otherwise.
    int32_t endTies = 0;
};

//! One successor relation of the current block.
struct LayoutRelation
{
    int32_t predId = 0;
    int32_t predIndex = 0;
    //! The successor's id as read; its work index (or -1) once the relations are indexed.
    int32_t succ = 0;
    int32_t type = 1;
    int32_t lag = 0;
};

//! A relation whose successor lies in another block; linked after the last block.
struct PendingRelation
{
    int32_t predId = 0;
    int32_t succId = 0;
    int32_t type = 1;
};

struct LayoutEvent
{
    int32_t x = 0;
    int32_t row = 0;
    int32_t nodeClass = 0;
    int32_t arrowA = -1;
    int32_t arrowB = -1;
    int32_t mergedInto = -1;
    int32_t merged = 0;
    int32_t pointNo = -1;
};

//! Arrow kinds: 0 work, 1..4 relation by type (FS, SS, FF, SF), 5 hidden link, -1 to be deleted.
struct LayoutArrow
{
    int32_t length = 0;
    int32_t from = -1;
    int32_t to = -1;
    int32_t mark = 0;
    int32_t row = 0;
    int32_t work = -1;
    int32_t kind = 0;
    int32_t pred = -1;
    int32_t succ = -1;
    int32_t level = -1;
    int32_t order = -1;
    int32_t chain = -1;
    int32_t parentChain = -1;
};

struct LayoutBranch
{
    int32_t xMin = -1;
    int32_t xMax = -1;
    int32_t side = 0;
    int32_t rowOffset = 0;
    int32_t chain = -1;
    int32_t parentChain = -1;
    int32_t sameSideAs = -1;
    int32_t level = 0;
};

//! Line kinds: 0 work line, 1..4 relation line by type, 11 connector of a spliced sub-network.
struct LayoutLine
{
    //! Output lines: 1 taken from a block, 0 added by splicing or cross-block linking, -1 dropped.
    int32_t state = 0;
    int32_t workId = 0;
    int32_t row = 0;
    int32_t fromPoint = -1;
    int32_t toPoint = -1;
    int32_t kind = 0;
    int32_t predId = 0;
    int32_t succId = 0;
};

struct LayoutPoint
{
    int32_t x = 0;
    int32_t row = 0;
    int32_t ident = 0;
    //! 0 plain, 1 splice anchor, -1 to be removed.
    int32_t flag = 0;
};

struct TradeEntry
{
    int32_t tradeKey = 0;
    int32_t rowCount = 0;
};

enum ArrowKind : int32_t {
    WorkArrow = 0,
    FinishStart = 1,
    StartStart = 2,
    FinishFinish = 3,
    StartFinish = 4,
    HiddenLink = 5,
    DeletedArrow = -1,
    ConnectorLine = 11,
};

constexpr int32_t VirtualStartId = -1;
constexpr int32_t VirtualFinishId = -2;

//! Whether \a value numbers one of \a count points: a line's end keeps -1 where it has none.
inline bool isPoint(int32_t value, std::size_t count)
{
    return value >= 0 && std::size_t(value) < count;
}

} // namespace arroplot
