/*
 * Converts between the live note objects and plain records, leaving the SQL to NoteTables. A save
 * gathers the collection into a vector and passes it on with the collection's tag; a load sets
 * that tag first, so that a later save goes to the same rows, then appends the stored records.
 * Loading does not clear, so a caller that wants only the stored notes must empty the collection
 * beforehand.
 */
#include "store/notecollections.h"

#include "base/prompt.h"
#include "store/notetables.h"
#include "views/cpics.h"
#include "views/ctxts.h"

#include <QtMath>

namespace varo {

namespace {

TextNoteRecord recordOf(const CTxt &note)
{
    // The values are positional and follow the member order of TextNoteRecord, with top before
    // left.
    return TextNoteRecord {note.Mtop, note.Mleft, float(note.MWIDTH), float(note.MHEIGHT), note.mText, note.MFONT,
                           note.Mcolor, note.MFSIZE, note.bnbold, note.bnItalic, note.TxtType, note.ShowBorder,
                           note.ShowDragPoint, note.DragStartPointX, note.DragStartPointY(), note.DragEndPointX(),
                           note.DragEndPointY()};
}

void addNote(CTxtS &notes, const TextNoteRecord &r, int16_t DefArrIndex)
{
    // Add takes left before top, the reverse of the record, and whole sizes: a stored width of
    // 120.6 is passed as 121.
    const CTxtPtr note = notes.Add(r.mText, r.Mleft, r.Mtop, qRound(r.MWIDTH), qRound(r.MHEIGHT), r.Mcolor, r.MFONT,
                                   r.MFSIZE, NoteStyle {r.TxtType, r.bnItalic, r.bnbold}, DefArrIndex);
    // The leader as stored, unrounded.
    note->ShowBorder = r.ShowBorder;
    note->ShowDragPoint = r.ShowDragPoint;
    note->DragStartPointX = r.DragStartPointX;
    note->setDragStartPointY(r.DragStartPointY);
    note->setDragEndPointX(r.DragEndPointX);
    note->setDragEndPointY(r.DragEndPointY);
}

} // namespace

void Save(const CTxtS &notes, Database &ldb, int16_t DefArrIndex)
{
    std::vector<TextNoteRecord> records;
    // Positions run from 1 up to and including Count; their order becomes the order of the stored
    // rows.
    for (int32_t position = 1; position <= notes.Count(DefArrIndex); ++position)
        records.push_back(recordOf(*notes.Item(position, DefArrIndex)));
    NoteTables::SaveTextNotes(ldb, notes.Tag(DefArrIndex), records);
}

bool GetTxt(CTxtS &notes, const QString &Tname, Database &ldb, int16_t DefArrIndex)
{
    notes.setTag(Tname, DefArrIndex);
    if (Tname.isEmpty()) {
        Prompt::current().message(QStringLiteral("Printer set Not Parameter"));
        return false;
    }
    std::vector<TextNoteRecord> records;
    // All rows are read before the first note is added, so an error in the read leaves the held
    // notes alone, though the tag is already the new one.
    const bool any = NoteTables::GetTextNotes(ldb, Tname, records);
    for (const TextNoteRecord &record : records)
        addNote(notes, record, DefArrIndex);
    return any;
}

void Save(const CPics &pictures, Database &ldb)
{
    std::vector<PictureNoteRecord> records;
    for (const CPicPtr &pic : pictures)
        records.push_back(PictureNoteRecord {pic->Ptop, pic->Pleft, pic->Pwidth, pic->Pheight, pic->pSourec});
    // An empty collection is passed on too: the save then deletes the rows under MTname and
    // inserts none.
    NoteTables::SavePictureNotes(ldb, pictures.MTname, records);
}

bool GetPic(CPics &pictures, const QString &Tname, Database &ldb)
{
    pictures.MTname = Tname;
    if (Tname.isEmpty()) {
        Prompt::current().message(QStringLiteral("P0rinter set Not Parameter"));
        return false;
    }
    std::vector<PictureNoteRecord> records;
    const bool any = NoteTables::GetPictureNotes(ldb, Tname, records);
    for (const PictureNoteRecord &r : records)
        pictures.Add(r.pSourec, r.Pleft, r.Ptop, r.Pwidth, r.Pheight);
    return any;
}

} // namespace varo
