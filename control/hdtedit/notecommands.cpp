/*
 * Carries out the popup's note commands on the chart's full note lists and keeps the selection
 * lists in step when notes go. Mouse points are turned into a day and a row before a note is
 * stored, while its size stays in pixels. The commands rely on state left in the view: the caught
 * note, the selected notes and the kind of work being added.
 */
#include "hdtedit/notecommands.h"

#include "base/filechooser.h"
#include "base/prompt.h"
#include "base/vbnumbers.h"
#include "document/viewsettings.h"
#include "hdtedit/editdialogs.h"
#include "state/controlservices.h"
#include "views/chdt.h"
#include "views/picturesource.h"

#include <utility>

namespace varo {

NoteCommands::NoteCommands(ViewSettings &settings, const ControlServices &services, Canvas canvas,
                           EditDialogs &dialogs)
    : m_settings(settings), m_services(services), m_canvas(std::move(canvas)), m_dialogs(dialogs)
{
}

// Fetched anew by each command, so a chart replaced in the settings is picked up.
CHDT &NoteCommands::view() const { return *m_settings.printSet->mHDT; }

void NoteCommands::addPicture(const POINTAPI &at)
{
    CHDT &v = view();
    FileChooser &chooser = *m_services.fileChooser;
    chooser.Filter = u"图片类型(*.bmp,*.jpg,*.ico,*.wmf,*.emf)|*.bmp;*.jpg;*.ico;*.wmf;*.emf"_qs;
    // Cleared so that a name from an earlier use cannot pass for a choice: with CancelError off, a
    // cancelled dialog shows only as an empty name.
    chooser.FileName.clear();
    chooser.CancelError = false;
    chooser.ShowOpen();
    const QString file = chooser.FileName;
    if (!file.isEmpty()) {
        v.CatchType = 图片;
        const PictureSource::Result loaded = PictureSource::current().load(file);
        if (loaded.status != PictureSource::Loaded || !loaded.picture) {
            Prompt::current().message(u"不能正确加入图形！"_qs);
            return;
        }
        float width = float(loaded.picture->width());
        float height = float(loaded.picture->height());
        // A picture larger than the canvas comes in at a third of the canvas on each side.
        if (width > float(m_canvas.canvasWidth()) || height > float(m_canvas.canvasHeight())) {
            // The picture takes the canvas's proportions, not its own: on a canvas of 900 x 600,
            // one of 1200 x 300 comes in at 300 x 200.
            width = float(m_canvas.canvasWidth()) / 3;
            height = float(m_canvas.canvasHeight()) / 3;
        }
        v.DPICS->Add(file, float(v.GetXTime(float(at.x))), v.GetYPos(float(at.y)), width, height);
    }
    m_canvas.hdtRedraw();
}

void NoteCommands::deletePicture()
{
    CHDT &v = view();
    // Acts only on a single selected picture; with none or several, just the redraw happens. The
    // key is copied first because both lists need it.
    if (v.SelePICS->Count() == 1) {
        const QString key = QString::number(v.SelePICS->Item(1)->Id);
        v.DPICS->Remove(key);
        v.SelePICS->Remove(key);
    }
    m_canvas.hdtRedraw();
}

void NoteCommands::addText(const POINTAPI &at)
{
    CHDT &v = view();
    const std::optional<NoteText> note = m_dialogs.editNoteText(NoteText());
    if (!note)
        return;
    const QSize size = m_canvas.measureNote(*note);
    // NowWork tells the two sorts of text apart: for 其他文本 the border and leader choices of the
    // dialog are not passed on.
    const bool plain = v.NowWork == 其他文本;
    NoteStyle style{uint8_t(plain ? 1 : 0), note->italic, note->bold};
    const RECT noLeader;
    NoteLeader leader;
    // The leader holds the address of noLeader, so that rectangle has to live at least through the
    // Add call.
    if (!plain)
        leader = {note->showBorder, note->showDragPoint, &noLeader};
    v.DTXTS->Add(note->text, float(v.GetXTime(float(at.x))), v.GetYPos(float(at.y)), size.width(), size.height(), 0,
                 note->font, vb::CLng(note->size), style, 1, leader);
    // Ends the adding mode and drops the caught note, so the next mouse action starts afresh. A
    // cancelled dialog returns earlier and leaves both as they were.
    v.NowWork = 空类型;
    v.CatchType = 空图元;
    m_canvas.hdtRedraw();
}

void NoteCommands::changeText()
{
    CHDT &v = view();
    if (v.CatchType != 文本)
        return;
    const QString key = v.CatchName;
    const CTxtPtr t = v.DTXTS->Item(key, 1);
    if (!t)
        return;
    NoteText current{t->mText, t->MFONT, float(t->MFSIZE), t->bnbold, t->bnItalic, t->Mcolor, t->ShowBorder,
                     t->ShowDragPoint};
    const std::optional<NoteText> note = m_dialogs.editNoteText(current);
    // A cancelled dialog gives no value and changes nothing, whereas a confirmed empty text
    // removes the note.
    if (note && note->text.isEmpty()) {
        // The note goes, from the chart and from the selection.
        v.DTXTS->Remove(key, 1);
        if (v.SeleTXTS->Item(key, 1))
            v.SeleTXTS->Remove(key, 1);
    } else if (note) {
        const QSize size = m_canvas.measureNote(*note);
        t->mText = note->text;
        t->MFONT = note->font;
        t->MFSIZE = vb::CLng(note->size);
        t->Mcolor = note->colour;
        t->bnbold = note->bold;
        t->bnItalic = note->italic;
        // The box size is stored with the note, so it has to be measured again whenever text or
        // font changes.
        t->MHEIGHT = size.height();
        t->MWIDTH = size.width();
        t->ShowBorder = note->showBorder;
        t->ShowDragPoint = note->showDragPoint;
    }
    m_canvas.hdtRedraw();
}

void NoteCommands::deleteTexts()
{
    CHDT &v = view();
    if (v.SeleTXTS->Count(1) > 0) {
        for (const CTxtPtr &t : *v.SeleTXTS) {
            const QString key = QString::number(t->Id);
            // A note deleted meanwhile is passed over.
            if (v.DTXTS->Item(key, 1))
                v.DTXTS->Remove(key, 1);
        }
        // The loop removes notes from DTXTS only, leaving the list it walks intact; the selection
        // is replaced as a whole afterwards.
        v.SeleTXTS = std::make_shared<CTxtS>();
    }
    v.NowWork = 空类型;
    v.CatchType = 空图元;
    m_canvas.hdtRedraw();
}

} // namespace varo
