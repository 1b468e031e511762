#pragma once

#include "varo_core_export.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <limits>
#include <optional>

namespace varo {

/*!
 * One entry of a relation list ("12", "15SS2"), read by the rule every
 * reader of the lists follows: the other work's id is the entry's leading
 * number, the type the two characters after the decimal text of that
 * number (none means finish-start), and the lag, in working days, the
 * number after the type (0 when there is none).
 *
 * Lists come from plan files and imports, so any text must read safely.
 * Readers that compute with a relation take it whole with parse, which
 * refuses, as an out-of-range conversion does, an id or a lag that no work
 * id or single can hold. Readers that only look works up take the leading
 * number, which never fails: an entry whose number is no 32-bit id names no
 * work.
 */
struct VARO_CORE_EXPORT RelationEntry
{
    enum Type : uint8_t { FinishStart, StartStart, FinishFinish, StartFinish, Unknown };

    //! The leading number; it names a work when it is a whole 32-bit number.
    double id = 0;
    float lag = 0;
    Type type = FinishStart;
    //! The type's first letter is "S": the relation leaves the predecessor's start.
    bool fromStart = false;
    //! The entry is the decimal text of its id and nothing else, the form
    //! under which work collections file their works.
    bool idOnly = false;

    //! Reads \a entry whole; raises overflow (6) when its leading number
    //! lies outside the 32-bit range or its lag outside the range of a single.
    static RelationEntry parse(QStringView entry);

    //! Calls \a visit with every piece of \a list before its last ";", read
    //! as parse reads it: the calculation's reading of a list, in one scan of
    //! its text. An empty piece is read too, as an entry naming work 0. An
    //! entry whose leading number is beyond the 32-bit range is no error
    //! here: it holds that number alone, naming no work, so the calculation
    //! drops it as it drops every entry that names no work.
    template<typename Visit>
    static void parseEach(QStringView list, Visit visit)
    {
        RelationEntry entry;
        while (!list.isEmpty()) {
            const qsizetype length = parseNext(list, entry);
            if (length < 0)
                return;
            visit(entry);
            list = list.sliced(length + 1);
        }
    }

    //! The leading number of \a entry, as Val reads it; never fails.
    static double leadingNumber(QStringView entry);

    //! The work id \a number names; none when it is no whole 32-bit number.
    static std::optional<int32_t> workId(double number)
    {
        constexpr double low = std::numeric_limits<int32_t>::min();
        constexpr double high = std::numeric_limits<int32_t>::max();
        if (!(number >= low && number <= high) || number != double(int32_t(number)))
            return std::nullopt;
        return int32_t(number);
    }

    //! The decimal text of \a number: the key under which its work is held.
    static QString idText(double number);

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

private:
    //! Reads the piece that begins \a text into \a entry; returns its length,
    //! -1 when \a text holds no ";" (what follows the last ";" is no entry).
    static qsizetype parseNext(QStringView text, RelationEntry &entry);
};

} // namespace varo
