// Reading one relation-list entry: the rule every reader follows, its
// direct reading of common entries, and the entries it refuses.
#include "base/vbnumbers.h"
#include "model/ctasks.h"
#include "model/relationentry.h"
#include "vberrortesting.h"

#include <QRandomGenerator>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <tuple>
#include <variant>
#include <vector>

namespace varo {

namespace {

struct ReadCase
{
    const char16_t *entry;
    double id;
    RelationEntry::Type type;
    float lag;
    bool fromStart;
    bool idOnly;
};

TEST(RelationEntry, ReadsTheIdTheTypeAfterItsTextAndTheLag)
{
    using E = RelationEntry;
    // The type is looked for after as many characters as the number takes when written out again.
    // For 012FS3 the number is 12, two characters long, so the type text is 2F, which is unknown,
    // and the remaining S3 gives lag 0. For 1e2 the number 100 is as long as the entry, so no type
    // text is left and finish to start applies.
    const ReadCase cases[] = {
        {u"12", 12, E::FinishStart, 0, false, true},
        {u"12SS2", 12, E::StartStart, 2, true, false},
        {u"12FF-1.5", 12, E::FinishFinish, -1.5f, false, false},
        {u"12SF0.3333333", 12, E::StartFinish, 0.3333333f, true, false},
        {u"12FS", 12, E::FinishStart, 0, false, false},
        {u"12FS 2", 12, E::FinishStart, 2, false, false},
        {u"12FS1e3", 12, E::FinishStart, 1000, false, false},
        {u"999999999FS1", 999999999, E::FinishStart, 1, false, false},
        {u"2147483647", 2147483647, E::FinishStart, 0, false, true},
        {u"-2147483648SS1", -2147483648.0, E::StartStart, 1, true, false},
        {u"0", 0, E::FinishStart, 0, false, true},
        // An empty piece reads as work 0.
        {u"", 0, E::FinishStart, 0, false, false},
        // The type sits after the decimal text of the number, whatever the entry wrote.
        {u"012FS3", 12, E::Unknown, 0, false, false},
        {u"1.5FS2", 1.5, E::FinishStart, 2, false, false},
        {u"1e2", 100, E::FinishStart, 0, false, false},
        {u"@12", 0, E::Unknown, 0, false, false},
        {u"12S", 12, E::Unknown, 0, true, false},
        {u"12XY3", 12, E::Unknown, 3, false, false},
    };
    for (const ReadCase &c : cases) {
        const RelationEntry entry = RelationEntry::parse(c.entry);
        const std::string label = QString::fromUtf16(c.entry).toStdString();
        EXPECT_EQ(entry.id, c.id) << label;
        EXPECT_EQ(entry.type, c.type) << label;
        EXPECT_EQ(entry.lag, c.lag) << label;
        EXPECT_EQ(entry.fromStart, c.fromStart) << label;
        EXPECT_EQ(entry.idOnly, c.idOnly) << label;
        // The number alone must agree with the full reading.
        EXPECT_EQ(RelationEntry::leadingNumber(c.entry), c.id) << label;
    }
}

TEST(RelationEntry, RefusesIdsBeyond32BitsAndLagsBeyondASingleButNamesThemLeniently)
{
    const char16_t *tooLarge[] = {
        u"99999999999SS2", u"2147483648", u"-2147483649FS1", u"1e10", u"10FS1e40", u"10SS-1e40", u"10FF3.5e38",
    };
    for (const char16_t *text : tooLarge) {
        const QStringView entry(text);
        const std::string label = entry.toString().toStdString();
        EXPECT_EQ(errorNumberOf([&] { RelationEntry::parse(entry); }), VbError::Overflow) << label;
        // leadingNumber does not raise the error; it returns the value as Val reads it, however
        // large.
        EXPECT_EQ(RelationEntry::leadingNumber(entry), vb::Val(entry)) << label;
    }
    // Just below the largest float, about 3.4028e38, while the 3.5e38 above lies beyond it.
    EXPECT_EQ(RelationEntry::parse(u"10FF3.4e38").lag, 3.4e38f);
    EXPECT_EQ(RelationEntry::workId(99999999999.0), std::nullopt);
    // Only whole numbers within 32 bits can name a work; others give nullopt.
    EXPECT_EQ(RelationEntry::workId(1.5), std::nullopt);
    EXPECT_EQ(RelationEntry::workId(-7), -7);
}

// The rule itself, read through Val and texts only.
struct ByTheRule
{
    // Works out the expected reading slowly and plainly, so that the shortcuts in
    // RelationEntry::parse can be compared with it. It never raises an error itself but notes in
    // refused that parse has to.
    explicit ByTheRule(const QString &entry)
    {
        id = vb::Val(entry);
        // Whole numbers below 1e15 are written as plain digits, others with up to 15 significant
        // digits. Only the length matters: 1.5 takes three characters, so in 1.5FS2 the type
        // starts at the fourth.
        const qsizetype idLength = (id == std::trunc(id) && std::abs(id) < 1e15 ? QString::number(qint64(id))
                                                                                : QString::number(id, 'g', 15))
                                       .size();
        const QString typeText = entry.mid(idLength, 2);
        const QString types[] = {u"FS"_qs, u"SS"_qs, u"FF"_qs, u"SF"_qs};
        // No type text at all means finish to start, while text that matches none of the four
        // stays unknown.
        type = typeText.isEmpty() ? RelationEntry::FinishStart : RelationEntry::Unknown;
        // The index is cast to the enum, so types must list the texts in the order of
        // RelationEntry::Type.
        for (int t = 0; t < 4; ++t) {
            if (typeText == types[t])
                type = RelationEntry::Type(t);
        }
        // A lone S counts as well, even though the type is then unknown.
        fromStart = typeText.startsWith(u'S');
        // A lag is read only when both type characters are present, so 12S has none while 12XY3
        // has lag 3.
        lag = typeText.size() == 2 ? vb::Val(entry.mid(idLength + 2)) : 0;
        // A bare entry is what the collections take for a work's key.
        idOnly = CTasks::idOfKey(entry).has_value();
        // Written as negated range checks so that a NaN would also count as refused.
        refused = !(id >= -2147483648.0 && id <= 2147483647.0)
                  || !(std::abs(lag) <= double(std::numeric_limits<float>::max()));
    }

    double id;
    RelationEntry::Type type;
    bool fromStart;
    double lag;
    bool idOnly;
    bool refused;
};

TEST(RelationEntry, AnyTextReadsByTheRule)
{
    // Digits, F and S are repeated to make them more frequent, so that many random entries
    // resemble real ones. The rest brings in signs, exponents, spaces and the ampersand prefixes
    // that Val knows.
    const QString alphabet = u"0123456789000111FFFFSSSS..--+eED&H @x"_qs;
    // A fixed seed makes every run test the same texts, so a failure can be repeated.
    QRandomGenerator random(2024);
    for (int round = 0; round < 20000; ++round) {
        QString entry;
        // The length runs from 0 to 11, which includes the empty entry.
        for (int i = random.bounded(12); i > 0; --i)
            entry += alphabet[random.bounded(int(alphabet.size()))];
        const ByTheRule expected(entry);
        const std::string label = entry.toStdString();
        ASSERT_EQ(RelationEntry::leadingNumber(entry), expected.id) << label;
        if (expected.refused) {
            ASSERT_EQ(errorNumberOf([&] { RelationEntry::parse(entry); }), VbError::Overflow) << label;
            continue;
        }
        const RelationEntry read = RelationEntry::parse(entry);
        ASSERT_EQ(read.id, expected.id) << label;
        ASSERT_EQ(read.type, expected.type) << label;
        ASSERT_EQ(read.fromStart, expected.fromStart) << label;
        // The expected lag is a double and has to be narrowed before an exact comparison with the
        // stored float.
        ASSERT_EQ(read.lag, float(expected.lag)) << label;
        ASSERT_EQ(read.idOnly, expected.idOnly) << label;
    }
}

auto fieldsOf(const RelationEntry &e)
{
    // Gathers the fields into a tuple so that two entries can be compared at once.
    return std::tuple(e.id, e.type, e.lag, e.fromStart, e.idOnly);
}

// The entries of a list as the calculation reads them, or the error number:
// the whole list at once, or piece by piece by the rule.
std::variant<std::vector<RelationEntry>, int> readList(QStringView list, bool eachPiece)
{
    std::vector<RelationEntry> entries;
    const int error = errorNumberOf([&] {
        if (!eachPiece) {
            RelationEntry::parseEach(list, [&](const RelationEntry &entry) { entries.push_back(entry); });
            return;
        }
        QList<QStringView> pieces = list.split(u';');
        // Text after the last semicolon is not an entry: 1;2 yields only 1, and a list without a
        // semicolon yields nothing.
        pieces.removeLast();
        for (QStringView piece : pieces) {
            // An id beyond the 32-bit range names no work: the calculation
            // takes the number alone and reads no further.
            const double id = RelationEntry::leadingNumber(piece);
            // Here parse would raise an overflow, but the list reading keeps the id and leaves the
            // other fields at their defaults. A lag that is too large still raises the error
            // through parse below.
            if (!(id >= -2147483648.0 && id <= 2147483647.0)) {
                RelationEntry beyond;
                beyond.id = id;
                entries.push_back(beyond);
                continue;
            }
            entries.push_back(RelationEntry::parse(piece));
        }
    });
    // Entries read before the error are dropped, so a failing list is compared by its error number
    // alone.
    if (error != 0)
        return error;
    return entries;
}

TEST(RelationEntry, AListReadsAsItsPiecesBeforeTheLastSemicolon)
{
    // Semicolons are frequent, so the lists often contain short and empty pieces.
    const QString alphabet = u"0123456789;;;;;FFSS..-e@ "_qs;
    QRandomGenerator random(77);
    for (int round = 0; round < 5000; ++round) {
        QString list;
        for (int i = random.bounded(30); i > 0; --i)
            list += alphabet[random.bounded(int(alphabet.size()))];
        const auto expected = readList(list, true);
        const auto read = readList(list, false);
        // Both must hold the same kind of result before std::get is used on them; it throws for
        // the wrong kind.
        ASSERT_EQ(read.index(), expected.index()) << list.toStdString();
        if (const auto *error = std::get_if<int>(&expected)) {
            ASSERT_EQ(std::get<int>(read), *error) << list.toStdString();
            continue;
        }
        const auto &want = std::get<0>(expected);
        const auto &got = std::get<0>(read);
        // The sizes must match first, because the loop indexes both vectors.
        ASSERT_EQ(got.size(), want.size()) << list.toStdString();
        for (size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(fieldsOf(got[i]), fieldsOf(want[i])) << list.toStdString() << " entry " << i;
    }
}

} // namespace

} // namespace varo
