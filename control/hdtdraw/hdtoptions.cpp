/*
 * Turns the display settings held in the page model and its chart view into separated texts and
 * parses such texts back into them. Each getter and its setter share one field order, so a change
 * to one side must be made on the other. Setters write straight into the model while they parse,
 * so the fields before a stopping point stay applied. The object keeps references to the page
 * model and the vertical-line setting, which must outlive it; its only state of its own is the
 * remembered day width.
 */
#include "hdtoptions.h"

#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "device/printset.h"

#include <QLocale>
#include <array>
#include <cmath>
#include <functional>
#include <optional>

namespace varo {

namespace {

//! A whole field read as a number, locale-independently; none for anything else.
std::optional<double> numberField(QStringView field)
{
    // The whole field must be a number: " 12 " reads as 12, while "12a" and an empty field read as
    // none.
    bool ok = false;
    const double value = QLocale::c().toDouble(field.trimmed(), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString flag(bool on)
{
    return on ? u"1"_qs : u"0"_qs;
}

bool leadingNonZero(QStringView field)
{
    // Val reads only the leading number, so "1x" counts as on and "x" as off; this is looser than
    // numberField.
    return vb::Val(field) != 0;
}

QString fontEntry(const FontType &f)
{
    // The order is name, size, colour, italic, bold, underline; readFont picks the parts by these
    // positions.
    return QStringList{f.FontName, vb::singleText(f.FontSize), QString::number(f.FontColor), flag(f.FontItalic),
                       flag(f.FontBold), flag(f.FontUnderline)}
        .join(u';');
}

//! Reads one font entry over \a font; false where a field is missing or a flag is no number.
bool readFont(QStringView entry, FontType &font)
{
    const QList<QStringView> f = entry.split(u';');
    static constexpr qsizetype fields = 6;
    if (f.size() < fields)
        return false;
    // The flags are checked before anything is stored, so a false return leaves the caller's font
    // untouched. Parts after the sixth are ignored.
    std::array<std::optional<double>, 3> flags{numberField(f[3]), numberField(f[4]), numberField(f[5])};
    for (const auto &v : flags)
        if (!v)
            return false;
    FontType read;
    read.FontName = f[0].isEmpty() ? u"宋体"_qs : f[0].toString();
    const double size = vb::Val(f[1]);
    // A size that is zero, negative or unreadable keeps the size the caller passed in.
    read.FontSize = size > 0 ? float(size) : font.FontSize;
    // CLng raises overflow for a colour beyond 32 bits; the caller's font is not yet changed at
    // that point, and setTxtStyle catches the error.
    read.FontColor = vb::CLng(vb::Val(f[2]));
    // Floor makes a fraction such as 0.5 count as off, but -0.5 becomes -1 and counts as on.
    read.FontItalic = std::floor(*flags[0]) != 0;
    read.FontBold = std::floor(*flags[1]) != 0;
    read.FontUnderline = std::floor(*flags[2]) != 0;
    font = read;
    return true;
}

FontType defaultFont(float size)
{
    FontType f;
    f.FontName = u"宋体"_qs;
    f.FontSize = size;
    return f;
}

} // namespace

HdtDisplayOptions::HdtDisplayOptions(PrintSet &print, int16_t &verticalTimeLines)
    : m_print(print), m_verticalTimeLines(verticalTimeLines)
{
}

bool HdtDisplayOptions::hasFlag(QStringView code) const
{
    // Answers false while the page model has no view; the other members that use the view need it
    // to be set. The code is passed with its comma and matched as plain, case-sensitive text.
    return m_print.mHDT && m_print.mHDT->HdFree.contains(code);
}

void HdtDisplayOptions::Set_hdt(bool bQFX, bool bName, bool bRelationLine, bool bHLine, bool bFree)
{
    static constexpr uint8_t planStyle = 5;
    CHDT &view = *m_print.mHDT;
    // The text is built from nothing, so any other code the view held before is lost. In style 5
    // with everything on it becomes "LOG,FRE,SCH,NAM,HOL,"; in another style the same call gives
    // "LOG,NAM,HOL,".
    QString text;
    if (bRelationLine)
        text += u"LOG,";
    if (m_print.TStyle() == planStyle) {
        if (bFree)
            text += u"FRE,";
        if (bQFX)
            text += u"SCH,";
    }
    if (bName)
        text += u"NAM,";
    if (bHLine) {
        text += u"HOL,";
        // Turning the horizontal lines on also resets their type and interval; turning them off
        // leaves both as they were.
        view.intHorLineType = 0;
        view.intHorLineInterval = 1;
    }
    view.HdFree = text;
}

bool HdtDisplayOptions::bnShowName() const { return hasFlag(u"NAM,"); }
bool HdtDisplayOptions::bnShowFree() const { return hasFlag(u"FRE,"); }
bool HdtDisplayOptions::bnShowRelationLine() const { return hasFlag(u"LOG,"); }
bool HdtDisplayOptions::bnShowFrontLine() const { return hasFlag(u"SCH,"); }
void HdtDisplayOptions::setFrontLine(bool show)
{
    const QString frontLine = QStringLiteral("SCH,");
    // Edits the stored text in place and keeps its other codes. Unlike Set_hdt, it does not look
    // at the time style.
    QString &options = m_print.mHDT->HdFree;
    if (!show)
        options.remove(frontLine);
    else if (!options.contains(frontLine))
        options.prepend(frontLine);
}

bool HdtDisplayOptions::bnShowForceTime() const { return m_print.mHDT->blnShowForceTime; }
void HdtDisplayOptions::setBnShowForceTime(bool show) { m_print.mHDT->blnShowForceTime = show; }
int16_t HdtDisplayOptions::HdtStyle() const { return m_print.TStyle(); }

void HdtDisplayOptions::setHdtStyle(int16_t style)
{
    // The model stores the style in one unsigned byte, so without this check 256 would wrap to 0.
    if (style < 0 || style > 255)
        throw VbError(VbError::Overflow);
    m_print.setTStyle(uint8_t(style));
}

QString HdtDisplayOptions::HdtOptions() const { return m_print.mHDT->HdFree; }
void HdtDisplayOptions::setHdtOptions(const QString &options) { m_print.mHDT->HdFree = options; }
QString HdtDisplayOptions::HdtTitle() const { return m_print.mHDT->Ttext; }
void HdtDisplayOptions::setHdtTitle(const QString &title) { m_print.mHDT->Ttext = title; }

QString HdtDisplayOptions::BarStyle() const
{
    const PrintSet &p = m_print;
    QStringList f;
    // Five colours come first, then the five fill styles in the same bar order, ten numbers in
    // all.
    for (int32_t v : {p.WGJC, p.WYBC, p.WdoneC, p.ZYC, p.WfreeC})
        f << QString::number(v);
    for (int16_t v : {p.StyleGJ, p.StyleYB, p.StyleDone, p.StyleZY, p.StyleFree})
        f << QString::number(v);
    return f.join(u',');
}

void HdtDisplayOptions::setBarStyle(const QString &text)
{
    PrintSet &p = m_print;
    const std::array<int32_t *, 5> colours{&p.WGJC, &p.WYBC, &p.WdoneC, &p.ZYC, &p.WfreeC};
    const std::array<int16_t *, 5> styles{&p.StyleGJ, &p.StyleYB, &p.StyleDone, &p.StyleZY, &p.StyleFree};
    const QStringList f = text.split(u',');
    try {
        for (size_t i = 0; i < colours.size() + styles.size(); ++i) {
            // A missing field is treated like an unreadable one and ends the reading. With
            // "255,x,3" WGJC becomes 255 and everything after it keeps its value, the 3 included.
            const std::optional<double> v = i < size_t(f.size()) ? numberField(f[qsizetype(i)]) : std::nullopt;
            if (!v)
                return;
            if (i < colours.size())
                *colours[i] = vb::CLng(*v);
            else
                *styles[i - colours.size()] = vb::CInt(*v);
        }
    } catch (const VbError &) {
        // A field beyond its range ends the text like a field that is no number.
    }
}

QString HdtDisplayOptions::TxtStyle() const
{
    const PrintSet &p = m_print;
    QString text;
    for (const FontType &f : {p.TitleFont(), p.RemarkFont(), p.TimeFont(), p.WorkFont(), p.SignFont()})
        text += fontEntry(f) + u',';
    return text;
}

void HdtDisplayOptions::setTxtStyle(const QString &text)
{
    PrintSet &p = m_print;
    // An empty text is a reset: the title font returns to size 22 and the other four to size 8. A
    // text of one comma is not empty and changes nothing, since its first entry cannot be read.
    if (text.isEmpty()) {
        static constexpr float titleSize = 22, otherSize = 8;
        p.setTitleFont(defaultFont(titleSize));
        p.setRemarkFont(defaultFont(otherSize));
        p.setTimeFont(defaultFont(otherSize));
        p.setWorkFont(defaultFont(otherSize));
        p.setSignFont(defaultFont(otherSize));
        return;
    }
    const QList<QStringView> entries = QStringView(text).split(u',');
    using Getter = FontType (PrintSet::*)() const;
    using Setter = void (PrintSet::*)(const FontType &);
    // Getter and setter pairs in the order TxtStyle writes the fonts; the entry's position alone
    // decides which font it sets.
    static constexpr std::array<std::pair<Getter, Setter>, 5> fonts{{
        {&PrintSet::TitleFont, &PrintSet::setTitleFont},
        {&PrintSet::RemarkFont, &PrintSet::setRemarkFont},
        {&PrintSet::TimeFont, &PrintSet::setTimeFont},
        {&PrintSet::WorkFont, &PrintSet::setWorkFont},
        {&PrintSet::SignFont, &PrintSet::setSignFont},
    }};
    try {
        for (size_t i = 0; i < fonts.size() && qsizetype(i) < entries.size(); ++i) {
            // Starting from the current font lets readFont keep its size when the entry has no
            // usable one. A bad entry ends the loop, with the fonts before it already set.
            FontType font = (p.*fonts[i].first)();
            if (!readFont(entries[qsizetype(i)], font))
                return;
            (p.*fonts[i].second)(font);
        }
    } catch (const VbError &) {
        // A colour beyond 32 bits ends the text there.
    }
}

QString HdtDisplayOptions::RulerStyle() const
{
    const PrintSet &p = m_print;
    // Reading without a ruler set raises an error, whereas setRulerStyle quietly returns.
    const std::shared_ptr<CRulerSet> r = p.RulerSet();
    if (!r)
        throw VbError(VbError::ObjectNotSet);
    const CTimeRuler &main = *r->MainRuler();
    const CTimeRuler &base = *r->Ruler(0);
    const QStringList f{main.Scales(),
                        main.style(),
                        QString::number(main.Interval()),
                        base.Scales(),
                        base.style(),
                        QString::number(base.Interval()),
                        vb::singleText(p.TimeRulerHeight()),
                        flag(p.bShowTimeScale),
                        flag(p.SetDownTatal),
                        flag(r->ShowDays()),
                        flag(p.SetTatal),
                        flag(m_verticalTimeLines != 0),
                        vb::singleText(p.UnitX())};
    // The closing ";" adds an empty entry after the thirteen fields, which setRulerStyle allows
    // for.
    return f.join(u';') + u';';
}

void HdtDisplayOptions::setRulerStyle(const QString &text)
{
    if (text.isEmpty())
        return;
    PrintSet &p = m_print;
    const std::shared_ptr<CRulerSet> r = p.RulerSet();
    if (!r)
        return;
    CTimeRuler &main = *r->MainRuler();
    CTimeRuler &base = *r->Ruler(0);
    const QList<QStringView> f = QStringView(text).split(u';');
    static constexpr qsizetype fields = 13;
    const auto interval = [](QStringView field, CTimeRuler &ruler) {
        // The value is rounded before the range test, so 0.4 becomes 0 and the ruler keeps its
        // interval. The upper bound makes the 16-bit cast lossless.
        const double v = vb::Round(vb::Val(field));
        if (v >= 1 && v <= 32767)
            ruler.setInterval(int16_t(v));
    };
    // The position in this array is the field number and must follow the order of RulerStyle. The
    // lambdas capture locals by reference, so the array must not outlive the call.
    const std::array<std::function<void(QStringView)>, fields> assign{
        [&](QStringView v) { main.setScales(v.toString()); },
        [&](QStringView v) { main.setStyle(v.toString()); },
        [&](QStringView v) { interval(v, main); },
        [&](QStringView v) { base.setScales(v.toString()); },
        [&](QStringView v) { base.setStyle(v.toString()); },
        [&](QStringView v) { interval(v, base); },
        [&](QStringView v) { p.setTimeRulerHeight(float(vb::Val(v))); },
        [&](QStringView v) { p.bShowTimeScale = leadingNonZero(v); },
        [&](QStringView v) { p.SetDownTatal = leadingNonZero(v); },
        [&](QStringView v) { r->setShowDays(leadingNonZero(v)); },
        [&](QStringView v) { p.SetTatal = leadingNonZero(v); },
        [&](QStringView v) { m_verticalTimeLines = leadingNonZero(v) ? 1 : 0; },
        [&](QStringView v) {
            const double w = vb::Val(v);
            // The bound lies just below the largest float, so the cast cannot give infinity; a
            // width outside the range keeps the old one.
            if (w > 0 && w <= 3.4e38)
                p.setUnitX(float(w));
        },
    };
    for (qsizetype i = 0; i < fields; ++i) {
        // An empty last entry is what follows a closing ";" and not a value. "a;b;" therefore sets
        // two fields and leaves the rest, while an empty field further forward is still passed to
        // its assignment.
        if (i >= f.size() || (i == f.size() - 1 && f[i].isEmpty()))
            return;
        assign[size_t(i)](f[i]);
    }
    // Reached only when all thirteen fields were present; a shorter text leaves the remembered
    // width alone. If the width field was rejected, the model's existing width is remembered.
    m_rememberedDayWidth = p.UnitX();
}

} // namespace varo
