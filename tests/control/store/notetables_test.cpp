/*
 * Checks how NoteTables stores text and picture notes as plain records, without the collections or
 * any message to the user. A save takes a tag and the full list for it, and replaces what that tag
 * held; a read fills a vector and returns whether the tag had rows. Most tests compare whole
 * records with ==, and some also query the tables directly to see the stored form. Each test works
 * on its own temporary plan file.
 */
#include "db/database.h"
#include "db/dberror.h"
#include "store/notetables.h"
#include "store/planschema.h"
#include "wholetexts.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varo {
namespace {

class NoteTablesTest : public ::testing::Test
{
protected:
    NoteTablesTest() { PlanSchema::createTables(db); }

    // Builds a record whose four leader values all differ, so swapped columns would show: leader 1
    // gives 1, 1.5, 2.25 and 3.75. The values go in by position and depend on the order of
    // TextNoteRecord's members.
    static TextNoteRecord note(const QString &text, float leader)
    {
        return TextNoteRecord {1.5f, 2.25f, 100, 40, text, QStringLiteral("宋体"), 255, 9, true, false, 2, true, true,
                               leader, leader + 0.5f, leader + 1.25f, leader + 2.75f};
    }

    // Declared ahead of db, which takes its path from here while being constructed.
    QTemporaryDir dir;
    Database db = Database::create(dir.filePath(QStringLiteral("plan.npl")));
};

TEST_F(NoteTablesTest, TextNotesComeBackExactlyUnderTheirTag)
{
    // 3.4f is not exact in binary, but equality can still hold: widening a float to a double and
    // narrowing it again gives the same float.
    const std::vector<TextNoteRecord> bar = {note(QStringLiteral("第一"), 3.4f), note(QStringLiteral("second"), 7.5f)};
    NoteTables::SaveTextNotes(db, QStringLiteral("HDT"), bar);
    // Saved after HDT, so the next read would reveal a save that cleared rows of other tags.
    NoteTables::SaveTextNotes(db, QStringLiteral("a long tag"), {note(QStringLiteral("other"), 1)});

    std::vector<TextNoteRecord> loaded;
    EXPECT_TRUE(NoteTables::GetTextNotes(db, QStringLiteral("HDT"), loaded));
    EXPECT_EQ(loaded, bar);
    loaded.clear();
    EXPECT_TRUE(NoteTables::GetTextNotes(db, QStringLiteral("a long tag"), loaded));
    EXPECT_EQ(loaded.size(), 1u);
    EXPECT_FALSE(NoteTables::GetTextNotes(db, QStringLiteral("DWLT"), loaded));

    // Saving an empty list removes the tag's rows, and a read of it then returns false, just as
    // for a tag never saved.
    NoteTables::SaveTextNotes(db, QStringLiteral("HDT"), {});
    loaded.clear();
    EXPECT_FALSE(NoteTables::GetTextNotes(db, QStringLiteral("HDT"), loaded));
}

TEST_F(NoteTablesTest, ARowWithNullsTakesNothingFromTheRowBefore)
{
    // The full row has to be read first: its font, colour and flags are what could leak into the
    // bare row after it.
    NoteTables::SaveTextNotes(db, QStringLiteral("HDT"), {note(QStringLiteral("full"), 3)});
    db.execute(QStringLiteral("INSERT INTO 文字标注 (tname, text) VALUES ('HDT', 'bare')"));
    std::vector<TextNoteRecord> loaded;
    ASSERT_TRUE(NoteTables::GetTextNotes(db, QStringLiteral("HDT"), loaded));
    ASSERT_EQ(loaded.size(), 2u);
    // The expected record is a new one with just the text set, so a column without a value must
    // leave its member at the initial value.
    TextNoteRecord bare;
    bare.mText = QStringLiteral("bare");
    EXPECT_EQ(loaded[1], bare);
}

TEST_F(NoteTablesTest, ANoteThatCannotBeWrittenLeavesTheStoredNotes)
{
    NoteTables::SaveTextNotes(db, QStringLiteral("HDT"), {note(QStringLiteral("kept"), 3)});
    // The first note can be written and the second, with a null text, cannot. The stored note must
    // survive even though part of the new list was acceptable.
    EXPECT_THROW(NoteTables::SaveTextNotes(db, QStringLiteral("HDT"), {note(QStringLiteral("new"), 1), note(QString(), 2)}),
                 DbError);
    std::vector<TextNoteRecord> loaded;
    NoteTables::GetTextNotes(db, QStringLiteral("HDT"), loaded);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].mText, QStringLiteral("kept"));
}

TEST_F(NoteTablesTest, PicturePathsAreStoredRelativeToThePlanFile)
{
    // No file is made here: saving and reading the record work on the path alone.
    const QString picture = dir.filePath(QStringLiteral("pictures/site plan.bmp"));
    NoteTables::SavePictureNotes(db, QStringLiteral("HDT"), {PictureNoteRecord {1, 2, 3, 4, picture}});
    // The column holds the part below the plan's folder; the read further down must join it to
    // that folder again and return the full path.
    Recordset stored = db.openRecordset(QStringLiteral("SELECT picS FROM 图形打印"));
    ASSERT_TRUE(stored.next());
    EXPECT_EQ(stored.value(0).toString(), QStringLiteral("pictures/site plan.bmp"));

    std::vector<PictureNoteRecord> loaded;
    ASSERT_TRUE(NoteTables::GetPictureNotes(db, QStringLiteral("HDT"), loaded));
    EXPECT_EQ(loaded, std::vector<PictureNoteRecord>({PictureNoteRecord {1, 2, 3, 4, picture}}));
}

// A note's text and font and a picture's path come back as written, stored
// as their UTF-8.
TEST_F(NoteTablesTest, EveryTextComesBackAsItWasWritten)
{
    for (const char16_t *characters : wholeTexts) {
        const QString text = textOf(characters);
        // Names the text by its bytes in a failure message, where the characters themselves might
        // not be readable.
        SCOPED_TRACE(utf8Hex(text).toStdString());
        TextNoteRecord written = note(text, 1);
        written.MFONT = text;
        // The text becomes the file's name directly in the plan's folder, so the path stored
        // should be exactly this name.
        const QString pictureName = text + QStringLiteral(".bmp");
        const PictureNoteRecord picture {1, 2, 3, 4, dir.filePath(pictureName)};
        // Every round reuses the tag HDT, so these saves replace the rows of the text before.
        NoteTables::SaveTextNotes(db, QStringLiteral("HDT"), {written});
        NoteTables::SavePictureNotes(db, QStringLiteral("HDT"), {picture});

        // The join has no condition and gives a single row because each table holds one row at
        // this point. hex() shows the stored bytes without decoding them and writes capital
        // letters, so utf8Hex must do the same.
        Recordset stored = db.openRecordset(
            QStringLiteral("SELECT hex(t.text), hex(t.TFn), hex(p.picS) FROM 文字标注 AS t, 图形打印 AS p"));
        ASSERT_TRUE(stored.next());
        EXPECT_EQ(stored.value(0).toString().toLatin1(), utf8Hex(text));
        EXPECT_EQ(stored.value(1).toString().toLatin1(), utf8Hex(text));
        EXPECT_EQ(stored.value(2).toString().toLatin1(), utf8Hex(pictureName));
        std::vector<TextNoteRecord> texts;
        ASSERT_TRUE(NoteTables::GetTextNotes(db, QStringLiteral("HDT"), texts));
        EXPECT_EQ(texts, std::vector<TextNoteRecord>({written}));
        std::vector<PictureNoteRecord> pictures;
        ASSERT_TRUE(NoteTables::GetPictureNotes(db, QStringLiteral("HDT"), pictures));
        EXPECT_EQ(pictures, std::vector<PictureNoteRecord>({picture}));
    }
}

} // namespace
} // namespace varo
