/*
 * Checks how the settings of a plan or of a style are written to two key and value tables, one for
 * numbers and one for texts, and read back into a control. A table of members drives the broad
 * tests: each entry pairs a key with code that changes and reads one member, so a test can change
 * them all, save, load into a second control and compare. The other tests insert rows by hand to
 * show what a load makes of values that SaveSettings would not write. Loads act on a control that
 * has its defaults and project start already, since some results depend on what the member held
 * before.
 */
#include "liveplan.h"
#include "vberrortesting.h"

#include "device/printset.h"
#include "store/newplansettings.h"
#include "store/settingsstore.h"

#include <QSet>
#include <functional>
#include <stdexcept>
#include <gtest/gtest.h>

namespace varo {
namespace {

// These helpers return references, so the macros below can both assign to and read from the same
// expression. They need a control whose printSet and charts exist.
PrintSet &ps(ControlState &s) { return *s.printSet; }
CHDT &hdt(ControlState &s) { return *s.printSet->mHDT; }
CDWLT &dwlt(ControlState &s) { return *s.printSet->mDWLT; }
CSWLT &swlt(ControlState &s) { return *s.printSet->mSWLT; }
CZYT &zyt(ControlState &s) { return *s.printSet->mZYT; }
// Both rulers are taken from the bar chart's axis. The other charts that draw an axis hold the
// same RulerSet, which the round trip test checks.
CTimeRuler &mainRuler(ControlState &s) { return *hdt(s).RulerSet->MainRuler(); }
CTimeRuler &dayRuler(ControlState &s) { return *hdt(s).RulerSet->Ruler(0); }

const double projectStart = 46000; // 9 December 2025

// A member kept under a key: a value of its own, and what a plan without the
// key gives (invalid: the member keeps its value). The value differs from
// that default, so a key that is not read back shows.
struct Member
{
    QString key;
    // Both functions take the control as an argument and capture nothing, so one entry serves the
    // saving control and the reading one alike.
    std::function<void(ControlState &)> change;
    std::function<QVariant(ControlState &)> read;
    QVariant value;
    QVariant fallback;
};

// The member expression is pasted into both lambdas and must name the control s, which is their
// parameter. FIELD("HDT_ROWHEIGHT", hdt(s).RowHeight, 345, 270) thus yields one lambda that
// assigns 345 and one that returns the row height. As nothing is captured, value may use constants
// of this file but no local variable.
#define FIELD(key, member, value, fallback)                                                                          \
    Member {QStringLiteral(key), [](ControlState &s) { member = value; },                                           \
            [](ControlState &s) { return QVariant(member); }, QVariant(value), QVariant(fallback)}
// For members reached through a getter and a setter. The owner is given apart from the two names,
// so that owner.set(value) and owner.get() can be formed from it.
#define PROPERTY(key, owner, get, set, value, fallback)                                                               \
    Member {QStringLiteral(key), [](ControlState &s) { owner.set(value); },                                         \
            [](ControlState &s) { return QVariant(owner.get()); }, QVariant(value), QVariant(fallback)}
// A ruler's unit and style share one key and are stored as one text with a bar between them, for
// example 周|第1周. The expected value is built by joining adjacent literals, so unitText and
// styleText must be string literals, not QString expressions.
#define LABEL(key, ruler, unitText, styleText, fallback)                                                              \
    Member {QStringLiteral(key),                                                                                      \
            [](ControlState &s) {                                                                                     \
                ruler.setScales(QStringLiteral(unitText));                                                            \
                ruler.setStyle(QStringLiteral(styleText));                                                            \
            },                                                                                                        \
            [](ControlState &s) { return QVariant(QString(ruler.Scales() + u'|' + ruler.style())); },               \
            QVariant(QStringLiteral(unitText "|" styleText)), QVariant(QStringLiteral(fallback))}
// Each font is spread over three keys, but the print set takes it as a whole. The lambda therefore
// fetches the font, changes one part and sets it again, which keeps the parts changed by the
// entries before it. The setter's name comes from token pasting: TitleFont becomes setTitleFont,
// so the font argument must be the getter's exact name.
#define FONT(key, font, part, value, fallback)                                                                        \
    Member {QStringLiteral(key),                                                                                      \
            [](ControlState &s) {                                                                                     \
                FontType f = ps(s).font();                                                                            \
                f.part = value;                                                                                       \
                ps(s).set##font(f);                                                                                   \
            },                                                                                                        \
            [](ControlState &s) { return QVariant(ps(s).font().part); }, QVariant(value), QVariant(fallback)}

// The tests ask isValid() to tell this marker from a real default. It has to stand before
// planMembers, which copies it while being built: objects at namespace scope in one file are
// initialised in the order of their definitions.
const QVariant kept;

// Every key a plan keeps. The bar chart is the active kind, so the ruler
// labels are those of its axis.
const std::vector<Member> planMembers = {
    FIELD("HDT_StartEndLine", hdt(s).bnShowStartEndLine, false, true),
    PROPERTY("HDT_comBarH", hdt(s), HdtComBarHCM, setHdtComBarHCM, 0.25f, 0.3f), // none stored: the bar height
    PROPERTY("HdtBarHeightCM", hdt(s), HdtBarHeightCM, setHdtBarHeightCM, 0.5f, 0.3f),
    FIELD("HDT_ROWHEIGHT", hdt(s).RowHeight, 345, 270),
    FIELD("HDT_TSTYLE", hdt(s).TStyle, 3, 5),
    FIELD("HDT_HDFREE", hdt(s).HdFree, QStringLiteral("LOG,FRE,SCH,"), QStringLiteral("LOG,NAM,")),
    FIELD("HDT_PSTYLE", hdt(s).Pstyle, QStringLiteral("计划"), QStringLiteral("无")),
    FIELD("HDT_RelC", ps(s).SetRelC, true, false),
    FIELD("HDT_SHOWFORCETIME", hdt(s).blnShowForceTime, false, true),
    FIELD("HDT_HorLineType", hdt(s).intHorLineType, 1, 0),
    FIELD("HDT_HorLineInterval", hdt(s).intHorLineInterval, 3, 1),
    FIELD("DWLT_ROWHEIGHT", dwlt(s).RowHeight, 400, 567),
    FIELD("dwltLineWidth", s.dwltLineWidth, 1.5f, 1.0f),
    FIELD("dwltTxtAli", dwlt(s).txtAli, 2, 1),
    FIELD("DWLT_PSTYLE", dwlt(s).Pstyle, QStringLiteral("无数字"), QStringLiteral("有数字")),
    FIELD("DwltNodeSize", s.DwltNodeSize, 12, 9),
    FIELD("DWLT_TSTYLE", dwlt(s).TStyle, 3, 1),
    FIELD("SetBH", ps(s).SetBH, false, true),
    FIELD("SWLT_PSTYLE", swlt(s).Pstyle, QStringLiteral("最早"), QStringLiteral("最早最迟")),
    FIELD("DWLT_HDFREE", dwlt(s).HdFree, QStringLiteral("SCH,"), QStringLiteral("LOG,NAM,")),
    FIELD("TimeRuler_Vert", s.TimeRuler_Vert, 1, 0),
    LABEL("MainTimeRuler_style", mainRuler(s), "周", "第1周", "月|2001年1月"),
    PROPERTY("MainTimeRuler_Interval", mainRuler(s), Interval, setInterval, 2, 1),
    LABEL("TimeRuler_style", dayRuler(s), "旬", "上中下", "天|1,2,3-31"),
    PROPERTY("TimeRuler_Interval", dayRuler(s), Interval, setInterval, 3, 1),
    FIELD("DWLT_TimeRulerHeight", dwlt(s).TimeRulerHeight, 1.25f, 1.0f),
    FIELD("HDT_TimeRulerHeight", hdt(s).TimeRulerHeight, 1.5f, 1.0f),
    FIELD("ZYT_TimeRulerHeight", zyt(s).TimeRulerHeight, 0.75f, 1.0f),
    PROPERTY("DWLT_PFDSX", dwlt(s), PFDSX, setPFDSX, 2.0f, 1.0f),
    PROPERTY("SWLT_PFDSX", swlt(s), PFDSX, setPFDSX, 1.5f, 1.0f),
    PROPERTY("HDT_PFDSX", hdt(s), PFDSX, setPFDSX, 2.5f, 1.0f),
    PROPERTY("ZYT_PFDSX", zyt(s), PFDSX, setPFDSX, 0.5f, 1.0f),
    FIELD("HDT_drawPFDSX", ps(s).HDT_drawPFDSX, 0.75f, 1.0f),
    FIELD("Swlt_drawPFDSX", ps(s).Swlt_drawPFDSX, 1.25f, 1.0f),
    FIELD("PaperSize", ps(s).PaperSize, 256, 9),
    FIELD("PaperWidth", ps(s).pHcm, 42.0f, kept), // read only for the paper size 256
    FIELD("PaperHeight", ps(s).pWcm, 29.5f, kept),
    PROPERTY("Orientation", ps(s), Orientation, setOrientation, 1, 2),
    FIELD("PnumX", ps(s).PnumX, 3, 1),
    FIELD("PnumY", ps(s).PnumY, 2, 1),
    FIELD("blnFit", ps(s).blnFit, true, false),
    FIELD("aLLB", ps(s).aLLB, false, true),
    FIELD("UpCm", ps(s).bUPcm, 2.0f, 1.5f),
    FIELD("DownCm", ps(s).bDOWNcm, 2.5f, 1.5f),
    FIELD("LCm", ps(s).bLcm, 1.0f, 1.5f),
    FIELD("RCm", ps(s).bRcm, 0.5f, 1.5f),
    FIELD("TitleCm", ps(s).bTitleCm, 3.0f, 1.5f),
    FIELD("LinkWidthCm", ps(s).LinkWidthCM, 0.5f, 0.0f),
    FIELD("PreSpace", ps(s).PreSpace, 1.25f, 0.0f),
    FIELD("PriRemarkW", ps(s).PriRemarkW, 300.0f, 250.0f),
    FIELD("PriRemarkH", ps(s).PriRemarkH, 120.0f, 150.0f),
    FIELD("SetRemark", ps(s).SetRemark, false, true),
    FIELD("SetRemarkHV", ps(s).SetRemarkHV, true, false),
    FIELD("SetTatal", ps(s).SetTatal, true, false),
    FIELD("SetDownTatal", ps(s).SetDownTatal, false, true),
    FIELD("ZDecimal", ps(s).ZDecimal, 3, 2),
    FIELD("SetPX", ps(s).SetPX, 4, 1),
    FIELD("SetPY", ps(s).SetPY, 5, 1),
    FIELD("WYBC", ps(s).WYBC, 0x123456, 16711680),
    FIELD("WGJC", ps(s).WGJC, 0x00FF00, 255),
    FIELD("WdoneC", ps(s).WdoneC, 0x808080, 65535),
    FIELD("ZYC", ps(s).ZYC, 8421376, 65280),
    FIELD("WfreeC", ps(s).WfreeC, 0xFF, 16711680),
    FIELD("StyleYB", ps(s).StyleYB, 2, 0),
    FIELD("StyleGJ", ps(s).StyleGJ, 3, 0),
    FIELD("StyleDone", ps(s).StyleDone, 4, 0),
    FIELD("StyleZY", ps(s).StyleZY, 5, 7),
    FIELD("StyleFree", ps(s).StyleFree, 6, 1),
    FIELD("StyleBorder", ps(s).StyleBorder, 0, 1),
    FIELD("BorderLineWeight ", ps(s).BorderLineWeight, 3, 1),
    FIELD("RestDataColor ", ps(s).RestDataColor, 0xC0C0C0, 15790320),
    FONT("TitleFontName", TitleFont, FontName, QStringLiteral("黑体"), QStringLiteral("宋体")),
    FONT("TitleFontColor", TitleFont, FontColor, 255, 0),
    FONT("TitleFontSize", TitleFont, FontSize, 18.0f, 22.0f),
    FONT("WorkFontName", WorkFont, FontName, QStringLiteral("楷体"), QStringLiteral("宋体")),
    FONT("WorkFontColor", WorkFont, FontColor, 128, 0),
    FONT("WorkFontSize", WorkFont, FontSize, 9.0f, 8.0f),
    FONT("TimeFontName", TimeFont, FontName, QStringLiteral("仿宋"), QStringLiteral("宋体")),
    FONT("TimeFontColor", TimeFont, FontColor, 64, 0),
    FONT("TimeFontSize", TimeFont, FontSize, 10.0f, 8.0f),
    FONT("RemarkFontName", RemarkFont, FontName, QStringLiteral("Arial"), QStringLiteral("宋体")),
    FONT("RemarkFontColor", RemarkFont, FontColor, 32, 0),
    FONT("RemarkFontSize", RemarkFont, FontSize, 11.0f, 8.0f),
    FONT("SignFontName", SignFont, FontName, QStringLiteral("隶书"), QStringLiteral("宋体")),
    FONT("SignFontColor", SignFont, FontColor, 16, 0),
    FONT("SignFontSize", SignFont, FontSize, 12.0f, 8.0f),
    FIELD("HdtText", hdt(s).Ttext, QStringLiteral("进度横道图"), QStringLiteral("横道图")),
    FIELD("SwltText", swlt(s).Ttext, QStringLiteral("单代号"), QStringLiteral("单代号网络图")),
    FIELD("DwltText", dwlt(s).Ttext, QStringLiteral("双代号"), QStringLiteral("双代号网络图")),
    FIELD("ZytText", zyt(s).Ttext, QStringLiteral("资源曲线"), QStringLiteral("")),
    FIELD("bnAutoDwlt", s.bnAutoDwlt, true, false),
    FIELD("mCurQFXDate", ps(s).mCurQFXDate, 46100.5, projectStart), // never before the project start
    FIELD("ShowDwltInfoBar", dwlt(s).bShowInfoBar, true, false),
    FIELD("InfoBarW", ps(s).mInfoBarW, 180.0f, 1.0f),
    FIELD("ShowTimeScale", ps(s).bShowTimeScale, false, true),
    FIELD("ShowHdtTL", ps(s).bShowHdtTL, false, true),
};

// The match is exact, case and spaces included, so "BorderLineWeight " is found only with its
// trailing space. The reference stays valid because planMembers lasts as long as the program.
const Member &member(const QString &key)
{
    for (const Member &m : planMembers) {
        if (m.key == key)
            return m;
    }
    // A mistyped key in a test's case table ends up here and fails that test, instead of passing
    // without a check.
    throw std::logic_error("no such member");
}

//! A control as a new plan leaves it, with the project start of the tests.
void startPlan(ControlState &state)
{
    SetDefaultSettings(state);
    state.Project->StartDate = projectStart;
}

// Goes through the entries in table order. The three entries of one font build on each other, and
// the order does not matter to their result because each sets a different part.
void changeAll(ControlState &state)
{
    for (const Member &m : planMembers)
        m.change(state);
}

// The type of the value also decides the table: texts are kept in 环境参数文本, and everything else,
// Booleans and colours included, in 环境参数.
bool isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString;
}

// How the tables hold a member's value: Booleans as -1 and 0.
QVariant storedForm(const QVariant &value)
{
    // So true is expected as -1 and false as 0, while a number or a text is expected unchanged.
    return value.typeId() == QMetaType::Bool ? QVariant(value.toBool() ? -1.0 : 0.0) : value;
}

// Holds a plan whose own control starts with the defaults. Tests save through plan.state and
// mostly load into a second ControlState, so that a value can reach the reader only by way of the
// tables.
class SettingsStoreTest : public ::testing::Test
{
protected:
    SettingsStoreTest() { startPlan(plan.state); }

    // Reads the table directly, past ReadSettingValue and ReadSettingText, so that an error shared
    // by the writing and the reading code would still show.
    QVariant stored(const QString &key, bool text)
    {
        return plan.value(text ? QStringLiteral("SELECT 值 FROM 环境参数文本 WHERE 参数 = ?")
                               : QStringLiteral("SELECT 值 FROM 环境参数 WHERE 参数 = ?"),
                          {key});
    }
    // Joins the keys of both tables. The set drops repeated keys, so this tells which keys exist
    // but not how many rows each one has.
    QSet<QString> storedKeys()
    {
        QSet<QString> keys;
        Recordset rows = plan.db().openRecordset(
            QStringLiteral("SELECT 参数 FROM 环境参数 UNION ALL SELECT 参数 FROM 环境参数文本"));
        while (rows.next())
            keys << rows.value(0).toString();
        return keys;
    }
    // A plain INSERT that does not look for an existing row: calling it twice with one key leaves
    // two rows, which the test of the first row relies on.
    void insert(const QString &key, const QVariant &raw, bool text)
    {
        plan.db().execute(text ? QStringLiteral("INSERT INTO 环境参数文本 (参数, 值) VALUES (?, ?)")
                               : QStringLiteral("INSERT INTO 环境参数 (参数, 值) VALUES (?, ?)"),
                          {key, raw});
    }
    //! A second control reading the plan file, started as a new plan.
    void readInto(ControlState &reader, bool styleOnly = false)
    {
        // The project start has to be in place before the load, because the date under mCurQFXDate
        // is held against it.
        startPlan(reader);
        plan.openIn(reader);
        LoadSettings(reader, styleOnly);
    }

    LivePlan plan;
};

TEST_F(SettingsStoreTest, APlanComesBackMemberByMember)
{
    ControlState &saved = plan.state;
    changeAll(saved);
    // PreviewPFDSX has no entry in planMembers. Its value of 3 would show up as a surplus key in
    // the tables if the save wrote it.
    saved.printSet->PreviewPFDSX = 3;
    SaveSettings(saved, false);

    QSet<QString> keys;
    for (const Member &m : planMembers) {
        keys << m.key;
        const QVariant value = stored(m.key, isText(m.value));
        // Compared as text because the stored number and the member can differ in type. The
        // fractions in the table, such as 0.25 or 1.5, are exact in binary and read the same as
        // float and as double; a value like 0.3f would not, since widening it to double brings out
        // further digits.
        EXPECT_EQ(value.toString(), storedForm(m.value).toString()) << m.key.toStdString();
    }
    // Comparing the whole sets finds a key that is missing as well as one too many.
    EXPECT_EQ(storedKeys(), keys) << "keys written besides the plan's own";

    ControlState reader;
    readInto(reader);
    for (const Member &m : planMembers) {
        ASSERT_NE(m.value.toString(), m.fallback.toString()) << m.key.toStdString();
        EXPECT_EQ(m.read(reader).toString(), m.value.toString()) << m.key.toStdString();
    }
    // Within this test the local reference hides the helper function ps, so the macros cannot be
    // used below it.
    const PrintSet &ps = *reader.printSet;
    EXPECT_EQ(ps.PreviewPFDSX, 1);
    EXPECT_EQ(ps.curTLH, 1);
    // Two stored keys reach more than the member listed for them: ShowDwltInfoBar also sets the
    // print set's flag, and InfoBarW also sets the width held by the DWLT chart.
    EXPECT_TRUE(ps.bShowInfoBar);
    EXPECT_EQ(ps.mDWLT->mInfoBarW, 180);
    // The charts must hold the very same axis and not equal copies, or a ruler label read for one
    // chart would not reach the others.
    EXPECT_EQ(ps.mDWLT->RulerSet, ps.mHDT->RulerSet);
    EXPECT_EQ(ps.mZYT->RulerSet, ps.mHDT->RulerSet);
    EXPECT_EQ(ps.mHDT->StartDate(), projectStart);
}

TEST_F(SettingsStoreTest, APlanWithoutSettingsGetsTheDefaults)
{
    ControlState reader;
    startPlan(reader);
    // Every member is moved away from its default first. Without this, a load that did nothing
    // would pass for most entries, since startPlan has already set defaults.
    changeAll(reader);
    reader.printSet->PreviewPFDSX = 3;
    FontType bold = reader.printSet->TitleFont();
    bold.FontBold = true;
    reader.printSet->setTitleFont(bold);
    plan.openIn(reader);
    LoadSettings(reader, false);

    for (const Member &m : planMembers) {
        // For an entry marked kept, the load must leave what changeAll put there, so its own value
        // is expected: the paper width stays 42.
        const QVariant expected = m.fallback.isValid() ? m.fallback : m.value;
        EXPECT_EQ(m.read(reader).toString(), expected.toString()) << m.key.toStdString();
    }
    const PrintSet &ps = *reader.printSet;
    EXPECT_EQ(ps.PreviewPFDSX, 1);
    EXPECT_EQ(ps.curTLH, 1);
    EXPECT_FALSE(ps.bShowInfoBar);
    EXPECT_EQ(ps.mDWLT->mInfoBarW, 1);
    EXPECT_FALSE(ps.TitleFont().FontBold) << "the style flags are not kept";
}

TEST_F(SettingsStoreTest, AStyleKeepsTheBarChartAxisButNotThePlan)
{
    struct Case
    {
        // One row per key: whether a save with styleOnly writes it, and whether a full save does.
        // HDT_ROWHEIGHT belongs to both, MainRuler_unit to the style alone, HdtText to the plan
        // alone and PreviewPFDSX to neither.
        const char *key;
        bool inStyle;
        bool inPlan;
    };
    const Case cases[] = {
        {"MainRuler_unit", true, false}, {"MainRuler_style", true, false}, {"MainRuler_Interval", true, false},
        {"Ruler_unit", true, false},     {"Ruler_style", true, false},     {"Ruler_Interval", true, false},
        {"HDT_ROWHEIGHT", true, true},   {"SWLT_PFDSX", true, true},       {"HDT_PSTYLE", true, true},
        {"HDT_RelC", true, true},        {"TimeRuler_Vert", true, true},   {"SetPX", true, true},
        {"HdtText", false, true},        {"ZytText", false, true},         {"mCurQFXDate", false, true},
        {"HDT_PFDSX", false, true},      {"ZYT_PFDSX", false, true},       {"blnFit", false, true},
        {"PreviewPFDSX", false, false},
    };
    changeAll(plan.state);
    for (const bool styleOnly : {true, false}) {
        SaveSettings(plan.state, styleOnly);
        const QSet<QString> keys = storedKeys();
        for (const Case &c : cases)
            EXPECT_EQ(keys.contains(QString::fromUtf8(c.key)), styleOnly ? c.inStyle : c.inPlan) << c.key;
        // Both tables are emptied after each round, so the second round sees the keys of the full
        // save only, and the rows inserted below start from nothing.
        plan.db().execute(QStringLiteral("DELETE FROM 环境参数"));
        plan.db().execute(QStringLiteral("DELETE FROM 环境参数文本"));
    }

    // The style's own axis keys come after the active chart's labels.
    insert(QStringLiteral("MainTimeRuler_style"), QStringLiteral("月|x"), true);
    insert(QStringLiteral("MainRuler_unit"), QStringLiteral("季度"), true);
    insert(QStringLiteral("MainRuler_style"), QStringLiteral("一季度"), true);
    // HdtText and HDT_PFDSX are stored although a style does not keep them, to show that a load
    // with styleOnly passes over them even when they are there.
    insert(QStringLiteral("HdtText"), QStringLiteral("进度横道图"), true);
    insert(QStringLiteral("HDT_PFDSX"), 2.5, false);
    insert(QStringLiteral("HDT_ROWHEIGHT"), 345, false);
    for (const bool styleOnly : {true, false}) {
        ControlState reader;
        startPlan(reader);
        // 3 is neither the default nor the stored value, so the result tells three cases apart: 1
        // is the default, 2.5 the stored value, and 3 would mean the load left the member alone.
        hdt(reader).setPFDSX(3);
        plan.openIn(reader);
        LoadSettings(reader, styleOnly);
        // A style load ends with 季度 and 一季度 from the MainRuler keys. A plan load ignores those
        // keys and splits 月|x at the bar into the unit 月 and the style x.
        EXPECT_EQ(mainRuler(reader).Scales(), styleOnly ? QStringLiteral("季度") : QStringLiteral("月"));
        EXPECT_EQ(mainRuler(reader).style(), styleOnly ? QStringLiteral("一季度") : QStringLiteral("x"));
        EXPECT_EQ(hdt(reader).Ttext, styleOnly ? QStringLiteral("横道图") : QStringLiteral("进度横道图"));
        EXPECT_EQ(hdt(reader).PFDSX(), styleOnly ? 1.0f : 2.5f);
        EXPECT_EQ(hdt(reader).RowHeight, 345);
    }
}

// A value that does not fit its member leaves the member as it was; a value
// that is no number, or a key stored otherwise, gives the default.
TEST_F(SettingsStoreTest, BadValuesLeaveTheMemberOrGiveTheDefault)
{
    struct Case
    {
        // The key written and the key checked may differ. Storing only PaperSize 256 and checking
        // PaperWidth shows the default of 29.7, which applies when that size is chosen without a
        // width.
        const char *storedKey;
        QVariant raw;
        const char *checkedKey;
        QVariant expected; // invalid: kept
    };
    // Some rows rest on finer rules. Any number but 0 counts as true, so 2 sets SetBH. A date ten
    // days before the project start is raised to the start. Keys match whatever their case, so
    // hdt_rowheight is found, but not without their trailing space, so BorderLineWeight gives the
    // default 1. A label without a bar replaces the unit and leaves the style at 第1周.
    const Case cases[] = {
        {"HDT_TSTYLE", 300, "HDT_TSTYLE", kept},
        {"HDT_TSTYLE", -1, "HDT_TSTYLE", kept},
        // A fraction in a whole number, which the next save would write rounded.
        {"HDT_TSTYLE", 4.5, "HDT_TSTYLE", kept},
        {"DWLT_TSTYLE", 2.5, "DWLT_TSTYLE", kept},
        {"HDT_ROWHEIGHT", 420.5, "HDT_ROWHEIGHT", kept},
        {"HDT_ROWHEIGHT", 420.0, "HDT_ROWHEIGHT", 420},
        {"dwltTxtAli", 40000, "dwltTxtAli", kept},
        {"PnumX", 3e10, "PnumX", kept},
        {"UpCm", 1e300, "UpCm", kept},
        {"SetBH", 2, "SetBH", true},
        {"mCurQFXDate", 1e9, "mCurQFXDate", kept},
        {"mCurQFXDate", projectStart - 10, "mCurQFXDate", projectStart},
        {"HDT_ROWHEIGHT", QStringLiteral("abc"), "HDT_ROWHEIGHT", 270},
        {"HDT_ROWHEIGHT", QVariant(), "HDT_ROWHEIGHT", 270},
        {"HDT_ROWHEIGHT", QByteArray("600"), "HDT_ROWHEIGHT", 270},
        {"hdt_rowheight", 400, "HDT_ROWHEIGHT", 400},
        {"BorderLineWeight", 5, "BorderLineWeight ", 1},
        {"PaperSize", 256, "PaperWidth", 29.7f},
        {"PaperSize", 256, "PaperHeight", 21.0f},
        {"HDT_HDFREE", QVariant(), "HDT_HDFREE", QStringLiteral("LOG,NAM,")},
        {"MainTimeRuler_style", QStringLiteral("季度"), "MainTimeRuler_style", QStringLiteral("季度|第1周")},
        {"MainTimeRuler_style", QStringLiteral("周|a|b"), "MainTimeRuler_style", QStringLiteral("周|a|b")},
    };
    for (const Case &c : cases) {
        const Member &m = member(QString::fromUtf8(c.checkedKey));
        // Each case has a plan file of its own, so no row from an earlier case can affect it.
        LivePlan file;
        // The table is chosen by the type of the checked member, not of the stored key. A new case
        // with two different keys must therefore name two that live in the same table.
        file.db().execute(isText(m.value) ? QStringLiteral("INSERT INTO 环境参数文本 (参数, 值) VALUES (?, ?)")
                                          : QStringLiteral("INSERT INTO 环境参数 (参数, 值) VALUES (?, ?)"),
                          {QString::fromUtf8(c.storedKey), c.raw});
        startPlan(file.state);
        // The members are changed before the load so that keeping and defaulting can be told
        // apart: for HDT_TSTYLE a kept value reads 3, the default 5.
        changeAll(file.state);
        LoadSettings(file.state, false);
        const QVariant expected = c.expected.isValid() ? c.expected : m.value;
        EXPECT_EQ(m.read(file.state).toString(), expected.toString())
            << c.storedKey << " = " << c.raw.toString().toStdString();
    }
}

TEST_F(SettingsStoreTest, TextsComeBackWholeWhateverTheyHold)
{
    // The quotes, semicolon and dashes would break a statement put together from text, and the bar
    // shows that a title, unlike a ruler label, is not split.
    const QString texts[] = {QString(), QStringLiteral(""), QString(101, u'题'), QStringLiteral("it's \"进度\"; --"),
                             QStringLiteral("a|b")};
    for (const QString &title : texts) {
        hdt(plan.state).Ttext = title;
        // Each round saves into the same plan, so the new title also has to replace the one before
        // it.
        SaveSettings(plan.state, false);
        ControlState reader;
        readInto(reader);
        EXPECT_EQ(hdt(reader).Ttext, title.isNull() ? QStringLiteral("") : title) << title.size();
    }
    // Here the key holds a quote as well as the value, so both have to be passed to the database
    // as data.
    WriteSettingText(plan.state, QStringLiteral("it's"), QStringLiteral("a'b"));
    EXPECT_EQ(ReadSettingText(plan.state, QStringLiteral("it's"), QString()), QStringLiteral("a'b"));
}

TEST_F(SettingsStoreTest, AKeyIsItsFirstRowAndAWriteChangesOnlyThat)
{
    insert(QStringLiteral("PnumX"), 4, false);
    insert(QStringLiteral("PnumX"), 7, false);
    // The default passed in is 1, so a result of 4 can only come from the first of the two rows.
    EXPECT_EQ(ReadSettingValue(plan.state, QStringLiteral("PnumX"), 1), 4);
    WriteSettingValue(plan.state, QStringLiteral("PnumX"), 5);
    EXPECT_EQ(ReadSettingValue(plan.state, QStringLiteral("PnumX"), 1), 5);
    EXPECT_EQ(plan.value(QStringLiteral("SELECT count(*) FROM 环境参数")).toInt(), 2);
    // In descending rowid order the later row comes first; it still holds 7, so the write of 5
    // changed the earlier one alone.
    EXPECT_EQ(plan.value(QStringLiteral("SELECT 值 FROM 环境参数 ORDER BY rowid DESC")).toInt(), 7);

    // A key that is not there yet is inserted by the first write and updated by the second, which
    // leaves one row with 3.5.
    WriteSettingValue(plan.state, QStringLiteral("Fresh"), 2.5);
    WriteSettingValue(plan.state, QStringLiteral("Fresh"), 3.5);
    const QVariant rows = plan.value(QStringLiteral("SELECT count(*) FROM 环境参数 WHERE 参数 = ?"), {QStringLiteral("Fresh")});
    EXPECT_EQ(rows.toInt(), 1);
    EXPECT_EQ(ReadSettingValue(plan.state, QStringLiteral("Fresh"), 0), 3.5);
}

TEST_F(SettingsStoreTest, AChartWithoutAxisSavesAndLoadsNoRulerLabels)
{
    // With this kind active there is no axis to take labels from, so the save leaves out the ruler
    // keys but still writes the settings of the other charts, such as the bar chart's row height.
    plan.state.printSet->Flag = 单代号;
    SaveSettings(plan.state, false);
    const QSet<QString> keys = storedKeys();
    EXPECT_FALSE(keys.contains(QStringLiteral("MainTimeRuler_style")));
    EXPECT_FALSE(keys.contains(QStringLiteral("TimeRuler_Interval")));
    EXPECT_TRUE(keys.contains(QStringLiteral("HDT_ROWHEIGHT")));

    // The save wrote no such row, so one is put in by hand. A load that applied it would turn the
    // unit into 周.
    insert(QStringLiteral("MainTimeRuler_style"), QStringLiteral("周|第1周"), true);
    LoadSettings(plan.state, false);
    EXPECT_EQ(mainRuler(plan.state).Scales(), QStringLiteral("月"));
}

TEST_F(SettingsStoreTest, ReadsGiveTheDefaultAndWritesRaiseWhenNothingIsStored)
{
    // No plan is opened in this control. Reads then answer with the default passed to them, while
    // writes raise an error, so a caller cannot take a lost setting for a saved one.
    ControlState closed;
    EXPECT_EQ(ReadSettingValue(closed, QStringLiteral("PnumX"), 7), 7);
    EXPECT_EQ(ReadSettingText(closed, QStringLiteral("HdtText"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(errorNumberOf([&] { WriteSettingValue(closed, QStringLiteral("PnumX"), 1); }), VbError::ObjectNotSet);
    EXPECT_EQ(errorNumberOf([&] { SaveSettings(closed, false); }), VbError::ObjectNotSet);

    // Without the text table every text fails, and the save says so once the numbers are in.
    plan.db().execute(QStringLiteral("DROP TABLE 环境参数文本"));
    // 345 differs from the default of 270 and from the 0 passed to the read below, so finding it
    // proves that the failing save stored this number.
    hdt(plan.state).RowHeight = 345;
    EXPECT_NE(errorNumberOf([&] { SaveSettings(plan.state, false); }), 0);
    EXPECT_EQ(ReadSettingValue(plan.state, QStringLiteral("HDT_ROWHEIGHT"), 0), 345);
    // A read from the missing table also gives the default instead of raising.
    EXPECT_EQ(ReadSettingText(plan.state, QStringLiteral("HdtText"), QStringLiteral("d")), QStringLiteral("d"));
}

} // namespace
} // namespace varo
