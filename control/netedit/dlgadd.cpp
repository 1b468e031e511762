/*
 * Holds the prompt's rules without a window: OK checks the duration before it stores anything, and
 * the base class's showing ends as a cancel.
 */
#include "netedit/dlgadd.h"

#include "base/prompt.h"
#include "base/vbnumbers.h"

namespace varo {

DlgAdd::~DlgAdd() = default;

bool DlgAdd::OKButton_Click(const QString &nameText, const QString &durationText)
{
    const double duration = vb::Round(vb::Val(durationText));
    if (duration < 0 || duration > LongestDuration) {
        Prompt::current().message(QStringLiteral("持续时间应在0到32767天之间！"), Prompt::Warning);
        return false;
    }
    strname = nameText.trimmed();
    // The range check above keeps this narrowing to 16 bits from overflowing.
    intTime = int16_t(duration);
    return true;
}

void DlgAdd::CancelButton_Click()
{
    strname.clear();
}

QString DlgAdd::proposedName(int32_t id)
{
    return QStringLiteral("工作") + QString::number(id);
}

void DlgAdd::showModal()
{
    CancelButton_Click();
}

} // namespace varo
