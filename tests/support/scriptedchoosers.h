#pragma once

#include "base/colorchooser.h"
#include "base/fontchooser.h"

#include <QList>
#include <QString>
#include <optional>

namespace varo {

/*!
 * A FontChooser for tests: answers each dialog with the next scripted font,
 * as cancelled when none is left, and records the preset it was shown with.
 */
class ScriptedFontChooser : public FontChooser
{
public:
    struct Font
    {
        QString name;
        float size;
        bool bold;
        bool italic;
        bool underline = false;
        int32_t color = 0;
    };

    void answerNext(std::optional<Font> font) { m_script.append(font); }
    const QList<Font> &presets() const { return m_presets; }

protected:
    bool choose() override;

private:
    QList<std::optional<Font>> m_script;
    QList<Font> m_presets;
};

/*! A ColorChooser for tests: answers with the next scripted colour, none meaning cancelled. */
class ScriptedColorChooser : public ColorChooser
{
public:
    void answerNext(std::optional<int32_t> color) { m_script.append(color); }
    int shownCount() const { return m_shown; }

protected:
    bool choose(int32_t &color) override;

private:
    QList<std::optional<int32_t>> m_script;
    int m_shown = 0;
};

} // namespace varo
