/*
 * Answers each dialog from the front of a script; an empty script and a scripted nullopt both
 * count as cancelled.
 */
#include "scriptedchoosers.h"

namespace varo {

bool ScriptedFontChooser::choose()
{
    // Taken before the answer overwrites these members, so it holds what the caller preset.
    m_presets.append({FontName, FontSize, FontBold, FontItalic, FontUnderline, FontColor});
    const std::optional<Font> answer = m_script.isEmpty() ? std::nullopt : m_script.takeFirst();
    if (!answer)
        return false;
    FontName = answer->name;
    FontSize = answer->size;
    FontBold = answer->bold;
    FontItalic = answer->italic;
    FontUnderline = answer->underline;
    FontColor = answer->color;
    return true;
}

bool ScriptedColorChooser::choose(int32_t &color)
{
    ++m_shown;
    const std::optional<int32_t> answer = m_script.isEmpty() ? std::nullopt : m_script.takeFirst();
    if (!answer)
        return false;
    color = *answer;
    return true;
}

} // namespace varo
