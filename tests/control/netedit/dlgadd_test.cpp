/*
 * Checks how the dialog for a new work turns two typed texts into a name and a 16-bit number of
 * days. The accept handler is called directly with the texts, and its result tells whether the
 * dialog may close. Refused and cancelled input is checked against values set beforehand, to show
 * what each leaves alone.
 */
#include "netedit/dlgadd.h"

#include "qstringprinter.h"
#include "scriptedprompt.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

TEST(DlgAdd, OkTakesTheTrimmedNameAndTheLeadingNumberRoundedHalfToEven)
{
    // Halves go to the even neighbour (2.5 to 2, 3.5 to 4), text without a leading number counts
    // as 0, and 32767 is the largest accepted value.
    const QList<std::pair<QString, int16_t>> cases{
        {QStringLiteral("2.5"), 2}, {QStringLiteral("3.5"), 4}, {QStringLiteral("12天"), 12},
        {QStringLiteral("abc"), 0}, {QStringLiteral("0"), 0},     {QStringLiteral("32767"), 32767},
    };
    for (const auto &[text, days] : cases) {
        DlgAdd dialog;
        EXPECT_TRUE(dialog.OKButton_Click(QStringLiteral("  挖土 "), text)) << qPrintable(text);
        EXPECT_EQ(dialog.intTime, days) << qPrintable(text);
        EXPECT_EQ(dialog.strname, QStringLiteral("挖土"));
    }
}

TEST(DlgAdd, DurationsItCannotKeepAreRefusedAndTheDialogStays)
{
    // The exponent has to be read: stopping at the 1 of 1e9 would give an acceptable duration.
    for (const QString &text : {QStringLiteral("-1"), QStringLiteral("32768"), QStringLiteral("1e9")}) {
        ScriptedPrompt prompt;
        DlgAdd dialog;
        dialog.strname = QStringLiteral("工作30");
        dialog.intTime = 4;
        EXPECT_FALSE(dialog.OKButton_Click(QStringLiteral("A"), text)) << qPrintable(text);
        EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("持续时间应在0到32767天之间！")});
        EXPECT_EQ(dialog.strname, QStringLiteral("工作30"));
        EXPECT_EQ(dialog.intTime, 4);
    }
}

TEST(DlgAdd, CancelEmptiesTheNameAndKeepsTheDuration)
{
    DlgAdd dialog;
    dialog.strname = DlgAdd::proposedName(120);
    EXPECT_EQ(dialog.strname, QStringLiteral("工作120"));
    dialog.intTime = 7;
    dialog.Show(); // the base dialog answers as cancelled
    EXPECT_EQ(dialog.strname, QString());
    EXPECT_EQ(dialog.intTime, 7);
    EXPECT_EQ(dialog.Caption, QStringLiteral("请输入工作名称："));
}

} // namespace
} // namespace varo
