/*
 * Checks the conversions between Qt dates and day serials both ways: whole days around the epoch,
 * times of day as fractions on either side of it, rounding at midnight, and the two ends of the
 * accepted range.
 */
#include "base/dayserial.h"
#include "base/vberror.h"

#include <cmath>

#include <gtest/gtest.h>

namespace varo {

namespace {

TEST(DaySerial, DatesMapToDaysSinceTheEpoch)
{
    // Day 0 is 30 December 1899, so 7 January 1900 is 8 and the day before the epoch is -1.
    const std::pair<QDate, double> cases[] = {
        {QDate(1899, 12, 30), 0}, {QDate(1900, 1, 7), 8}, {QDate(2024, 1, 7), 45298}, {QDate(1899, 12, 29), -1},
    };
    for (auto [date, serial] : cases) {
        EXPECT_EQ(vb::toSerial(date), serial) << date.toString().toStdString();
        EXPECT_EQ(vb::serialToDate(serial), date);
    }
}

TEST(DaySerial, FractionIsTheTimeOfDay)
{
    const QDateTime noon(QDate(2024, 1, 7), QTime(12, 0));
    EXPECT_DOUBLE_EQ(vb::toSerial(noon), 45298.5);
    EXPECT_EQ(vb::serialToDateTime(45298.25), QDateTime(QDate(2024, 1, 7), QTime(6, 0)));
    EXPECT_EQ(vb::serialToDate(45298.99), QDate(2024, 1, 7));
    // Before the epoch the fraction still counts forward from midnight.
    EXPECT_EQ(vb::serialToDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_DOUBLE_EQ(vb::toSerial(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
}

TEST(DaySerial, FractionRoundingIntoTheNextDayCarries)
{
    // The missing 1e-10 of a day is under 9 microseconds, too little for QTime's milliseconds, so
    // the time must roll over to midnight.
    EXPECT_EQ(vb::serialToDateTime(45298.9999999999), QDateTime(QDate(2024, 1, 8), QTime(0, 0)));
}

TEST(DaySerial, SerialsOutsideTheDateRangeRaiseOverflow)
{
    EXPECT_EQ(vb::serialToDate(-657434), QDate(100, 1, 1));
    // The upper limit lies at the end of the last day, not its start, so a fraction is still
    // accepted.
    EXPECT_EQ(vb::serialToDate(2958465.5), QDate(9999, 12, 31));
    // NaN compares false with both limits, so a range check has to be written to reject it.
    for (double bad : {-657435.0, 2958466.0, 1e300, std::nan("")}) {
        try {
            vb::serialToDate(bad);
            ADD_FAILURE() << bad;
        } catch (const VbError &e) {
            EXPECT_EQ(e.number(), VbError::Overflow);
        }
        EXPECT_THROW(vb::serialToDateTime(bad), VbError);
    }
}

} // namespace

} // namespace varo
