/*
 * Saves sets of text and picture notes to a plan database under a tag and reads them into other
 * sets, checking members, counts, tags and the messages shown. Save takes the tag from the set
 * itself, and GetTxt or GetPic puts the requested tag there, so a read decides where the next save
 * goes. The fixture supplies a temporary plan file with its tables, real image files in the same
 * folder, and a scripted prompt that records the messages.
 */
#include "db/database.h"
#include "scriptedprompt.h"
#include "store/notecollections.h"
#include "store/planschema.h"
#include "views/cpics.h"
#include "views/ctxts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varo {
namespace {

class NoteCollectionsTest : public ::testing::Test
{
protected:
    NoteCollectionsTest() { PlanSchema::createTables(db); }

    // Writes a small red image under the plan's folder and returns its full path. Being below that
    // folder is what lets the path be stored relative to the plan.
    QString picture(const QString &name) const
    {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = dir.filePath(name);
        // QImage::save does not create folders, and a name such as pics/site.png needs one.
        QDir().mkpath(QFileInfo(path).path());
        // EXPECT and not ASSERT: a failed ASSERT returns without a value, which a function
        // returning QString cannot do.
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // Built before db, whose initializer needs the path, and removed after db is gone.
    QTemporaryDir dir;
    Database db = Database::create(dir.filePath(QStringLiteral("plan.npl")));
    ScriptedPrompt prompt;
};

// The part of a text note that varies by case; position, size, colour and font size are worked out
// from the note's number in the test.
struct TextCase
{
    const char *text;
    uint8_t type;
    bool italic, bold, border, leader;
    RECT rect;
    float endX, endY, startY;
};

// The leader ends differ from the whole numbers in rect, 46012.25 against 46012 for example, so a
// store that kept just the rectangle would be noticed. The fractions are exact in a float, which
// the == in sameNote relies on.
const TextCase texts[] = {
    {"plain", 0, false, false, false, false, {}, 0, 0, 0},
    {"framed\r\ntwo lines", 1, true, false, true, false, {3, 0, 46012, 4}, 46012.25f, 4.5f, 0.75f},
    {"宋体 leader", 0, false, true, false, true, {6, 0, 46020, 7}, 46020.5f, 7.25f, 0},
    {"both", 2, true, true, true, true, {0, 0, 0, 0}, 2.5f, 1.5f, 0.5f},
};

// Compares with == and no tolerance. Id is left out, as the test checks it against the position,
// and a member added to CTxt has to be added here too.
bool sameNote(const CTxt &a, const CTxt &b)
{
    return a.mText == b.mText && a.Mleft == b.Mleft && a.Mtop == b.Mtop && a.MWIDTH == b.MWIDTH
           && a.MHEIGHT == b.MHEIGHT && a.Mcolor == b.Mcolor && a.MFONT == b.MFONT && a.MFSIZE == b.MFSIZE
           && a.TxtType == b.TxtType && a.bnItalic == b.bnItalic && a.bnbold == b.bnbold && a.ShowBorder == b.ShowBorder
           && a.ShowDragPoint == b.ShowDragPoint && a.DragStartPointX == b.DragStartPointX
           && a.DragStartPointY() == b.DragStartPointY() && a.DragEndPointX() == b.DragEndPointX()
           && a.DragEndPointY() == b.DragEndPointY();
}

TEST_F(NoteCollectionsTest, TextNotesComeBackMemberByMember)
{
    for (const int16_t set : {1, 2}) {
        CTxtS saved;
        saved.setTag(QStringLiteral("HDT"), set);
        int32_t n = 0;
        for (const TextCase &c : texts) {
            // Counting from 1 makes the notes differ: the first gets 46001.5, 2.25, 81, 21, colour
            // 255 and font size 9.
            ++n;
            const CTxtPtr note = saved.Add(QString::fromUtf8(c.text), 46000.5f + n, 2.25f * n, 80 + n, 20 + n, 255 * n,
                                           QStringLiteral("宋体"), 8 + n, NoteStyle {c.type, c.italic, c.bold}, set,
                                           NoteLeader {c.border, c.leader, &c.rect});
            // The view moves leaders off whole days and rows.
            note->setDragEndPointX(c.endX);
            note->setDragEndPointY(c.endY);
            note->setDragStartPointY(c.startY);
        }
        // Both passes save under HDT in the same database. The second must replace the first's
        // four rows, or the load would bring back eight notes.
        Save(saved, db, set);

        CTxtS loaded;
        EXPECT_TRUE(GetTxt(loaded, QStringLiteral("HDT"), db, set));
        EXPECT_EQ(loaded.Tag(set), QStringLiteral("HDT"));
        ASSERT_EQ(loaded.Count(set), saved.Count(set));
        for (int32_t position = 1; position <= saved.Count(set); ++position) {
            EXPECT_EQ(loaded.Item(position, set)->Id, position);
            EXPECT_TRUE(sameNote(*loaded.Item(position, set), *saved.Item(position, set))) << position;
        }
    }
}

TEST_F(NoteCollectionsTest, ReadingAddsToTheSetAndSavesBackUnderItsTag)
{
    CTxtS notes;
    notes.setTag(QStringLiteral("DW"));
    notes.Add(QStringLiteral("one"), 1, 1, 10, 10, 0, QStringLiteral("宋体"), 9);
    Save(notes, db);

    CTxtS other;
    other.Add(QStringLiteral("mine"), 1, 1, 10, 10, 0, QStringLiteral("宋体"), 9);
    // The read adds the stored note to the one already there, giving 2, and leaves the set tagged
    // DW.
    EXPECT_TRUE(GetTxt(other, QStringLiteral("DW"), db));
    EXPECT_EQ(other.Count(), 2);
    // No tag was set on this collection by hand: the save goes under DW because of the read, and
    // replaces the one row there with two.
    Save(other, db);

    CTxtS again;
    EXPECT_TRUE(GetTxt(again, QStringLiteral("DW"), db));
    EXPECT_EQ(again.Count(), 2);
    // An unknown tag returns false, adds nothing and shows no message.
    EXPECT_FALSE(GetTxt(again, QStringLiteral("NONE"), db));
    EXPECT_EQ(again.Count(), 2);
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_F(NoteCollectionsTest, AnEmptyTagIsReportedAndLeavesTheNotesUnsaved)
{
    CTxtS notes;
    notes.setTag(QStringLiteral("HDT"));
    notes.Add(QStringLiteral("kept"), 1, 1, 10, 10, 0, QStringLiteral("宋体"), 9);
    // The failed read keeps the note in memory but clears the set's tag.
    EXPECT_FALSE(GetTxt(notes, QString(), db));
    EXPECT_EQ(prompt.texts(), QStringList {QStringLiteral("Printer set Not Parameter")});
    EXPECT_EQ(notes.Count(), 1);
    EXPECT_TRUE(notes.Tag().isEmpty());
    // With the tag now empty this save writes nothing, as the read of HDT on the next line
    // confirms by returning false.
    Save(notes, db);
    EXPECT_FALSE(GetTxt(notes, QStringLiteral("HDT"), db));

    CPics pictures;
    pictures.MTname = QStringLiteral("HDT");
    EXPECT_FALSE(GetPic(pictures, QString(), db));
    EXPECT_EQ(prompt.texts().last(), QStringLiteral("P0rinter set Not Parameter"));
    EXPECT_TRUE(pictures.MTname.isEmpty());
}

TEST_F(NoteCollectionsTest, PictureNotesComeBackMemberByMemberWithTheirFilesBesideThePlan)
{
    CPics saved;
    saved.MTname = QStringLiteral("HDT");
    ASSERT_TRUE(saved.Add(picture(QStringLiteral("logo.png")), 46001.5f, 2.25f, 120.5f, 60.25f));
    ASSERT_TRUE(saved.Add(picture(QStringLiteral("pics/site.png")), 46010, 7.75f, 33, 44));
    Save(saved, db);

    {
        // Asks the table directly, because GetPic gives back full paths and would hide how they
        // are stored.
        Recordset stored = db.openRecordset(QStringLiteral("SELECT picS FROM 图形打印 ORDER BY rowid"));
        for (const QString &relative : {QStringLiteral("logo.png"), QStringLiteral("pics/site.png")}) {
            ASSERT_TRUE(stored.next());
            EXPECT_EQ(stored.value(QStringLiteral("picS")).toString(), relative);
        }
    }

    CPics loaded;
    EXPECT_TRUE(GetPic(loaded, QStringLiteral("HDT"), db));
    EXPECT_EQ(loaded.MTname, QStringLiteral("HDT"));
    ASSERT_EQ(loaded.Count(), saved.Count());
    for (int32_t position = 1; position <= saved.Count(); ++position) {
        const CPic &a = *loaded.Item(position);
        const CPic &b = *saved.Item(position);
        EXPECT_EQ(a.Id, position);
        // Cleaned on both sides, since two spellings of a path can name the same file.
        EXPECT_EQ(QDir::cleanPath(a.pSourec), QDir::cleanPath(b.pSourec));
        EXPECT_EQ(a.Pleft, b.Pleft);
        EXPECT_EQ(a.Ptop, b.Ptop);
        EXPECT_EQ(a.Pwidth, b.Pwidth);
        EXPECT_EQ(a.Pheight, b.Pheight);
        // The image itself must have been loaded from the file, not just its path.
        EXPECT_TRUE(a.pic && !a.pic->isNull());
    }
}

TEST_F(NoteCollectionsTest, AMissingPictureIsReportedAndTheOthersRead)
{
    CPics saved;
    saved.MTname = QStringLiteral("HDT");
    const QString gone = picture(QStringLiteral("gone.png"));
    saved.Add(gone, 1, 1, 10, 10);
    saved.Add(picture(QStringLiteral("kept.png")), 2, 2, 20, 20);
    Save(saved, db);
    // Removed after the save, so the table has a row whose file no longer exists.
    QFile::remove(gone);

    CPics loaded;
    // Still true, although one of the two rows was skipped with a message. The picture that was
    // read moves up to position 1.
    EXPECT_TRUE(GetPic(loaded, QStringLiteral("HDT"), db));
    EXPECT_EQ(prompt.texts(), QStringList {QStringLiteral("图片不存在\r不能加载")});
    ASSERT_EQ(loaded.Count(), 1);
    EXPECT_EQ(loaded.Item(1)->Pleft, 2);
}

} // namespace
} // namespace varo
