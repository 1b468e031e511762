/*
 * Decodes short byte strings as Jet 3 or Jet 4 text and compares the results with the expected
 * strings.
 */
#include "jet/jettext.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

TEST(JetTextTest, Jet3ReadsTheCodePageAndJet4ReadsPlainOrCompressedUtf16)
{
    // After the FF FE mark each byte is one character, and a zero byte switches to two-byte
    // characters and back: a, b, 00, E5 5D, 00, c gives ab工c. Literals with zero bytes need their
    // length, and are split so that a hex escape does not swallow the letter after it.
    const struct
    {
        const char *what;
        QByteArray bytes;
        JetVersion version;
        QString text;
    } cases[] = {
        {"Jet 3, CP936", QByteArray("\xb9\xa4\xd7\xf7\xb1\xed 1"), JetVersion::Jet3, QStringLiteral("工作表 1")},
        {"Jet 4, UTF-16LE", QByteArray("\xe5\x5d\x5c\x4f", 4), JetVersion::Jet4, QStringLiteral("工作")},
        {"Jet 4, compressed", QByteArray("\xff\xfeHello"), JetVersion::Jet4, QStringLiteral("Hello")},
        {"Jet 4, compressed with a two-byte run", QByteArray("\xff\xfe" "ab\x00\xe5\x5d\x00" "c", 9), JetVersion::Jet4,
         QStringLiteral("ab工c")},
        {"Jet 4, compressed, an odd byte cut off", QByteArray("\xff\xfe" "a\x00\xe5", 5), JetVersion::Jet4, QStringLiteral("a")},
        {"Jet 4, empty", QByteArray(), JetVersion::Jet4, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(jettext::decode(c.bytes, c.version), c.text);
    }
}

} // namespace
} // namespace varo
