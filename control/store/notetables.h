#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace varo {

class Database;

//! One row of "文字标注": a text note of a chart, by the members of the note it is written from.
struct TextNoteRecord
{
    float Mtop = 0;
    float Mleft = 0;
    float MWIDTH = 0;
    float MHEIGHT = 0;
    QString mText;
    QString MFONT;
    int32_t Mcolor = 0;
    int32_t MFSIZE = 0;
    bool bnbold = false;
    bool bnItalic = false;
    uint8_t TxtType = 0;
    bool ShowBorder = false;
    bool ShowDragPoint = false;
    float DragStartPointX = 0;
    float DragStartPointY = 0;
    float DragEndPointX = 0;
    float DragEndPointY = 0;

    bool operator==(const TextNoteRecord &) const = default;
};

//! One row of "图形打印": a picture note and the path of its picture file.
struct PictureNoteRecord
{
    float Ptop = 0;
    float Pleft = 0;
    float Pwidth = 0;
    float Pheight = 0;
    QString pSourec;

    bool operator==(const PictureNoteRecord &) const = default;
};

/*!
 * The note tables of a plan: each chart's notes are the rows under its tag.
 * A save replaces the rows of one tag in one transaction, so a note that
 * cannot be written (an empty text) leaves the stored notes as they were
 * and raises. An empty tag saves nothing. Reads return the rows exactly as
 * stored, a Null as 0 or the empty text, and tell whether there were any.
 */
namespace NoteTables {

VARO_CHART_EXPORT void SaveTextNotes(Database &db, const QString &tag, const std::vector<TextNoteRecord> &notes);
VARO_CHART_EXPORT bool GetTextNotes(Database &db, const QString &tag, std::vector<TextNoteRecord> &notes);
//! Picture paths are stored relative to the folder of the database file, so a plan moves with its pictures.
VARO_CHART_EXPORT void SavePictureNotes(Database &db, const QString &tag, const std::vector<PictureNoteRecord> &pictures);
//! Stored paths come back absolute, relative ones taken from the database file's folder.
VARO_CHART_EXPORT bool GetPictureNotes(Database &db, const QString &tag, std::vector<PictureNoteRecord> &pictures);

} // namespace NoteTables

} // namespace varo
