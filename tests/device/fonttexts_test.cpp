// The texts kept per font: what a caller holds stays whole however many
// texts are laid out after it.
#include "device/fonttexts.h"

#include <QFont>
#include <QImage>
#include <gtest/gtest.h>

namespace varo::gfx {

namespace {

TEST(FontTexts, ALaidOutTextOutlivesTheTextsLaidOutAfterIt)
{
    const QImage device(8, 8, QImage::Format_RGB32);
    FontTexts texts(QFont(), &device);
    // A text made at run time, as the works' names are, that only the texts hold.
    const QStaticText &held = texts.laidOut(QString::fromUtf8("主体结构"));
    // More texts than one font keeps, so those laid out first are let go.
    for (int i = 0; i < 5000; ++i)
        texts.laidOut(QString::number(i));
    EXPECT_EQ(held.text(), QStringLiteral("主体结构"));
}

} // namespace

} // namespace varo::gfx
