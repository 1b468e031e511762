#pragma once

#include "varo_chart_export.h"

#include "views/pointapi.h"

namespace varo {

class CHDT;
class EditDialogs;
class NoteCommandHost;
struct ControlServices;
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
    NoteCommands(ViewSettings &settings, const ControlServices &services, NoteCommandHost &host, EditDialogs &dialogs);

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
    NoteCommandHost &m_host;
    EditDialogs &m_dialogs;
};

} // namespace varo
