// The paper list of a printer, shared by the page set-up and the preview.
#include "fakeprinters.h"
#include "qstringprinter.h"

#include "ui/paperlist.h"

#include <gtest/gtest.h>

namespace varo {

namespace {

const PrinterInfo::PaperEntry letter{u"Letter"_qs, 1, {12240, 15840}};
const PrinterInfo::PaperEntry a4{u"A4"_qs, 9, {11907, 16839}};
const PrinterInfo::PaperEntry a3{u"A3"_qs, 8, {16839, 23814}};

} // namespace

TEST(PaperList, TakesThePapersInThePrintersOrder)
{
    FakePrinters printers({{u"Office"_qs, {letter, a4}}});
    ASSERT_TRUE(LoadPaperList(u"Office"_qs));
    const PaperLists lists = CurrentPaperLists();
    EXPECT_EQ(lists.PaperNames, QStringList({u"Letter"_qs, u"A4"_qs}));
    EXPECT_EQ(lists.PaperNumbers, QList<int16_t>({1, 9}));
    EXPECT_EQ(lists.PaperTwips, QList<QSizeF>({letter.twips, a4.twips}));
}

// A printer that cannot be asked and no printer at all leave the lists of
// the printer read before.
TEST(PaperList, KeepsThePreviousPrintersPapersWhenAPrinterFails)
{
    FakePrinters printers({{u"Office"_qs, {a3}}, {u"Broken"_qs, {a4}, false}});
    ASSERT_TRUE(LoadPaperList(u"Office"_qs));
    EXPECT_FALSE(LoadPaperList(u"Broken"_qs));
    EXPECT_FALSE(LoadPaperList(u"Missing"_qs));
    printers.printers.clear();
    EXPECT_FALSE(LoadPaperList(u"Office"_qs));
    EXPECT_EQ(CurrentPaperLists().PaperNames, QStringList({u"A3"_qs}));
    EXPECT_EQ(CurrentPaperLists().PaperNumbers, QList<int16_t>({8}));
}

// A printer without papers is read as one: its lists are empty, not the
// previous printer's.
TEST(PaperList, APrinterWithoutPapersGivesEmptyLists)
{
    FakePrinters printers({{u"Office"_qs, {a3}}, {u"Empty"_qs, {}}});
    ASSERT_TRUE(LoadPaperList(u"Office"_qs));
    EXPECT_TRUE(LoadPaperList(u"Empty"_qs));
    const PaperLists lists = CurrentPaperLists();
    EXPECT_TRUE(lists.PaperNames.isEmpty());
    EXPECT_TRUE(lists.PaperNumbers.isEmpty());
    EXPECT_TRUE(lists.PaperTwips.isEmpty());
}

} // namespace varo
