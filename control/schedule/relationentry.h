#pragma once

#include <QStringView>
#include <cstdint>
#include <optional>

namespace varo {

/*!
 * One entry of a relation list as the schedule calculation reads it: the
 * other work's id (the entry's leading number), the relation type (the two
 * characters after the decimal text of that id; none means finish-start)
 * and the lag in working days (the number after the type, 0 when absent).
 */
struct RelationEntry
{
    enum Type : uint8_t { FinishStart, StartStart, FinishFinish, StartFinish, Unknown };

    double id = 0;
    float lag = 0;
    Type type = FinishStart;
    //! The type's first letter is "S": the relation leaves the predecessor's start.
    bool fromStart = false;
    //! The entry is the decimal text of its id and nothing else, the form
    //! under which work collections file their works.
    bool idOnly = false;

    static RelationEntry parse(QStringView entry);

    //! The early start, in working days, this relation asks of a successor
    //! lasting \a planTime after a predecessor with \a predecessorTES and
    //! \a predecessorTEF; none for an unknown type.
    std::optional<float> earlyStart(float predecessorTES, float predecessorTEF, float planTime) const
    {
        switch (type) {
        case FinishStart: return predecessorTEF + lag;
        case StartStart: return predecessorTES + lag;
        case FinishFinish: return predecessorTEF + lag - planTime;
        case StartFinish: return predecessorTES + lag - planTime;
        case Unknown: break;
        }
        return std::nullopt;
    }
};

/*!
 * Calls \a visit with every piece of \a list before its last ";", empty
 * pieces included: the calculation splits its lists this way, and an empty
 * piece reads as an entry naming work 0, which no plan holds.
 */
template<typename Visit>
void forEachRelationPiece(QStringView list, Visit visit)
{
    const QChar *start = list.data();
    const QChar *const end = start + list.size();
    for (const QChar *c = start; c != end; ++c) {
        if (*c == u';') {
            visit(QStringView(start, c));
            start = c + 1;
        }
    }
}

} // namespace varo
