/*
 * Writes the settings of a page model, its view models and their time rulers as text into one map,
 * and lists what changed between two such maps. The text overloads give each type its form, and
 * the macros take the key from the spelling of the member. Unlike the model's own fields,
 * forwarded getters may raise an error, which is then recorded as their value. Views and ruler
 * sets that are not set are left out, so a partly built page model can be read too.
 */
#include "printsetmembers.h"

#include "base/vberror.h"
#include "device/printset.h"
#include "views/crulerset.h"

#include <functional>

namespace varo {

namespace {

// Integers and flags come through here as well, converted to double. Seventeen significant digits
// tell any two doubles apart, so even the smallest change shows, at the price of texts like
// 0.10000000000000001 for 0.1.
QString text(double v)
{
    return QString::number(v, 'g', 17);
}

// The quotes keep an empty string visible as "" and apart from a member that has no entry, which
// reads as an empty value in changedMembers.
QString text(const QString &v)
{
    return u'"' + v + u'"';
}

// The parts stand in a fixed order with the four style flags last, so a font that is only bold
// ends in 1,0,0,0.
QString text(const FontType &f)
{
    return QStringList{f.FontName, text(f.FontColor), text(f.FontSize), text(f.FontBold), text(f.FontItalic),
                       text(f.FontUnderline), text(f.FontStrikethru)}
        .join(u',');
}

//! A forwarded member's value, or the error its getter raises.
QString guarded(const std::function<QString()> &read)
{
    // Recording the error lets the remaining members still be read, and a getter that raises
    // before but answers after counts as changed. Only VbError is caught; other exceptions pass
    // through.
    try {
        return read();
    } catch (const VbError &e) {
        return u"error "_qs + QString::number(int(e.number()));
    }
}

// Files the rulers of one chart under its name, as in "CHDT.Count" or "CHDT.Ruler0". Without a
// ruler set it adds nothing.
void addRulers(PrintSetMembers &m, const QString &chart, const CRulerSet *axis)
{
    if (!axis)
        return;
    m[chart + u".Count"_qs] = text(axis->Count());
    m[chart + u".ShowDays"_qs] = text(axis->ShowDays());
    // One entry holds all the settings of a ruler, so a change in any of them reports the ruler
    // once, with its full text before and after.
    const auto add = [&](const QString &name, const CTimeRuler &r) {
        m[chart + u'.' + name] = QStringList{r.Scales(), r.style(), text(r.Interval()), text(r.UnitX()),
                                             text(r.StartDate()), text(r.Length())}
                                     .join(u',');
    };
    add(u"MainRuler"_qs, *axis->MainRuler());
    // Runs up to and including MaxSegments, whatever Count() says, so settings left in a ruler
    // beyond the count are compared too. Each of these rulers must exist, as the pointers are
    // followed untested.
    for (int i = 0; i <= CRulerSet::MaxSegments; ++i)
        add(u"Ruler"_qs + QString::number(i), *axis->Ruler(i));
}

//! The settings of the four view models, named by view: what a tab writes
//! into the charts rather than into the page model.
void addViews(PrintSetMembers &m, const PrintSet &ps)
{
// The view's variable name becomes the prefix, as in "hdt.RowHeight". It keeps members that
// several views share apart from each other and from the page model's getters of the same name.
#define VARO_VIEW(view, name) m[QStringLiteral(#view "." #name)] = text(view->name)
    if (const CHDT *hdt = ps.mHDT.get()) {
        VARO_VIEW(hdt, HdFree); VARO_VIEW(hdt, HDS); VARO_VIEW(hdt, GridsInfo); VARO_VIEW(hdt, GridsWidth);
        VARO_VIEW(hdt, Ttext); VARO_VIEW(hdt, Pstyle); VARO_VIEW(hdt, TimeRulerHeight); VARO_VIEW(hdt, FixH);
        VARO_VIEW(hdt, FixW); VARO_VIEW(hdt, ResH); VARO_VIEW(hdt, FlowStyle); VARO_VIEW(hdt, blnShowRes);
        VARO_VIEW(hdt, blnShowForceTime); VARO_VIEW(hdt, TStyle); VARO_VIEW(hdt, bnShowStartEndLine);
        VARO_VIEW(hdt, BlnSeFlow); VARO_VIEW(hdt, StartTimeRegion); VARO_VIEW(hdt, EndTimeRegion);
        VARO_VIEW(hdt, blnTimeRegion); VARO_VIEW(hdt, intHorLineType); VARO_VIEW(hdt, intHorLineInterval);
        VARO_VIEW(hdt, RowHeight); VARO_VIEW(hdt, OffsetX); VARO_VIEW(hdt, OffsetY); VARO_VIEW(hdt, LeftDay);
        // The key is the spelling of the argument, so for a getter it includes the parentheses:
        // "hdt.HdtBarHeightCM()".
        VARO_VIEW(hdt, HdtBarHeightCM()); VARO_VIEW(hdt, HdtComBarHCM());
    }
    if (const CDWLT *dwlt = ps.mDWLT.get()) {
        VARO_VIEW(dwlt, McR); VARO_VIEW(dwlt, txtAli); VARO_VIEW(dwlt, showN); VARO_VIEW(dwlt, blnShowRes);
        VARO_VIEW(dwlt, TimeRulerHeight); VARO_VIEW(dwlt, Ttext); VARO_VIEW(dwlt, TStyle); VARO_VIEW(dwlt, Pstyle);
        VARO_VIEW(dwlt, ResH); VARO_VIEW(dwlt, FixH); VARO_VIEW(dwlt, FixW); VARO_VIEW(dwlt, blnTimeRegion);
        VARO_VIEW(dwlt, StartTimeRegion); VARO_VIEW(dwlt, EndTimeRegion); VARO_VIEW(dwlt, HdFree);
        VARO_VIEW(dwlt, mInfoBarW); VARO_VIEW(dwlt, bShowInfoBar); VARO_VIEW(dwlt, RowHeight);
        VARO_VIEW(dwlt, OffsetX); VARO_VIEW(dwlt, OffsetY); VARO_VIEW(dwlt, LeftDay);
    }
    if (const CSWLT *swlt = ps.mSWLT.get()) {
        VARO_VIEW(swlt, Pstyle); VARO_VIEW(swlt, Ttext); VARO_VIEW(swlt, OffsetX); VARO_VIEW(swlt, OffsetY);
    }
    if (const CZYT *zyt = ps.mZYT.get()) {
        VARO_VIEW(zyt, GridsInfo); VARO_VIEW(zyt, GridsWidth); VARO_VIEW(zyt, Rows); VARO_VIEW(zyt, Ttext);
        VARO_VIEW(zyt, TStyle); VARO_VIEW(zyt, Pstyle); VARO_VIEW(zyt, FixH); VARO_VIEW(zyt, FixW);
        VARO_VIEW(zyt, Days); VARO_VIEW(zyt, TimeRulerHeight); VARO_VIEW(zyt, StartTimeRegion);
        VARO_VIEW(zyt, EndTimeRegion); VARO_VIEW(zyt, blnTimeRegion); VARO_VIEW(zyt, RowHeight);
    }
#undef VARO_VIEW
}

} // namespace

// Reads in four steps: the model's own members, the getters that may raise, the views, and the
// rulers. A member that is not listed in one of them is not compared.
PrintSetMembers printSetMembers(const PrintSet &ps)
{
    PrintSetMembers m;
#define VARO_FIELD(name) m[QStringLiteral(#name)] = text(ps.name)
    VARO_FIELD(pHcm); VARO_FIELD(pWcm); VARO_FIELD(bUPcm); VARO_FIELD(bDOWNcm); VARO_FIELD(bLcm); VARO_FIELD(bRcm);
    VARO_FIELD(bTitleCm); VARO_FIELD(LinkWidthCM); VARO_FIELD(SetRemark); VARO_FIELD(SetRemarkHV);
    VARO_FIELD(blnFit); VARO_FIELD(PreSpace); VARO_FIELD(PrintMarginX); VARO_FIELD(PrintMarginY);
    VARO_FIELD(PaperSize); VARO_FIELD(Tname); VARO_FIELD(aLLB); VARO_FIELD(SetBH); VARO_FIELD(SetRelC);
    VARO_FIELD(SetTatal); VARO_FIELD(SetDownTatal); VARO_FIELD(SetResStyle); VARO_FIELD(SetPX); VARO_FIELD(SetPY);
    VARO_FIELD(PnumX); VARO_FIELD(PnumY); VARO_FIELD(ShowNumX); VARO_FIELD(ShowNumY); VARO_FIELD(PResY);
    VARO_FIELD(WYBC); VARO_FIELD(WGJC); VARO_FIELD(WdoneC); VARO_FIELD(ZYC); VARO_FIELD(WfreeC);
    VARO_FIELD(StyleYB); VARO_FIELD(StyleGJ); VARO_FIELD(StyleDone); VARO_FIELD(StyleZY); VARO_FIELD(StyleFree);
    VARO_FIELD(StyleBorder); VARO_FIELD(BorderLineWeight); VARO_FIELD(PsDate); VARO_FIELD(PeD); VARO_FIELD(Pad);
    VARO_FIELD(PreviewPFDSX); VARO_FIELD(PreviewAllPages); VARO_FIELD(HDT_drawPFDSX); VARO_FIELD(Swlt_drawPFDSX);
    VARO_FIELD(mOtherDrawPFDSX); VARO_FIELD(Flag); VARO_FIELD(Device); VARO_FIELD(ZDecimal); VARO_FIELD(OffsetDay);
    VARO_FIELD(lngTemp); VARO_FIELD(PriRemarkW); VARO_FIELD(PriRemarkH); VARO_FIELD(mCurPageX);
    VARO_FIELD(mCurPageY); VARO_FIELD(bDrawTimelineTitle); VARO_FIELD(mInfoBarW); VARO_FIELD(bShowInfoBar);
    VARO_FIELD(mCurQFXDate); VARO_FIELD(mCurDownTimeY); VARO_FIELD(bShowTimeScale); VARO_FIELD(bDJXFocus);
    VARO_FIELD(curTLH); VARO_FIELD(bShowHdtTL); VARO_FIELD(RestDataColor);
    // These getters are called unguarded, so an error from one would end the whole reading.
    VARO_FIELD(RemarkFont()); VARO_FIELD(TitleFont()); VARO_FIELD(WorkFont()); VARO_FIELD(SignFont());
    VARO_FIELD(TimeFont()); VARO_FIELD(Orientation());
#undef VARO_FIELD
// The getter is called inside the lambda, and so within the try block of guarded. Calling it in
// the argument itself would let the error escape before guarded is entered.
#define VARO_FORWARDED(name) m[QStringLiteral(#name)] = guarded([&] { return text(ps.name); })
    VARO_FORWARDED(UnitX()); VARO_FORWARDED(RowHeight()); VARO_FORWARDED(TimeRulerHeight());
    VARO_FORWARDED(Ttext()); VARO_FORWARDED(blnShowRes()); VARO_FORWARDED(ResHeight()); VARO_FORWARDED(TStyle());
    VARO_FORWARDED(Pstyle()); VARO_FORWARDED(PerFixH()); VARO_FORWARDED(PerFixW()); VARO_FORWARDED(OffsetX());
    VARO_FORWARDED(OffsetY()); VARO_FORWARDED(PFDSX()); VARO_FORWARDED(drawPFDSX());
    VARO_FORWARDED(blnTimeRegion()); VARO_FORWARDED(StartTimeRegion()); VARO_FORWARDED(EndTimeRegion());
#undef VARO_FORWARDED
    addViews(m, ps);
    // Both a view that is not set and one without a ruler set end up as a null pointer, which
    // addRulers skips. The upper-case chart names keep these keys apart from the "hdt." entries of
    // addViews.
    addRulers(m, u"CHDT"_qs, ps.mHDT ? ps.mHDT->RulerSet.get() : nullptr);
    addRulers(m, u"CDWLT"_qs, ps.mDWLT ? ps.mDWLT->RulerSet.get() : nullptr);
    addRulers(m, u"CZYT"_qs, ps.mZYT ? ps.mZYT->RulerSet.get() : nullptr);
    return m;
}

// Gives one line per changed member, such as "PnumX: 1 -> 2", with the earlier value first.
QStringList changedMembers(const PrintSetMembers &before, const PrintSetMembers &after)
{
    QStringList changed;
    // Walks the keys of the later map. A key that is new there has an empty earlier value, and
    // since no recorded text is empty it is listed as changed. A key found only in the earlier map
    // is not visited.
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value())
            changed << it.key() + u": "_qs + before.value(it.key()) + u" -> "_qs + it.value();
    return changed;
}

} // namespace varo
