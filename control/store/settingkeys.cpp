/*
 * Builds the table of named view settings, each joining a key, a scope, a default and two
 * functions that read the setting from a ViewSettings and assign it back. Values travel as a
 * SettingValue, either a double or a text: stored widens a member into one and convert narrows it
 * again to the member's type. The binding templates cover the ways a member is reached (directly,
 * by getter and setter, through a font or a ruler), and within puts a range check before an
 * assignment. settingKeys hands out the table, and appliesTo tells which keys count for a plan or
 * a style alone.
 */
#include "store/settingkeys.h"

#include "base/vberror.h"
#include "document/viewsettings.h"
#include "store/storedvalue.h"
#include "store/viewmodels.h"

#include <limits>
#include <type_traits>

namespace varo {

namespace {

using namespace viewmodels;

// Lets members of ViewSettings itself be bound like those of the objects inside it: field expects
// an owner function, and here the owner is the argument.
ViewSettings &settings(ViewSettings &s) { return s; }

// The label row and the day scale of the active chart kind's axis (none for
// a kind without one), and of the bar chart's axis.
using RulerOf = std::shared_ptr<CTimeRuler> (*)(ViewSettings &);
// A null result is carried on to the ruler bindings, whose reader then gives no value and whose
// assigner does nothing.
std::shared_ptr<CTimeRuler> activeMain(ViewSettings &s)
{
    const std::shared_ptr<CRulerSet> set = page(s).RulerSet();
    return set ? set->MainRuler() : nullptr;
}
std::shared_ptr<CTimeRuler> activeBase(ViewSettings &s)
{
    const std::shared_ptr<CRulerSet> set = page(s).RulerSet();
    return set ? set->Ruler(0) : nullptr;
}
// These two reach the bar chart's axis whichever chart kind is active, and leave a missing ruler
// set to required instead of testing for it.
std::shared_ptr<CTimeRuler> barMain(ViewSettings &s) { return required(hdt(s).RulerSet).MainRuler(); }
std::shared_ptr<CTimeRuler> barBase(ViewSettings &s) { return required(hdt(s).RulerSet).Ruler(0); }

// Needed beside the template below, which would also accept a bool and store true as 1; fromBool
// gives -1 for true and 0 for false. Being no template, this overload wins for a bool.
SettingValue stored(bool value) { return storedvalue::fromBool(value); }
template<class T>
    requires std::is_arithmetic_v<T>
SettingValue stored(T value)
{
    // A float keeps its single-precision value when widened: 0.3 held in a float is stored as
    // about 0.300000012.
    return double(value);
}
SettingValue stored(const QString &value) { return value; }

// Raises std::bad_variant_access for a text, so a caller must assign a value of the same kind as
// the key's default.
double numberOf(const SettingValue &value) { return std::get<double>(value); }
// The member's type chooses the overload, so changing a member from int16_t to int32_t also
// changes the conversion, and with it the range that is accepted.
void convert(const SettingValue &v, bool &member) { member = storedvalue::toBool(numberOf(v)); }
void convert(const SettingValue &v, uint8_t &member) { member = storedvalue::toByte(numberOf(v)); }
void convert(const SettingValue &v, int16_t &member) { member = storedvalue::toInteger(numberOf(v)); }
void convert(const SettingValue &v, int32_t &member) { member = storedvalue::toLong(numberOf(v)); }
void convert(const SettingValue &v, float &member) { member = storedvalue::toSingle(numberOf(v)); }
// The one double member kept is a date (the front line's).
void convert(const SettingValue &v, double &member) { member = storedvalue::toDate(numberOf(v)); }
void convert(const SettingValue &v, QString &member) { member = std::get<QString>(v); }

// The functions put in here capture nothing: owner and member are template arguments. A binding
// therefore refers to no particular settings object, and one table serves whichever ViewSettings
// is passed in.
struct Binding
{
    SettingKey::Reader read;
    SettingKey::Assigner assign;
};

// Binds a data member that is written with no further step. The owner function runs on each
// access, so an object replaced in the settings is followed. A value that must go through a setter
// needs property instead.
template<auto Owner, auto Member>
Binding field()
{
    return {[](ViewSettings &s) -> std::optional<SettingValue> { return stored(Owner(s).*Member); },
            [](ViewSettings &s, const SettingValue &v) { convert(v, Owner(s).*Member); }};
}

// The class that declares a getter: a base's member is called on the base,
// which spares GCC's false type-punning warning on the derived owner.
template<class Getter>
struct DeclaringClass;
// Matches const getters only; for another signature just the undefined primary template is left,
// and the binding does not compile.
template<class C, class R>
struct DeclaringClass<R (C::*)() const>
{
    using type = C;
};

template<auto Owner, auto Get, auto Set>
Binding property()
{
    using Class = typename DeclaringClass<decltype(Get)>::type;
    return {[](ViewSettings &s) -> std::optional<SettingValue> {
                const Class &owner = Owner(s);
                return stored((owner.*Get)());
            },
            [](ViewSettings &s, const SettingValue &v) {
                Class &owner = Owner(s);
                // The getter's return type, stripped of const and reference, picks the convert
                // overload, not the setter's parameter. The call inside decltype is never run. If
                // convert raises, the setter has not been called and the member is unchanged.
                std::remove_cvref_t<decltype((owner.*Get)())> value {};
                convert(v, value);
                (owner.*Set)(value);
            }};
}

/*!
 * A drawing measure taken only from \a Least to \a Greatest: beyond them no
 * chart can be drawn (its pixels overflow, its pictures take gigabytes), so
 * such a value is refused as one beyond its member's range and the member
 * keeps its value.
 */
template<auto Member, double Least, double Greatest>
Binding within()
{
    // Member is a binding function such as field<hdt, &CHDT::RowHeight>, called here for the
    // binding it makes. Its reader is passed on unwrapped: the limits hold for assignments, and a
    // member already outside them is still read as it is.
    return {Member().read, [](ViewSettings &s, const SettingValue &v) {
                const double value = numberOf(v);
                // Both limits are accepted, and the negated form also refuses a NaN, which fails
                // each comparison. For HDT_ROWHEIGHT 0 and 1000000 pass, while -1 raises before
                // anything is assigned. With LeastScale, the lowest finite double, only negative
                // infinity and NaN are refused at the lower end.
                if (!(value >= Least && value <= Greatest))
                    throw VbError(VbError::Overflow);
                Member().assign(s, v);
            }};
}

// A scale of 0 or less reads as 1. A chart is drawn on the screen at most
// ten times its size; the preview's buttons grow the print scale, and the
// rows, by a tenth a press without end, so those keep a hundred times more.
constexpr double LeastScale = std::numeric_limits<double>::lowest();
constexpr double GreatestScale = 10;
constexpr double GreatestPrintScale = 1000;
// The ruler band's height as the page set-up takes it, in centimetres.
constexpr double GreatestRulerCm = 10;
// Bars of ten metres and rows of seventeen are past any chart.
constexpr double GreatestBarCm = 1000;
// In twips, 1440 to the inch: 1000000 / 1440 * 2.54 is about 1764 cm, the seventeen metres meant
// above.
constexpr double GreatestRowTwips = 1000000;
// The largest font size, in points.
constexpr double GreatestFontPoints = 2160;
// Ten times the network's thickest line the page set-up takes.
constexpr double GreatestLineFactor = 100;
// Ten metres of paper, past any printer's; a margin may lie a little outside the printable area.
constexpr double GreatestPaperCm = 1000;

// One of the page model's print fonts, read and replaced whole.
struct FontAccess
{
    // Public member pointers alone keep this a structural type, which is what allows a whole
    // FontAccess to be a template argument of fontPart. A private member or a QString in it would
    // end that.
    FontType (PrintSet::*get)() const;
    void (PrintSet::*set)(const FontType &);
};
constexpr FontAccess titleFont {&PrintSet::TitleFont, &PrintSet::setTitleFont};
constexpr FontAccess workFont {&PrintSet::WorkFont, &PrintSet::setWorkFont};
constexpr FontAccess timeFont {&PrintSet::TimeFont, &PrintSet::setTimeFont};
constexpr FontAccess remarkFont {&PrintSet::RemarkFont, &PrintSet::setRemarkFont};
constexpr FontAccess signFont {&PrintSet::SignFont, &PrintSet::setSignFont};

// The style flags of a print font are not kept: a loaded font is plain.
template<FontAccess Font, auto Part>
Binding fontPart()
{
    // Font.get is evaluated before the .* operator, so the pointer is taken from the template
    // argument first and then called on the page.
    return {[](ViewSettings &s) -> std::optional<SettingValue> { return stored((page(s).*Font.get)().*Part); },
            [](ViewSettings &s, const SettingValue &v) {
                // The getter returns a copy, so the changed font has to go back through the setter
                // to have any effect. Name, colour and size each have a key of their own, and
                // assigning one leaves the other two as the copy held them.
                FontType font = (page(s).*Font.get)();
                convert(v, font.*Part);
                // Runs with each part assigned, so a single key, say TitleFontSize, is enough to
                // clear all four flags of that font.
                font.FontBold = font.FontItalic = font.FontUnderline = font.FontStrikethru = false;
                (page(s).*Font.set)(font);
            }};
}

// The counterpart of property for a ruler, which may be absent and so is looked up as a shared
// pointer at each access.
template<RulerOf Ruler, auto Get, auto Set>
Binding rulerProperty()
{
    return {[](ViewSettings &s) -> std::optional<SettingValue> {
                const std::shared_ptr<CTimeRuler> ruler = Ruler(s);
                // No ruler gives an empty optional and not the default, so the caller can tell a
                // setting that does not exist now from one with a value.
                return ruler ? std::optional(stored(((*ruler).*Get)())) : std::nullopt;
            },
            [](ViewSettings &s, const SettingValue &v) {
                // Without a ruler the value is dropped before it is converted, so even a number
                // beyond the member's range raises nothing then.
                if (const std::shared_ptr<CTimeRuler> ruler = Ruler(s)) {
                    std::remove_cvref_t<decltype(((*ruler).*Get)())> value {};
                    convert(v, value);
                    ((*ruler).*Set)(value);
                }
            }};
}

template<RulerOf Ruler>
Binding unitOf()
{
    // What the keys call the unit is the ruler's Scales.
    return rulerProperty<Ruler, &CTimeRuler::Scales, &CTimeRuler::setScales>();
}
template<RulerOf Ruler>
Binding styleOf()
{
    return rulerProperty<Ruler, &CTimeRuler::style, &CTimeRuler::setStyle>();
}
template<RulerOf Ruler>
Binding intervalOf()
{
    return rulerProperty<Ruler, &CTimeRuler::Interval, &CTimeRuler::setInterval>();
}

// A ruler's unit and label style as "unit|style". The first bar divides
// them, so a style holding a bar comes back whole; a text without a bar is
// the unit alone and leaves the style as it is.
template<RulerOf Ruler>
Binding rulerLabel()
{
    return {[](ViewSettings &s) -> std::optional<SettingValue> {
                const std::shared_ptr<CTimeRuler> ruler = Ruler(s);
                if (!ruler)
                    return std::nullopt;
                // With QStringBuilder switched on, + yields an expression object; naming QString
                // makes it a text before it enters the SettingValue.
                return SettingValue(QString(ruler->Scales() + u'|' + ruler->style()));
            },
            [](ViewSettings &s, const SettingValue &v) {
                const std::shared_ptr<CTimeRuler> ruler = Ruler(s);
                if (!ruler)
                    return;
                const QString &label = std::get<QString>(v);
                const qsizetype bar = label.indexOf(u'|');
                // For "月|2001年1月" the bar is at 1, giving the unit "月" and the style "2001年1月".
                // Without a bar indexOf returns -1, and left(-1) is the whole text. A bar at the
                // very end, as in "天|", does set the style, to the empty text.
                ruler->setScales(label.left(bar));
                if (bar >= 0)
                    ruler->setStyle(label.mid(bar + 1));
            }};
}

// Reads up to the terminating zero, so it takes only zero-terminated literals like those in the
// table.
SettingValue text(const char16_t *value) { return QString::fromUtf16(value); }

// The name is kept character for character: the space that ends two of the names in the table is
// part of those keys.
SettingKey key(const char16_t *name, SettingKey::Scope scope, SettingValue defaultValue, Binding member)
{
    return {QString::fromUtf16(name), scope, std::move(defaultValue), member.read, member.assign};
}

using enum SettingKey::Scope;

// Set during start-up, as stored is no constant expression. settingKeys copies them on its first
// call, so it must not be called from the static initialiser of another source file, which may run
// before this one's.
const SettingValue yes = stored(true);
const SettingValue no = stored(false);

// PreviewPFDSX is not kept: it is the preview's device factor, 1 on the
// window, and loading a plan sets it to 1.
std::vector<SettingKey> allKeys()
{
    // Numeric defaults are written as doubles even for integer members, since numberOf reads no
    // other kind. Ruler settings appear in two forms: the Always keys join unit and style of the
    // active chart's axis in one text, while the StyleMode keys hold those of the bar chart's axis
    // apart. A new drawing measure belongs inside within, and a new key needs the scope that
    // appliesTo is to test.
    return {
        key(u"HDT_StartEndLine", Always, yes, field<hdt, &CHDT::bnShowStartEndLine>()),
        key(u"HDT_comBarH", Always, 0.0,
            within<property<hdt, &CHDT::HdtComBarHCM, &CHDT::setHdtComBarHCM>, 0.0, GreatestBarCm>()),
        key(u"HdtBarHeightCM", Always, 0.3,
            within<property<hdt, &CHDT::HdtBarHeightCM, &CHDT::setHdtBarHeightCM>, 0.0, GreatestBarCm>()),
        key(u"HDT_ROWHEIGHT", Always, 270.0, within<field<hdt, &CHDT::RowHeight>, 0.0, GreatestRowTwips>()),
        key(u"HDT_TSTYLE", Always, 5.0, field<hdt, &CHDT::TStyle>()),
        key(u"HDT_HDFREE", Always, text(u"LOG,NAM,"), field<hdt, &CHDT::HdFree>()),
        key(u"HDT_PSTYLE", Always, text(u"无"), field<hdt, &CHDT::Pstyle>()),
        key(u"HDT_RelC", Always, no, field<page, &PrintSet::SetRelC>()),
        key(u"HDT_SHOWFORCETIME", Always, yes, field<hdt, &CHDT::blnShowForceTime>()),
        key(u"HDT_HorLineType", Always, 0.0, field<hdt, &CHDT::intHorLineType>()),
        key(u"HDT_HorLineInterval", Always, 1.0, field<hdt, &CHDT::intHorLineInterval>()),
        key(u"DWLT_ROWHEIGHT", Always, 567.0, within<field<dwlt, &CDWLT::RowHeight>, 0.0, GreatestRowTwips>()),
        key(u"dwltLineWidth", Always, 1.0,
            within<field<settings, &ViewSettings::dwltLineWidth>, 0.0, GreatestLineFactor>()),
        key(u"dwltTxtAli", Always, 1.0, field<dwlt, &CDWLT::txtAli>()),
        key(u"DWLT_PSTYLE", Always, text(u"有数字"), field<dwlt, &CDWLT::Pstyle>()),
        key(u"DwltNodeSize", Always, 9.0, field<settings, &ViewSettings::DwltNodeSize>()),
        key(u"DWLT_TSTYLE", Always, 1.0, field<dwlt, &CDWLT::TStyle>()),
        key(u"SetBH", Always, yes, field<page, &PrintSet::SetBH>()),
        key(u"SWLT_PSTYLE", Always, text(u"最早最迟"), field<swlt, &CSWLT::Pstyle>()),
        key(u"DWLT_HDFREE", Always, text(u"LOG,NAM,"), field<dwlt, &CDWLT::HdFree>()),
        key(u"TimeRuler_Vert", Always, 0.0, field<settings, &ViewSettings::TimeRuler_Vert>()),
        key(u"MainTimeRuler_style", Always, text(u"月|2001年1月"), rulerLabel<activeMain>()),
        key(u"MainTimeRuler_Interval", Always, 1.0, intervalOf<activeMain>()),
        key(u"TimeRuler_style", Always, text(u"天|1,2,3-31"), rulerLabel<activeBase>()),
        key(u"TimeRuler_Interval", Always, 1.0, intervalOf<activeBase>()),
        key(u"MainRuler_unit", StyleMode, text(u"月"), unitOf<barMain>()),
        key(u"MainRuler_style", StyleMode, text(u"2001年1月"),
            styleOf<barMain>()),
        key(u"MainRuler_Interval", StyleMode, 1.0, intervalOf<barMain>()),
        key(u"Ruler_unit", StyleMode, text(u"天"), unitOf<barBase>()),
        key(u"Ruler_style", StyleMode, text(u"1,2,3-31"), styleOf<barBase>()),
        key(u"Ruler_Interval", StyleMode, 1.0, intervalOf<barBase>()),
        key(u"DWLT_TimeRulerHeight", Always, 1.0, within<field<dwlt, &CDWLT::TimeRulerHeight>, 0.0, GreatestRulerCm>()),
        key(u"HDT_TimeRulerHeight", Always, 1.0, within<field<hdt, &CHDT::TimeRulerHeight>, 0.0, GreatestRulerCm>()),
        key(u"ZYT_TimeRulerHeight", Always, 1.0, within<field<zyt, &CZYT::TimeRulerHeight>, 0.0, GreatestRulerCm>()),
        key(u"DWLT_PFDSX", PlanMode, 1.0,
            within<property<dwlt, &CDWLT::PFDSX, &CDWLT::setPFDSX>, LeastScale, GreatestScale>()),
        key(u"SWLT_PFDSX", Always, 1.0,
            within<property<swlt, &CSWLT::PFDSX, &CSWLT::setPFDSX>, LeastScale, GreatestScale>()),
        key(u"HDT_PFDSX", PlanMode, 1.0,
            within<property<hdt, &CHDT::PFDSX, &CHDT::setPFDSX>, LeastScale, GreatestScale>()),
        key(u"ZYT_PFDSX", PlanMode, 1.0,
            within<property<zyt, &CZYT::PFDSX, &CZYT::setPFDSX>, LeastScale, GreatestScale>()),
        key(u"HDT_drawPFDSX", PlanMode, 1.0, within<field<page, &PrintSet::HDT_drawPFDSX>, LeastScale, GreatestPrintScale>()),
        key(u"Swlt_drawPFDSX", PlanMode, 1.0, within<field<page, &PrintSet::Swlt_drawPFDSX>, LeastScale, GreatestPrintScale>()),
        key(u"PaperSize", Always, 9.0, field<page, &PrintSet::PaperSize>()),
        // The width key holds the paper height and the height key its width.
        key(u"PaperWidth", CustomPaper, 29.7, field<page, &PrintSet::pHcm>()),
        key(u"PaperHeight", CustomPaper, 21.0, field<page, &PrintSet::pWcm>()),
        key(u"Orientation", Always, 2.0, property<page, &PrintSet::Orientation, &PrintSet::setOrientation>()),
        key(u"PnumX", Always, 1.0, field<page, &PrintSet::PnumX>()),
        key(u"PnumY", Always, 1.0, field<page, &PrintSet::PnumY>()),
        key(u"blnFit", PlanMode, no, field<page, &PrintSet::blnFit>()),
        key(u"aLLB", Always, yes, field<page, &PrintSet::aLLB>()),
        key(u"UpCm", Always, 1.5, within<field<page, &PrintSet::bUPcm>, -GreatestPaperCm, GreatestPaperCm>()),
        key(u"DownCm", Always, 1.5, within<field<page, &PrintSet::bDOWNcm>, -GreatestPaperCm, GreatestPaperCm>()),
        key(u"LCm", Always, 1.5, within<field<page, &PrintSet::bLcm>, -GreatestPaperCm, GreatestPaperCm>()),
        key(u"RCm", Always, 1.5, within<field<page, &PrintSet::bRcm>, -GreatestPaperCm, GreatestPaperCm>()),
        key(u"TitleCm", Always, 1.5, within<field<page, &PrintSet::bTitleCm>, -GreatestPaperCm, GreatestPaperCm>()),
        key(u"LinkWidthCm", Always, 0.0, field<page, &PrintSet::LinkWidthCM>()),
        key(u"PreSpace", Always, 0.0, field<page, &PrintSet::PreSpace>()),
        key(u"PriRemarkW", Always, 250.0, field<page, &PrintSet::PriRemarkW>()),
        key(u"PriRemarkH", Always, 150.0, field<page, &PrintSet::PriRemarkH>()),
        key(u"SetRemark", Always, yes, field<page, &PrintSet::SetRemark>()),
        key(u"SetRemarkHV", Always, no, field<page, &PrintSet::SetRemarkHV>()),
        key(u"SetTatal", Always, no, field<page, &PrintSet::SetTatal>()),
        key(u"SetDownTatal", Always, yes, field<page, &PrintSet::SetDownTatal>()),
        key(u"ZDecimal", Always, 2.0, field<page, &PrintSet::ZDecimal>()),
        key(u"SetPX", Always, 1.0, field<page, &PrintSet::SetPX>()),
        key(u"SetPY", Always, 1.0, field<page, &PrintSet::SetPY>()),
        key(u"WYBC", Always, 16711680.0, field<page, &PrintSet::WYBC>()),
        key(u"WGJC", Always, 255.0, field<page, &PrintSet::WGJC>()),
        key(u"WdoneC", Always, 65535.0, field<page, &PrintSet::WdoneC>()),
        key(u"ZYC", Always, 65280.0, field<page, &PrintSet::ZYC>()),
        key(u"WfreeC", Always, 16711680.0, field<page, &PrintSet::WfreeC>()),
        key(u"StyleYB", Always, 0.0, field<page, &PrintSet::StyleYB>()),
        key(u"StyleGJ", Always, 0.0, field<page, &PrintSet::StyleGJ>()),
        key(u"StyleDone", Always, 0.0, field<page, &PrintSet::StyleDone>()),
        key(u"StyleZY", Always, 7.0, field<page, &PrintSet::StyleZY>()),
        key(u"StyleFree", Always, 1.0, field<page, &PrintSet::StyleFree>()),
        key(u"StyleBorder", Always, 1.0, field<page, &PrintSet::StyleBorder>()),
        key(u"BorderLineWeight ", Always, 1.0, field<page, &PrintSet::BorderLineWeight>()),
        key(u"RestDataColor ", Always, 15790320.0, field<page, &PrintSet::RestDataColor>()),
        key(u"TitleFontName", Always, text(u"宋体"),
            fontPart<titleFont, &FontType::FontName>()),
        key(u"TitleFontColor", Always, 0.0, fontPart<titleFont, &FontType::FontColor>()),
        key(u"TitleFontSize", Always, 22.0,
            within<fontPart<titleFont, &FontType::FontSize>, 0.0, GreatestFontPoints>()),
        key(u"WorkFontName", Always, text(u"宋体"), fontPart<workFont, &FontType::FontName>()),
        key(u"WorkFontColor", Always, 0.0, fontPart<workFont, &FontType::FontColor>()),
        key(u"WorkFontSize", Always, 8.0,
            within<fontPart<workFont, &FontType::FontSize>, 0.0, GreatestFontPoints>()),
        key(u"TimeFontName", Always, text(u"宋体"), fontPart<timeFont, &FontType::FontName>()),
        key(u"TimeFontColor", Always, 0.0, fontPart<timeFont, &FontType::FontColor>()),
        key(u"TimeFontSize", Always, 8.0,
            within<fontPart<timeFont, &FontType::FontSize>, 0.0, GreatestFontPoints>()),
        key(u"RemarkFontName", Always, text(u"宋体"),
            fontPart<remarkFont, &FontType::FontName>()),
        key(u"RemarkFontColor", Always, 0.0, fontPart<remarkFont, &FontType::FontColor>()),
        key(u"RemarkFontSize", Always, 8.0,
            within<fontPart<remarkFont, &FontType::FontSize>, 0.0, GreatestFontPoints>()),
        key(u"SignFontName", Always, text(u"宋体"), fontPart<signFont, &FontType::FontName>()),
        key(u"SignFontColor", Always, 0.0, fontPart<signFont, &FontType::FontColor>()),
        key(u"SignFontSize", Always, 8.0,
            within<fontPart<signFont, &FontType::FontSize>, 0.0, GreatestFontPoints>()),
        key(u"HdtText", PlanMode, text(u"横道图"), field<hdt, &CHDT::Ttext>()),
        key(u"SwltText", PlanMode, text(u"单代号网络图"), field<swlt, &CSWLT::Ttext>()),
        key(u"DwltText", PlanMode, text(u"双代号网络图"), field<dwlt, &CDWLT::Ttext>()),
        key(u"ZytText", PlanMode, text(u""), field<zyt, &CZYT::Ttext>()),
        key(u"bnAutoDwlt", PlanMode, no, field<settings, &ViewSettings::bnAutoDwlt>()),
        // Raised to the project start once loaded.
        key(u"mCurQFXDate", PlanMode, 0.0, field<page, &PrintSet::mCurQFXDate>()),
        key(u"ShowDwltInfoBar", PlanMode, no, field<dwlt, &CDWLT::bShowInfoBar>()),
        key(u"InfoBarW", PlanMode, 1.0, field<page, &PrintSet::mInfoBarW>()),
        key(u"ShowTimeScale", PlanMode, yes, field<page, &PrintSet::bShowTimeScale>()),
        key(u"ShowHdtTL", PlanMode, yes, field<page, &PrintSet::bShowHdtTL>()),
    };
}

} // namespace

// With bnStyleOnly set, HDT_PFDSX is passed over and MainRuler_unit applies; without it, the
// reverse. HDT_TSTYLE applies both times.
bool SettingKey::appliesTo(ViewSettings &state, bool bnStyleOnly) const
{
    switch (scope) {
    case Always:
        return true;
    case PlanMode:
        return !bnStyleOnly;
    case StyleMode:
        return bnStyleOnly;
    case CustomPaper:
        // Looks at the paper size held at the moment of the call: with the default 9 the two paper
        // measures do not apply, with 256 they do. PaperSize stands before them in the table, so a
        // caller that assigns in table order has the new size in place when it asks about them;
        // moving it behind them would test the old size.
        return page(state).PaperSize == 256;
    }
    // A scope without a case applies nowhere. As the switch has no default label, a compiler can
    // warn of an enumerator it leaves out.
    return false;
}

const std::vector<SettingKey> &settingKeys()
{
    // Built on the first call, and once only even if threads arrive together. The vector is const
    // and lives to the end of the program, so callers may keep references to its keys.
    static const std::vector<SettingKey> keys = allKeys();
    return keys;
}

} // namespace varo
