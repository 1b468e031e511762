#include "ui/papernumbers.h"

#include <QSizeF>
#include <gtest/gtest.h>

namespace varo::papernumbers {

// Each printer paper gets a number and the number gives the paper back:
// Windows numbers, our own for the sizes Qt knows, positions for the rest.
TEST(PaperNumbers, NumberAndPaperBothWays)
{
    const QPageSize own(QSizeF(300, 400), QPageSize::Point, u"Banner"_qs, QPageSize::ExactMatch);
    const QList<QPageSize> printerSizes{QPageSize(QPageSize::Letter), QPageSize(QPageSize::A4),
                                        QPageSize(QPageSize::A0), own};
    const int16_t numbers[] = {1, 9, 1003, 2003};
    for (qsizetype i = 0; i < printerSizes.size(); ++i) {
        EXPECT_EQ(numberOf(printerSizes[i], i), numbers[i]) << i;
        EXPECT_TRUE(pageSizeOf(numbers[i], printerSizes).isEquivalentTo(printerSizes[i])) << numbers[i];
    }
}

// Numbers that name no paper of the printer give none, 256 (typed in) included.
TEST(PaperNumbers, NumbersOfNoPaper)
{
    const QList<QPageSize> printerSizes{QPageSize(QPageSize::A4)};
    for (const int16_t number : {int16_t(0), int16_t(-1), int16_t(256), int16_t(999), int16_t(1000 + QPageSize::Custom),
                                 int16_t(1999), int16_t(2001), int16_t(-32768)})
        EXPECT_FALSE(pageSizeOf(number, printerSizes).isValid()) << number;
}

} // namespace varo::papernumbers
