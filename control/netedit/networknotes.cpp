/*
 * Carries out the popup menu's commands for text notes and pictures on the network. A command asks
 * through the dialog or file chooser it is given, changes the view's collections and answers
 * whether to redraw. Displayed objects live in DTXTS and DPICS, selected ones also in SeleTXTS and
 * SelePICS, so a removal has to cover both. The adding commands set NowWork back to 空类型 on success
 * and on Cancel, which ends the placing operation.
 */
#include "netedit/networknotes.h"

#include "base/filechooser.h"
#include "base/prompt.h"
#include "base/vbnumbers.h"
#include "views/cdwlt.h"
#include "views/picturesource.h"

#include <QFontMetrics>

namespace varo {

TextNoteDialog::~TextNoteDialog() = default;

bool TextNoteDialog::edit(TextNoteInput &)
{
    return false;
}

QSize MeasureNoteText(const QString &text, const QFont &font)
{
    // The empty rectangle sets no width to wrap at, so lines break just where the text does, and
    // tabs count at their expanded width. A box of 40 by 16 gives 42 by 18, one pixel for the
    // frame on each side.
    const QRect box = QFontMetrics(font).boundingRect(QRect(), Qt::TextExpandTabs, text);
    return {box.width() + 2, box.height() + 2};
}

QFont NoteFont(const CTxt &note)
{
    QFont font(note.MFONT);
    // Qt accepts point sizes above zero only; a note without one keeps the font's default size.
    if (note.MFSIZE > 0)
        font.setPointSize(note.MFSIZE);
    font.setBold(note.bnbold);
    font.setItalic(note.bnItalic);
    return font;
}

namespace NetworkNotes {

namespace {

float networkX(const CDWLT &view, int x)
{
    return float(x) - view.InfoBarShift();
}

NoteStyle styleOf(const TextNoteInput &note, uint8_t type)
{
    return NoteStyle{type, note.font.italic(), note.font.bold()};
}

// Qt reports -1 for a font sized in pixels. Stored as such, it makes NoteFont fall back to the
// default size.
int32_t fontPoints(const QFont &font)
{
    return vb::CLng(font.pointSizeF());
}

} // namespace

bool AddText(CDWLT &view, TextNoteDialog &dialog, QPoint lastMouse)
{
    TextNoteInput note;
    if (!dialog.edit(note)) {
        view.NowWork = 空类型;
        return false;
    }
    const QSize size = MeasureNoteText(note.text, note.font);
    // The position is kept in the network's own units, time across and row down, whereas the size
    // stays in pixels.
    const float top = view.GetYPos(float(lastMouse.y()));
    // The operation decides the kind: 其他文本 gives type 1, placed without the info bar's shift and
    // without a leader; otherwise type 0, with both. NowWork may therefore be reset only after
    // this branch.
    if (view.NowWork == 其他文本) {
        view.DTXTS->Add(note.text, float(view.GetXTime(float(lastMouse.x()))), top, size.width(), size.height(), 0,
                        note.font.family(), fontPoints(note.font), styleOf(note, 1));
    } else {
        const RECT unplaced;
        // The leader points to the local rectangle, which has to live until Add has returned.
        const NoteLeader leader{note.showBorder, note.showDragPoint, &unplaced};
        view.DTXTS->Add(note.text, float(view.GetXTime(networkX(view, lastMouse.x()))), top, size.width(),
                        size.height(), 0, note.font.family(), fontPoints(note.font), styleOf(note, 0), 1, leader);
    }
    view.NowWork = 空类型;
    view.CatchType = 空图元;
    return true;
}

bool EditText(CDWLT &view, TextNoteDialog &dialog)
{
    if (view.CatchType != 文本)
        return false;
    const CTxtPtr txt = view.DTXTS->Item(view.CatchName);
    if (!txt)
        return false;
    TextNoteInput note{txt->mText, NoteFont(*txt), txt->Mcolor, txt->ShowBorder, txt->ShowDragPoint};
    if (!dialog.edit(note))
        return false;
    if (note.text.isEmpty()) {
        // The note goes, from the network and from the selection.
        view.DTXTS->Remove(view.CatchName);
        // The note may be caught without being selected, so the selection is asked first.
        if (view.SeleTXTS->Item(view.CatchName))
            view.SeleTXTS->Remove(view.CatchName);
        return true;
    }
    const QSize size = MeasureNoteText(note.text, note.font);
    txt->mText = note.text;
    txt->MFONT = note.font.family();
    txt->MFSIZE = fontPoints(note.font);
    txt->Mcolor = note.colour;
    txt->bnbold = note.font.bold();
    txt->bnItalic = note.font.italic();
    txt->MWIDTH = size.width();
    txt->MHEIGHT = size.height();
    txt->ShowBorder = note.showBorder;
    txt->ShowDragPoint = note.showDragPoint;
    // With neither border nor drag point there is no leader to keep: its start returns to the
    // note's corner and its end to zero. A note at left 12, top 3 gets the start 12, 3 and the end
    // 0, 0.
    if (!txt->ShowBorder && !txt->ShowDragPoint) {
        txt->DragStartPointX = txt->Mleft;
        txt->setDragStartPointY(txt->Mtop);
        txt->setDragEndPointX(0);
        txt->setDragEndPointY(0);
    }
    return true;
}

bool DeleteTexts(CDWLT &view)
{
    // An empty selection still ends the current operation and asks for a redraw.
    if (view.SeleTXTS->Count() > 0) {
        for (const CTxtPtr &txt : *view.SeleTXTS) {
            const QString key = QString::number(txt->Id);
            // A note deleted meanwhile is passed over.
            if (view.DTXTS->Item(key))
                view.DTXTS->Remove(key);
        }
        // A new list replaces the old one, so another holder of the old pointer keeps its
        // contents.
        view.SeleTXTS = std::make_shared<CTxtS>();
    }
    view.NowWork = 空类型;
    view.CatchType = 空图元;
    return true;
}

bool AddPicture(CDWLT &view, FileChooser &files, QPoint lastMouse, QSize canvas)
{
    files.Filter = QStringLiteral("图片类型(*.bmp,*.jpg,*.ico,*.wmf,*.emf)|*.bmp;*.jpg;*.ico;*.wmf;*.emf");
    // An empty name after ShowOpen is how Cancel is recognised; a name left from an earlier use
    // would be loaded again.
    files.FileName.clear();
    files.ShowOpen();
    if (files.FileName.isEmpty()) {
        view.NowWork = 空类型;
        return true;
    }
    view.CatchType = 图片;
    const PictureSource::Result loaded = PictureSource::current().load(files.FileName);
    view.NowWork = 空类型;
    if (loaded.status != PictureSource::Loaded) {
        Prompt::current().message(QStringLiteral("不能正确加入图形！"));
        return false;
    }
    QSize size = loaded.picture->size();
    // Exceeding the canvas in one direction is enough, and both sides then come from the canvas,
    // not from the picture's proportions. A 900 by 200 picture on a 600 by 300 canvas becomes 200
    // by 100.
    if (size.width() > canvas.width() || size.height() > canvas.height())
        size = QSize(canvas.width() / 3, canvas.height() / 3);
    const float left = float(view.GetXTime(networkX(view, lastMouse.x())));
    const float top = view.GetYPos(float(lastMouse.y()));
    view.DPICS->Add(files.FileName, left, top, float(size.width()), float(size.height()));
    return true;
}

bool DeletePicture(CDWLT &view)
{
    if (view.SelePICS->Count() == 1) {
        // Item counts from 1 here. The key is taken before the removals, as both collections need
        // it.
        const QString key = QString::number(view.SelePICS->Item(1)->Id);
        view.DPICS->Remove(key);
        view.SelePICS->Remove(key);
    }
    return true;
}

} // namespace NetworkNotes

} // namespace varo
