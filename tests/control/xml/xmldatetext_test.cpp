/*
 * Checks the XML text of date serials against fixed strings and against the serial's own
 * conversion, then the error raised outside the range.
 */
#include "xml/xmldatetext.h"

#include "base/dayserial.h"
#include "qstringprinter.h"
#include "vberrortesting.h"

#include <gtest/gtest.h>

namespace varo {

TEST(XmlDateText, WritesIso8601WithTheTimeOnlyWhenThereIsOne)
{
    // A negative serial's fraction still counts forward from midnight: -1.25 is day -1,
    // 1899-12-29, plus a quarter day, 06:00. The last serial lies under a microsecond before
    // midnight, so it rounds into the next day and loses its time.
    const std::pair<double, const char *> cases[] = {
        {0, "1899-12-30"},
        {45000, "2023-03-15"},
        {45000.5, "2023-03-15T12:00:00"},
        {45000.25 + 1.0 / 86400, "2023-03-15T06:00:01"},
        {45000 + 0.25 / 86400, "2023-03-15T00:00:00.250"},
        {-1.25, "1899-12-29T06:00:00"},
        {-657434, "0100-01-01"},
        {2958465.5, "9999-12-31T12:00:00"},
        {45000.99999999999, "2023-03-16"},
    };
    for (const auto &[serial, text] : cases) {
        EXPECT_EQ(xmlDateText(serial), QLatin1String(text)) << serial;
        // The same day and time as the serial's own conversion.
        const QDateTime expected = vb::serialToDateTime(serial);
        EXPECT_EQ(QDateTime::fromString(xmlDateText(serial), Qt::ISODateWithMs), expected) << serial;
    }
}

TEST(XmlDateText, ASerialOutsideTheDateRangeRaisesOverflow)
{
    // 2958466 is the day after 9999-12-31. NaN compares false with both bounds, so it needs its
    // own case.
    for (const double serial : {-657436.0, 2958466.0, 1e300, std::nan("")})
        EXPECT_EQ(errorNumberOf([&] { xmlDateText(serial); }), VbError::Overflow) << serial;
}

} // namespace varo
