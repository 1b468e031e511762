#include "dialogopeners.h"

#include "controlglobals.h"
#include "f2_3.h"
#include "frmdata.h"
#include "frminputtext.h"
#include "frmworkinfo.h"
#include "schedule/schedulecalc.h"
#include "document/controlstate.h"
#include "views/chdt.h"
#include "views/ctxts.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QCheckBox>

namespace varo {

namespace {

void calculateAndSave(ControlState &state)
{
    state.Project->keyChange = true;
    ScheduleCalc(state.scheduleModel()).CalcKeyPath(true);
}

//! The note's box at scale 1 for \a text in \a font.
QSize measured(const QString &text, const QFont &font)
{
    return QFontMetrics(font).boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, text).size();
}

void writeNote(CTxt &note, const frmInputText &dialog)
{
    const QFont &font = *dialog.TemFont;
    note.mText = dialog.TemStr;
    note.MFONT = font.family();
    note.MFSIZE = int32_t(font.pointSize());
    note.Mcolor = 0;
    note.bnbold = font.bold();
    note.bnItalic = font.italic();
    const QSize size = measured(dialog.TemStr, font);
    note.MWIDTH = size.width();
    note.MHEIGHT = size.height();
    note.ShowBorder = dialog.bShowBorder;
    note.ShowDragPoint = dialog.bShowDragPoint;
}

} // namespace

bool ShowWorkInfoDialog(ControlState &state, ControlGlobals &globals, QWidget *owner)
{
    if (!state.CurrentTask || state.CurrentTask->readOnly || globals.WorkInfoOpen)
        return false;
    frmWorkInfo dialog(state, globals, owner);
    dialog.exec();
    if (dialog.qOK)
        calculateAndSave(state);
    return dialog.qOK;
}

void EditDrawnRelation(ControlState &state, ControlGlobals &globals, QWidget *owner, const CTaskPtr &predecessor)
{
    globals.RelationEditorMode = QStringLiteral("F2_1");
    F2_3 dialog(state, globals, owner);
    dialog.JsTask = predecessor;
    dialog.exec();
}

void EditPickedRelations(ControlState &state, ControlGlobals &globals, QWidget *owner, int pairs)
{
    CHDT &hdt = *state.printSet->mHDT;
    const CTasks &shown = *globals.DisplayedTasks;
    state.CurrentTask = shown.Item(QString::number(hdt.mDJXRectCol.DJXRelationArraySTask(1)));
    globals.RelationEditorMode = QStringLiteral("F2_1");
    state.printSet->bDJXFocus = true;
    F2_3 dialog(state, globals, owner);
    dialog.JsTask = shown.Item(QString::number(hdt.mDJXRectCol.DJXRelationArrayETask(1)));
    dialog.mHdt = &hdt;
    dialog.nDJXGridRows = int16_t(pairs + 1);
    dialog.exec();
}

void EditNetworkRelation(ControlState &state, ControlGlobals &globals, const CTaskPtr &endTask)
{
    globals.RelationEditorMode = QStringLiteral("GYSE");
    F2_3 dialog(state, globals);
    dialog.SwltTask = endTask;
    dialog.exec();
}

void EditCalendarAndRecalc(ControlState &state)
{
    {
        frmData dialog(state);
        dialog.exec();
    }
    calculateAndSave(state);
}

CTxtPtr AddHdtNote(ControlState &state, QWidget *owner, float left, float top)
{
    frmInputText dialog(state.fontChooser(), owner);
    dialog.exec();
    if (!dialog.qOK)
        return nullptr;
    const QFont &font = *dialog.TemFont;
    const QSize size = measured(dialog.TemStr, font);
    const RECT unplaced {};
    return state.printSet->mHDT->DTXTS->Add(dialog.TemStr, left, top, size.width(), size.height(), 0,
                                            font.family(), int32_t(font.pointSize()),
                                            {0, font.italic(), font.bold()}, 1,
                                            {dialog.bShowBorder, dialog.bShowDragPoint, &unplaced});
}

void ChangeHdtNote(ControlState &state, const CTxtPtr &note)
{
    frmInputText dialog(state.fontChooser());
    dialog.Text1->setPlainText(note->mText);
    dialog.TemStr = note->mText;
    QFont font(note->MFONT);
    if (note->MFSIZE > 0)
        font.setPointSize(note->MFSIZE);
    font.setItalic(note->bnItalic);
    font.setBold(note->bnbold);
    dialog.Text1->setFont(font);
    dialog.ctrShowBorder->setChecked(note->ShowBorder);
    dialog.ctrShowDragPoint->setChecked(note->ShowDragPoint);
    dialog.exec();
    // After Cancel the dialog holds no font of its own: the note stays as it was.
    if (!dialog.qOK)
        return;
    if (dialog.TemStr.isEmpty())
        state.printSet->mHDT->DTXTS->Remove(QString::number(note->Id));
    else
        writeNote(*note, dialog);
}

} // namespace varo
