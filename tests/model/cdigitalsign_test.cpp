/*
 * Compares the MD5 digests of CDigitalSign with known values, for plain ASCII text, for lengths
 * around a block limit and for Chinese text.
 */
#include "model/cdigitalsign.h"

#include <gtest/gtest.h>

namespace varo {

namespace {

TEST(CDigitalSign, DigestsTheCodePageBytesInUpperCase)
{
    struct Case
    {
        QString message;
        const char *digest;
    };
    // MD5 appends one marker byte and an eight-byte length to fill blocks of 64 bytes. 55 + 1 + 8
    // is exactly 64, so 55 characters fit one block and 56 need a second.
    const Case cases[] = {
        // The test suite of RFC 1321.
        {QString(), "D41D8CD98F00B204E9800998ECF8427E"},
        {QStringLiteral("a"), "0CC175B9C0F1B6A831C399E269772661"},
        {QStringLiteral("abc"), "900150983CD24FB0D6963F7D28E17F72"},
        {QStringLiteral("message digest"), "F96B697D7CB7938D525A2F31AAF161D0"},
        {QStringLiteral("abcdefghijklmnopqrstuvwxyz"), "C3FCD3D76192E4007DFB496CCA67E13B"},
        {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"), "D174AB98D277D9F5A5611C2C9F419D9F"},
        {QStringLiteral("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
        // The padding's block limits.
        {QString(55, u'a'), "EF1772B6DFF9A122358552954AD0DF65"},
        {QString(56, u'a'), "3B0C8AC703F828B04C6C197006D17218"},
        {QString(63, u'a'), "B06521F39153D618550606BE297466D5"},
        {QString(64, u'a'), "014842D480B571495A4A0363793F7367"},
        // Two bytes a character in the code page (CAA9 B9A4 ...), not UTF-8.
        {QStringLiteral("施工进度计划"), "A86BF93FE4C85F5F210209ECF0F2E893"},
    };
    // The comparison is case-sensitive, so lower-case digits would fail. A failure prints the
    // length, which tells the cases of repeated letters apart.
    for (const Case &c : cases)
        EXPECT_EQ(CDigitalSign::MD5(c.message), QLatin1StringView(c.digest)) << c.message.size();
}

} // namespace

} // namespace varo
