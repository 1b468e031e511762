/*
 * Moves note records to and from the rows that one tag owns in the text and picture tables. A save
 * deletes the tag's rows and inserts the given records in order; a read sorts by rowid and appends
 * to the caller's vector without clearing it, so its result reports the rows found, not the
 * vector's size. Picture paths are converted on both ways against the database file's folder,
 * which a save and a read must therefore derive alike.
 */
#include "store/notetables.h"

#include "db/database.h"
#include "db/nativestatement.h"

#include <QDir>
#include <QFileInfo>

namespace varo {

namespace {

// Turns a null string into the empty, non-null one, so that no null string is handed to the
// insert.
QString textOf(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// Derived anew from the database's path on each call, so a relative path resolves against wherever
// the file lies now.
QDir folderOf(const Database &db)
{
    return QFileInfo(db.path()).absoluteDir();
}

} // namespace

void NoteTables::SaveTextNotes(Database &db, const QString &tag, const std::vector<TextNoteRecord> &notes)
{
    // Returning before the delete matters: an empty tag touches no rows, whereas a real tag with
    // an empty list removes all of its rows.
    if (tag.isEmpty())
        return;
    Transaction transaction(db);
    db.execute(QStringLiteral("DELETE FROM 文字标注 WHERE tname = ?"), {tag});
    NativeStatement insert(db, QStringLiteral(
        "INSERT INTO 文字标注 (tname, top, left, width, height, text, TFn, TFc, TFs, bold, italic, mFlag, ShowBorder, "
        "ShowDragPoint, DragStartPointX, DragStartPointY, DragEndPointX, DragEndPointY) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const TextNoteRecord &n : notes) {
        // The order must match the column list above. Flags are stored as -1 for true and 0 for
        // false.
        insert.exec(QVariantList {tag, double(n.Mtop), double(n.Mleft), double(n.MWIDTH), double(n.MHEIGHT), textOf(n.mText), textOf(n.MFONT), n.Mcolor, n.MFSIZE,
                                  n.bnbold ? -1 : 0, n.bnItalic ? -1 : 0, int(n.TxtType), n.ShowBorder ? -1 : 0,
                                  n.ShowDragPoint ? -1 : 0, double(n.DragStartPointX), double(n.DragStartPointY), double(n.DragEndPointX),
                                  double(n.DragEndPointY)});
    }
    transaction.commit();
}

bool NoteTables::GetTextNotes(Database &db, const QString &tag, std::vector<TextNoteRecord> &notes)
{
    Recordset rows = db.openRecordset(QStringLiteral("SELECT * FROM 文字标注 WHERE tname = ? ORDER BY rowid"), {tag});
    bool any = false;
    while (rows.next()) {
        // Columns are looked up by name, so the read does not depend on the order in which SELECT
        // * returns them.
        const auto real = [&](const char16_t *column) { return rows.value(QString::fromUtf16(column)).toFloat(); };
        const auto whole = [&](const char16_t *column) { return rows.value(QString::fromUtf16(column)).toInt(); };
        // The flags count any nonzero value as true, so a 1 reads the same as the -1 a save
        // writes. The mFlag value is cut to eight bits.
        notes.push_back(TextNoteRecord {real(u"top"), real(u"left"), real(u"width"), real(u"height"),
                                        rows.value(QStringLiteral("text")).toString(),
                                        rows.value(QStringLiteral("TFn")).toString(), whole(u"TFc"), whole(u"TFs"),
                                        whole(u"bold") != 0, whole(u"italic") != 0, uint8_t(whole(u"mFlag")),
                                        whole(u"ShowBorder") != 0, whole(u"ShowDragPoint") != 0,
                                        real(u"DragStartPointX"), real(u"DragStartPointY"), real(u"DragEndPointX"),
                                        real(u"DragEndPointY")});
        any = true;
    }
    return any;
}

void NoteTables::SavePictureNotes(Database &db, const QString &tag, const std::vector<PictureNoteRecord> &pictures)
{
    if (tag.isEmpty())
        return;
    const QDir folder = folderOf(db);
    Transaction transaction(db);
    db.execute(QStringLiteral("DELETE FROM 图形打印 WHERE Tname = ?"), {tag});
    NativeStatement insert(
        db, QStringLiteral("INSERT INTO 图形打印 (Tname, top, left, width, height, picS) VALUES (?, ?, ?, ?, ?, ?)"));
    // With the database in D:/plans, the picture D:/plans/img/a.png is stored as img/a.png, and
    // D:/pics/a.png as ../pics/a.png.
    for (const PictureNoteRecord &p : pictures)
        insert.exec(QVariantList {tag, double(p.Ptop), double(p.Pleft), double(p.Pwidth), double(p.Pheight), textOf(folder.relativeFilePath(p.pSourec))});
    transaction.commit();
}

bool NoteTables::GetPictureNotes(Database &db, const QString &tag, std::vector<PictureNoteRecord> &pictures)
{
    const QDir folder = folderOf(db);
    Recordset rows = db.openRecordset(QStringLiteral("SELECT * FROM 图形打印 WHERE Tname = ? ORDER BY rowid"), {tag});
    bool any = false;
    while (rows.next()) {
        const QString stored = rows.value(QStringLiteral("picS")).toString();
        // An empty path is kept empty, since resolving it would yield the folder itself. cleanPath
        // removes the steps upward: ../pics/a.png read from D:/plans becomes D:/pics/a.png.
        pictures.push_back(PictureNoteRecord {rows.value(QStringLiteral("top")).toFloat(),
                                              rows.value(QStringLiteral("left")).toFloat(),
                                              rows.value(QStringLiteral("width")).toFloat(),
                                              rows.value(QStringLiteral("height")).toFloat(),
                                              stored.isEmpty() ? stored : QDir::cleanPath(folder.absoluteFilePath(stored))});
        any = true;
    }
    return any;
}

} // namespace varo
