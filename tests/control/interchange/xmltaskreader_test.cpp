/*
 * Checks how one task element of a plan document is turned back into a work, and how the text of a
 * single value is read. ReadXmlTaskElements fills a new work, hands the plan's id out through a
 * separate string and collects a line for each value it passes over, so the tests look at the work
 * and at those lines together. A round trip through WriteTaskXML ties reader and writer to each
 * other. The XmlFieldValue tests go below that level and hold the UTF-16 and UTF-8 readings of a
 * text against each other and against expected values.
 */
#include "smallplan.h"

#include "interchange/xmlfieldvalue.h"
#include "interchange/xmlplandocument.h"
#include "interchange/xmlskipped.h"
#include "interchange/xmltaskreader.h"
#include "xml/xmldocument.h"
#include "xml/xmlnodelist.h"

#include "base/dayserial.h"
#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "qstringprinter.h"

#include <QFile>
#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>

namespace varo {

namespace {

QString golden()
{
    QFile file(QStringLiteral(VARO_INTERCHANGE_DATA "/smallplan.xml"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

//! The children of a "task" element as "name=text" lines, but the plan dates, which the calculation derives.
QStringList storedFields(const XmlNode &task)
{
    // Order is kept, so two equal lists mean the same elements in the same sequence. The plan
    // dates are dropped because a work that was only read has not been calculated.
    QStringList fields;
    for (const XmlNode child : task.childNodes())
        if (child.baseName() != u"startdate" && child.baseName() != u"enddate")
            fields << child.baseName() + u'=' + child.text();
    return fields;
}

//! A work read from a "task" element holding \a children; what was passed over goes into \a skipped.
CTaskPtr readTask(const QString &children, CProject &project, QString &planGID, XmlSkipped &skipped)
{
    XmlDocument doc;
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns one.
    EXPECT_TRUE(doc.loadXML(QStringLiteral("<task>") + children + QStringLiteral("</task>")));
    return ReadXmlTaskElements(doc.documentElement(), project, planGID, skipped);
}

//! The same, checking that nothing was passed over.
CTaskPtr readTask(const QString &children, CProject &project, QString &planGID)
{
    XmlSkipped skipped;
    CTaskPtr work = readTask(children, project, planGID, skipped);
    // A caller that expects a value to be refused must use the overload taking skipped, as this
    // one fails the test on any line.
    EXPECT_EQ(skipped.lines(), QStringList());
    return work;
}

//! \a text in UTF-8, kept until the next call.
std::string_view utf8(const char16_t *text)
{
    // The buffer is static so that the returned view outlives the call. The next call replaces it,
    // so use at most one result per statement and do not store it.
    static QByteArray kept;
    kept = QString::fromUtf16(text).toUtf8();
    return {kept.constData(), size_t(kept.size())};
}

// For tests that look only at the work: the project and the plan's id are thrown away, so each
// call starts from a new project.
CTaskPtr readTask(const QString &children)
{
    CProject project;
    QString planGID;
    return readTask(children, project, planGID);
}

} // namespace

// Every element the writer writes comes back into its member: written again, each work gives the same elements.
TEST(XmlTaskReader, ReadsBackEveryElementTheWriterWrites)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(golden()));
    const XmlNodeList tasks = doc.node().selectSingleNode(QStringLiteral("//tasks")).childNodes();
    ASSERT_EQ(tasks.length(), 4);
    // Supplies the rest of the content that WriteTaskXML needs; the work written is the one just
    // read, not the plan's own.
    const SmallPlan plan;
    for (const XmlNode task : tasks) {
        CProject project;
        QString planGID;
        XmlSkipped skipped;
        const CTaskPtr work = ReadXmlTaskElements(task, project, planGID, skipped);
        EXPECT_TRUE(skipped.isEmpty());
        XmlPlanContent content = plan.content();
        // The plan's id is not kept in the work, so it has to be carried over by hand, or the
        // PlanGID element would not come back as it was read.
        content.planGID = planGID;
        XmlDocument again;
        XmlNode root = again.node().appendChild(again.createElement(QStringLiteral("tasks")));
        WriteTaskXML(content, *work, again, root);
        EXPECT_EQ(storedFields(root.childNodes().item(0)), storedFields(task));
    }
}

TEST(XmlTaskReader, KeepsTheWritersSpellingsAndWideValues)
{
    CProject project;
    QString planGID;
    const CTaskPtr work =
        readTask(QStringLiteral("<id>40000</id><ns>70000</ns><ne>-70000</ne><drawy>100000</drawy>"
                                "<contractid>007</contractid><contractid>8</contractid>"
                                "<readonly>True</readonly><PlanGID>{G}</PlanGID><flow>99</flow><break>1</break>"),
                 project, planGID);
    EXPECT_EQ(work->Id, 40000);
    EXPECT_EQ(work->Ns, 70000);
    EXPECT_EQ(work->Ne, -70000);
    EXPECT_EQ(work->drawY, 100000);
    // The contract id is text: read as a number, 007 would lose its zeros.
    EXPECT_EQ(work->ContractID, QStringLiteral("007"));
    EXPECT_TRUE(work->readOnly);
    EXPECT_EQ(planGID, QStringLiteral("{G}"));
    EXPECT_EQ(work->Flow, 99);
    EXPECT_TRUE(work->Break);
    EXPECT_EQ(project.taskMaxID, 0) << "a work with its own id reserves none";

    EXPECT_EQ(readTask(QStringLiteral("<contractid>A7</contractid>"))->ContractID, QStringLiteral("A7"));
    // The spellings older documents were read by.
    const CTaskPtr older = readTask(QStringLiteral("<ReadOnly>true</ReadOnly><plangid>{H}</plangid>"), project, planGID);
    // Both capitalisations of these two element names are accepted, and so are both True and true
    // as the value.
    EXPECT_TRUE(older->readOnly);
    EXPECT_EQ(planGID, QStringLiteral("{H}"));
}

TEST(XmlTaskReader, AnElementMissingOrEmptyLeavesTheNewWorksDefault)
{
    CProject project;
    project.taskMaxID = 120;
    QString planGID;
    // The unknown element other is ignored without a line in skipped, which this overload of
    // readTask checks. An empty plantime counts as missing, not as a bad value.
    const CTaskPtr work = readTask(QStringLiteral("<plantime/><other>5</other><name></name>"), project, planGID);
    // With no id in the element a new one is reserved from the project: the highest is 120, so the
    // next is 130.
    EXPECT_EQ(work->Id, 130);
    EXPECT_EQ(work->PlanTime, 1.0f);
    EXPECT_EQ(work->BLevel, 1);
    EXPECT_EQ(work->Name, QString()) << "a text is taken as it stands, empty too";
    // Without a name element the new work's default stays, unlike the empty element above, which
    // clears it.
    EXPECT_EQ(readTask(QString())->Name, QStringLiteral("temp"));
    EXPECT_EQ(readTask(QStringLiteral("<plantime>\u3000 </plantime>"))->PlanTime, 1.0f)
        << "blanks beyond ASCII are blanks";
}

// A text that is no value of its member, or longer than its column keeps, is passed over alone and told,
// naming element and text; the member keeps the new work's value and the rest of the work is read.
TEST(XmlTaskReader, ABadValueIsPassedOverNamingElementAndValue)
{
    // Some of these are no number or date at all, others do not fit their type: 3000000000 is
    // beyond 2147483647, 40000 beyond 32767 and 1e39 beyond the largest float. Such texts are told
    // as invalid, without the range that the test of plan limits below expects.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"id", u"abc"},          {u"id", u"0"},           {u"id", u"-3"},        {u"id", u"3000000000"},
        {u"blevel", u"40000"},    {u"plantime", u"1e39"},  {u"tes", u"inf"},      {u"facte", u"2024-13-01"},
        {u"forcetime", u"soon"},  {u"break", u"maybe"},    {u"kind", u"1,5"},     {u"nameleft", u"x"},
    };
    for (const auto &[element, value] : cases) {
        const QString name = QString::fromUtf16(element);
        const QString text = QString::fromUtf16(value);
        SCOPED_TRACE(name.toStdString());
        CProject project;
        QString planGID;
        XmlSkipped skipped;
        // The remark comes after the bad element on purpose: finding it in the work proves that
        // reading went on.
        const CTaskPtr work = readTask(u'<' + name + u'>' + text + QStringLiteral("</") + name
                                           + QStringLiteral("><remark>后</remark>"),
                                       project, planGID, skipped);
        EXPECT_EQ(skipped.lines(), QStringList {QStringLiteral("元素 %1 的值“%2”无效").arg(name, text)});
        EXPECT_EQ(work->PlanTime, 1.0f);
        EXPECT_EQ(work->BLevel, 1);
        // A refused id still leaves the work with a usable positive one, also when the text was 0
        // or -3.
        EXPECT_GT(work->Id, 0);
        EXPECT_EQ(work->remark, u"后"_qs);
    }
    // Texts as long as their columns keep are taken; one character more is passed over.
    const struct
    {
        QString element;
        int most;
        QString CTask::*member;
    } widths[] = {{u"name"_qs, 180, &CTask::Name},
                  {u"wbs"_qs, 255, &CTask::WBS},
                  {u"unit"_qs, 30, &CTask::Unit},
                  {u"remark"_qs, 65535, &CTask::remark}};
    for (const auto &[element, most, member] : widths) {
        SCOPED_TRACE(element.toStdString());
        // Tries each column at its limit and one past it, for example 180 and 181 characters for
        // the name.
        for (const int length : {most, most + 1}) {
            CProject project;
            QString planGID;
            XmlSkipped skipped;
            // Both texts go into one arg call, which fills the two %1 places with the element's
            // name and %2 with its content.
            const CTaskPtr work = readTask(QStringLiteral("<%1>%2</%1>").arg(element, QString(length, u'长')), project,
                                           planGID, skipped);
            EXPECT_EQ(skipped.lines(), length > most ? QStringList {QStringLiteral("元素 %1 的值长于 %2 个字").arg(element).arg(most)}
                                                     : QStringList());
            // The member pointer picks the field that belongs to the element. An overlong text
            // must be dropped whole, not cut to the width, so the field equals the text exactly
            // when it fits.
            EXPECT_EQ((*work).*member == QString(length, u'长'), length <= most);
        }
    }
}

// A value the plan cannot hold is passed over as a bad one is, told with the range; the bounds are taken.
TEST(XmlTaskReader, AValueOutsideWhatThePlanHoldsIsPassedOverNamingTheRange)
{
    // These are the endings of the expected messages; the case table pairs each refused value with
    // one of them.
    const QString durations = u"不在 0 到 2958458 之间"_qs;
    const QString percents = u"不在 0 到 100 之间"_qs;
    const QString dates = u"不在 1900-01-07 到 9999-12-31 之间"_qs;
    // The kinds are a list and not a span, so 1 is refused although it lies between 0 and 5.
    const QString kinds = u"不是 0、2、3、4、5 之一"_qs;
    const QString levels = u"不在 1 到 64 之间"_qs;
    const QString constraints = u"不在 0 到 2 之间"_qs;
    const struct
    {
        const char16_t *element;
        const char16_t *value;
        QString range; // empty: taken
    } cases[] = {
        {u"plantime", u"-5", durations},       {u"plantime", u"1e23", durations},
        {u"plantime", u"2958459", durations},  {u"plantime", u"0", {}},
        {u"plantime", u"2958458", {}},         {u"percent1", u"5000", percents},
        {u"percent1", u"-50", percents},       {u"percent1", u"100", {}},
        {u"percent2", u"5000", percents},      {u"percent2", u"-1", percents},
        {u"percent2", u"100", {}},             {u"facts", u"1899-12-31", dates},
        {u"facte", u"1900-01-06T23:00:00", dates}, {u"forcetime", u"0100-01-01", dates},
        {u"forcetime1", u"1900-01-07", {}},    {u"facte", u"0:00:00", {}},
        {u"forcetime", u"9999-12-31T23:59:59", {}}, {u"kind", u"99", kinds},
        {u"kind", u"-1", kinds},               {u"kind", u"1", kinds},
        {u"kind", u"6", kinds},                {u"kind", u"5", {}},
        {u"kind", u"0", {}},                   {u"blevel", u"99", levels},
        {u"blevel", u"-5", levels},            {u"blevel", u"0", levels},
        {u"blevel", u"64", {}},                {u"forcetype", u"99", constraints},
        {u"forcetype", u"-1", constraints},    {u"forcetype", u"2", {}},
    };
    // The date limits go by the day: 1900-01-06T23:00:00 is still too early, while
    // 9999-12-31T23:59:59 is taken with its time. The text 0:00:00 lies outside the limits but is
    // taken, since it is how the writer spells a date that was never set.
    for (const auto &[element, value, range] : cases) {
        const QString name = QString::fromUtf16(element);
        const QString text = QString::fromUtf16(value);
        SCOPED_TRACE(QString(name + u' ' + text).toStdString());
        CProject project;
        QString planGID;
        XmlSkipped skipped;
        const CTaskPtr work = readTask(QStringLiteral("<%1>%2</%1><remark>后</remark>").arg(name, text), project,
                                       planGID, skipped);
        EXPECT_EQ(skipped.lines(), range.isEmpty() ? QStringList()
                                                   : QStringList {QStringLiteral("元素 %1 的值“%2”").arg(name, text)
                                                                  + range});
        EXPECT_EQ(work->remark, u"后"_qs);
        if (!range.isEmpty()) {
            EXPECT_EQ(work->PlanTime, 1.0f);
            // A case sets at most one of the fields added here and in the next check, so a sum of
            // zero means that no refused value slipped into a member.
            EXPECT_EQ(work->percent1 + work->percent2, 0.0f);
            EXPECT_EQ(work->factS + work->factE + work->forceTime + work->forceTime1, 0.0);
            EXPECT_EQ(work->kind, 一般工作);
            EXPECT_EQ(work->BLevel, 1);
            EXPECT_EQ(work->forceType, 0);
        }
    }
}

TEST(XmlFieldValue, ReadsDatesAsTheWriterAndOlderDocumentsGiveThem)
{
    const double day = vb::toSerial(QDate(2024, 3, 5));
    // A time is a fraction of a day: 08:30 is 8.5 / 24, about 0.354.
    const double morning = day + 8.5 / 24;
    // Slashes, single digits and surrounding blanks are accepted, and a time alone falls on day
    // zero. A day that does not exist, such as 2024-02-30, an hour of 25, trailing characters or a
    // bare serial number give no value at all.
    const std::pair<const char16_t *, std::optional<double>> cases[] = {
        {u"2024-03-05", day},
        {u"2024-03-05T08:30:00", morning},
        {u"2024-03-05T08:30:00.250", morning + 0.25 / 86400},
        {u"2024/3/5 8:30:00", morning},
        {u" 2024-3-5 ", day},
        {u"0:00:00", 0.0},
        {u"12:00:00", 0.5},
        {u"1899-12-29T06:00:00", -1.25},
        {u"2024-02-30", std::nullopt},
        {u"2024-03-05T25:00:00", std::nullopt},
        {u"2024-03-05x", std::nullopt},
        {u"45356", std::nullopt},
        {u"", std::nullopt},
    };
    for (const auto &[text, expected] : cases) {
        const std::optional<double> read = XmlFieldValue::date(QStringView(text));
        EXPECT_EQ(read.has_value(), expected.has_value()) << QString::fromUtf16(text).toStdString();
        // Compared exactly, since both readings start from the same text and must not differ even
        // in the last bit.
        EXPECT_EQ(XmlFieldValue::date(utf8(text)), read) << "read from UTF-8";
        if (read && expected) {
            // The tolerance of 1e-9 day is under a tenth of a millisecond, so it forgives rounding
            // but would still catch a lost quarter second.
            EXPECT_NEAR(*read, *expected, 1e-9) << QString::fromUtf16(text).toStdString();
        }
    }
}

// Plain decimals take a quicker road than other numbers: both must give what the general reading gives.
TEST(XmlFieldValue, ReadsNumbersAsTheGeneralReadingDoes)
{
    // The list mixes plain decimals with exponents, signs, blanks, full-width digits and broken
    // numbers. 3.4028235e38 is a close case: as a double it is slightly above FLT_MAX, so it must
    // be refused even though rounding to float would bring it back to FLT_MAX.
    const char16_t *const texts[] = {
        u"12", u"-42", u"123456789012345", u"-3.5", u"007", u"-0", u"0.1", u"3e-05", u"1E+5", u"2.5e2", u"1e39",
        u"-1e39", u"1e400", u"1e-400",
        u"3.4028235e38", u"123456789012345678901234567890123", u".5", u"1.", u"+1", u" 12 ", u"1,5", u"&H10",
        u"1e", u"1.e5", u"--1", u"1-", u"12a", u"", u"-", u"\uFF11\uFF12", u"\u00A012",
    };
    for (const char16_t *text : texts) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        std::optional<double> general;
        try {
            // A text that is no number raises VbError here, which leaves general empty; the field
            // reading must then give no value instead of raising.
            general = vb::toNumber(QStringView(text));
        } catch (const VbError &) {
        }
        // An infinite result counts as no value, because a field must not take one.
        if (general && !std::isfinite(*general))
            general.reset();
        const std::optional<float> single = XmlFieldValue::single(QStringView(text));
        // The limit is tested on the double, before any rounding to float.
        EXPECT_EQ(single.has_value(), general && std::fabs(*general) <= double(FLT_MAX));
        if (single && general) {
            EXPECT_EQ(*single, float(*general));
        }
        const std::optional<int32_t> whole = XmlFieldValue::int32(QStringView(text));
        // The bound is the same on both sides, so a magnitude of 2147483648 or more has no whole
        // value: 123456789012345 is refused here though it is a valid single.
        EXPECT_EQ(whole.has_value(), general && std::fabs(*general) < 2147483648.0);
        if (whole && general) {
            // Fractions are rounded, not cut off, and halves go to the even neighbour: -3.5 gives
            // -4 and 0.1 gives 0.
            EXPECT_EQ(*whole, int32_t(std::nearbyint(*general)));
        }
        // The streaming reader's road, from UTF-8, gives the same.
        EXPECT_EQ(XmlFieldValue::single(utf8(text)), single);
        EXPECT_EQ(XmlFieldValue::int32(utf8(text)), whole);
        // For int16 and boolean only the agreement of the two encodings is checked, not the value
        // against the general reading.
        EXPECT_EQ(XmlFieldValue::int16(utf8(text)), XmlFieldValue::int16(QStringView(text)));
        EXPECT_EQ(XmlFieldValue::boolean(utf8(text)), XmlFieldValue::boolean(QStringView(text)));
    }
}

} // namespace varo
