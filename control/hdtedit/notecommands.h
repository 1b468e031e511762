#pragma once

#include "varo_chart_export.h"

#include "views/pointapi.h"

#include <QSize>
#include <cstdint>
#include <functional>

namespace varo {

class CHDT;
class EditDialogs;
struct ControlServices;
struct NoteText;
struct ViewSettings;

/*!
 * The popup commands on the bar chart's notes: a picture or a text note
 * added at the point where the popup opened (canvas pixels), the text note
 * under the mouse changed, and the selected notes deleted. Each ends with
 * the chart drawn again. A picture is chosen through the file chooser
 * \a services hold when it is asked.
 */
class VARO_CHART_EXPORT NoteCommands
{
public:
    //! What the commands ask of the canvas: its size, the measure of a note and the chart's redraw.
    struct Canvas
    {
        std::function<int32_t()> canvasWidth;
        std::function<int32_t()> canvasHeight;
        //! Pixels: the widest line and the height of all lines of a note in its font (with its small frame).
        std::function<QSize(const NoteText &)> measureNote;
        std::function<void()> hdtRedraw;
    };

    NoteCommands(ViewSettings &settings, const ControlServices &services, Canvas canvas, EditDialogs &dialogs);

    //! "加入图片...": a picture file chosen through the control's file dialog.
    void addPicture(const POINTAPI &at);
    //! "删除图片": the one selected picture.
    void deletePicture();
    //! "添加标注".
    void addText(const POINTAPI &at);
    //! "修改标注": the text caught by the last hit test; an empty text deletes it.
    void changeText();
    //! "删除标注": the selected texts.
    void deleteTexts();

private:
    CHDT &view() const;

    ViewSettings &m_settings;
    const ControlServices &m_services;
    Canvas m_canvas;
    EditDialogs &m_dialogs;
};

} // namespace varo
