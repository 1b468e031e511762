/*
 * Turns the members of a page model and its four view models into text, filed in a map under names
 * such as "hdt.RowHeight". The constructor does all the reading, first the page model and then the
 * views, and keeps only the text, so later changes to the model do not reach a snapshot. The
 * overloads of add bring each type to a string, and differences then compares two maps name by
 * name.
 */
#include "pagemodelsnapshot.h"

namespace varo {

// The key is made from the spelling of both arguments, so the variable name at the place of use
// becomes its prefix: p and pHcm give "p.pHcm". Renaming such a variable renames the keys and the
// text of the messages.
#define VARO_SNAP(owner, member) add(#owner "." #member, (owner).member)
// For members read through a getter. The parentheses stay out of the key, so it looks like that of
// a plain field.
#define VARO_SNAP_GET(owner, member) add(#owner "." #member, (owner).member())

PageModelSnapshot::PageModelSnapshot(const PrintSet &printSet)
{
    addPrintSet(printSet);
    addViews(printSet);
}

// The other overloads end here. A name added twice would keep only its last value, so each pair of
// owner and member must be listed once.
void PageModelSnapshot::add(const char *name, const QString &value)
{
    m_members[QString::fromLatin1(name)] = value;
}

// One entry holds the whole font, so a change in any part shows as one difference. The four style
// flags are written together as digits: a font that is only bold ends in 1000.
void PageModelSnapshot::add(const char *name, const FontType &font)
{
    add(name, QStringLiteral("%1 %2 %3 %4%5%6%7")
                  .arg(font.FontName)
                  .arg(font.FontColor)
                  .arg(font.FontSize)
                  .arg(int(font.FontBold))
                  .arg(int(font.FontItalic))
                  .arg(int(font.FontUnderline))
                  .arg(int(font.FontStrikethru)));
}

// A member takes part in the comparison only if it is listed here. One added to PrintSet without a
// line here could change without a test noticing.
void PageModelSnapshot::addPrintSet(const PrintSet &p)
{
    VARO_SNAP(p, pHcm); VARO_SNAP(p, pWcm); VARO_SNAP(p, bUPcm); VARO_SNAP(p, bDOWNcm); VARO_SNAP(p, bLcm);
    VARO_SNAP(p, bRcm); VARO_SNAP(p, bTitleCm); VARO_SNAP(p, LinkWidthCM); VARO_SNAP(p, SetRemark);
    VARO_SNAP(p, SetRemarkHV); VARO_SNAP(p, blnFit); VARO_SNAP(p, PreSpace); VARO_SNAP(p, PrintMarginX);
    VARO_SNAP(p, PrintMarginY); VARO_SNAP(p, PaperSize); VARO_SNAP(p, Tname); VARO_SNAP(p, aLLB);
    VARO_SNAP(p, SetBH); VARO_SNAP(p, SetRelC); VARO_SNAP(p, SetTatal); VARO_SNAP(p, SetDownTatal);
    VARO_SNAP(p, SetResStyle); VARO_SNAP(p, SetPX); VARO_SNAP(p, SetPY); VARO_SNAP(p, PnumX); VARO_SNAP(p, PnumY);
    VARO_SNAP(p, ShowNumX); VARO_SNAP(p, ShowNumY); VARO_SNAP(p, PResY); VARO_SNAP(p, WYBC); VARO_SNAP(p, WGJC);
    VARO_SNAP(p, WdoneC); VARO_SNAP(p, ZYC); VARO_SNAP(p, WfreeC); VARO_SNAP(p, StyleYB); VARO_SNAP(p, StyleGJ);
    VARO_SNAP(p, StyleDone); VARO_SNAP(p, StyleZY); VARO_SNAP(p, StyleFree); VARO_SNAP(p, StyleBorder);
    VARO_SNAP(p, BorderLineWeight); VARO_SNAP(p, PsDate); VARO_SNAP(p, PeD); VARO_SNAP(p, Pad);
    VARO_SNAP(p, PreviewPFDSX); VARO_SNAP(p, PreviewAllPages); VARO_SNAP(p, HDT_drawPFDSX);
    VARO_SNAP(p, Swlt_drawPFDSX); VARO_SNAP(p, mOtherDrawPFDSX); VARO_SNAP(p, Flag); VARO_SNAP(p, Device);
    VARO_SNAP(p, ZDecimal); VARO_SNAP(p, OffsetDay); VARO_SNAP(p, lngTemp); VARO_SNAP(p, PriRemarkW);
    VARO_SNAP(p, PriRemarkH); VARO_SNAP(p, mCurPageX); VARO_SNAP(p, mCurPageY); VARO_SNAP(p, bDrawTimelineTitle);
    VARO_SNAP(p, mInfoBarW); VARO_SNAP(p, bShowInfoBar); VARO_SNAP(p, mCurQFXDate); VARO_SNAP(p, mCurDownTimeY);
    VARO_SNAP(p, bShowTimeScale); VARO_SNAP(p, bDJXFocus); VARO_SNAP(p, curTLH); VARO_SNAP(p, bShowHdtTL);
    VARO_SNAP(p, RestDataColor);
    // These are read by calling the model. An error raised by a getter is not caught here and ends
    // the construction of the snapshot.
    VARO_SNAP_GET(p, RemarkFont); VARO_SNAP_GET(p, TitleFont); VARO_SNAP_GET(p, WorkFont);
    VARO_SNAP_GET(p, SignFont); VARO_SNAP_GET(p, TimeFont); VARO_SNAP_GET(p, Orientation);
    VARO_SNAP_GET(p, PFDSX); VARO_SNAP_GET(p, drawPFDSX);
}

void PageModelSnapshot::addViews(const PrintSet &p)
{
    // The four view pointers are followed without a test, which is why the views must all be set
    // before a snapshot is taken.
    const CHDT &hdt = *p.mHDT;
    VARO_SNAP(hdt, HdFree); VARO_SNAP(hdt, HDS); VARO_SNAP(hdt, GridsInfo); VARO_SNAP(hdt, GridsWidth);
    VARO_SNAP(hdt, Ttext); VARO_SNAP(hdt, Pstyle); VARO_SNAP(hdt, TimeRulerHeight); VARO_SNAP(hdt, FixH);
    VARO_SNAP(hdt, FixW); VARO_SNAP(hdt, ResH); VARO_SNAP(hdt, FlowStyle); VARO_SNAP(hdt, blnShowRes);
    VARO_SNAP(hdt, blnShowForceTime); VARO_SNAP(hdt, TStyle); VARO_SNAP(hdt, bnShowStartEndLine);
    VARO_SNAP(hdt, BlnSeFlow); VARO_SNAP(hdt, StartTimeRegion); VARO_SNAP(hdt, EndTimeRegion);
    VARO_SNAP(hdt, blnTimeRegion); VARO_SNAP(hdt, intHorLineType); VARO_SNAP(hdt, intHorLineInterval);
    VARO_SNAP(hdt, RowHeight); VARO_SNAP(hdt, OffsetX); VARO_SNAP(hdt, OffsetY); VARO_SNAP(hdt, LeftDay);
    VARO_SNAP_GET(hdt, HdtBarHeightCM); VARO_SNAP_GET(hdt, HdtComBarHCM);

    // Several views have members of the same name, such as Pstyle and RowHeight. The local names
    // hdt, dwlt, swlt and zyt keep their entries apart.
    const CDWLT &dwlt = *p.mDWLT;
    VARO_SNAP(dwlt, McR); VARO_SNAP(dwlt, txtAli); VARO_SNAP(dwlt, showN); VARO_SNAP(dwlt, blnShowRes);
    VARO_SNAP(dwlt, TimeRulerHeight); VARO_SNAP(dwlt, Ttext); VARO_SNAP(dwlt, TStyle); VARO_SNAP(dwlt, Pstyle);
    VARO_SNAP(dwlt, ResH); VARO_SNAP(dwlt, FixH); VARO_SNAP(dwlt, FixW); VARO_SNAP(dwlt, blnTimeRegion);
    VARO_SNAP(dwlt, StartTimeRegion); VARO_SNAP(dwlt, EndTimeRegion); VARO_SNAP(dwlt, HdFree);
    VARO_SNAP(dwlt, mInfoBarW); VARO_SNAP(dwlt, bShowInfoBar); VARO_SNAP(dwlt, RowHeight);
    VARO_SNAP(dwlt, OffsetX); VARO_SNAP(dwlt, OffsetY); VARO_SNAP(dwlt, LeftDay);

    const CSWLT &swlt = *p.mSWLT;
    VARO_SNAP(swlt, Pstyle); VARO_SNAP(swlt, Ttext); VARO_SNAP(swlt, OffsetX); VARO_SNAP(swlt, OffsetY);

    const CZYT &zyt = *p.mZYT;
    VARO_SNAP(zyt, GridsInfo); VARO_SNAP(zyt, GridsWidth); VARO_SNAP(zyt, Rows); VARO_SNAP(zyt, Ttext);
    VARO_SNAP(zyt, TStyle); VARO_SNAP(zyt, Pstyle); VARO_SNAP(zyt, FixH); VARO_SNAP(zyt, FixW);
    VARO_SNAP(zyt, Days); VARO_SNAP(zyt, TimeRulerHeight); VARO_SNAP(zyt, StartTimeRegion);
    VARO_SNAP(zyt, EndTimeRegion); VARO_SNAP(zyt, blnTimeRegion); VARO_SNAP(zyt, RowHeight);
}

// This snapshot is the earlier one: its value stands left of the arrow, as in "p.PnumX: 1 -> 2".
// The lines come in the order of the names, since the map is sorted, not in the order in which the
// members were read.
QStringList PageModelSnapshot::differences(const PageModelSnapshot &other) const
{
    QStringList changed;
    for (const auto &[name, value] : m_members)
        if (other.m_members.at(name) != value)
            changed.append(QStringLiteral("%1: %2 -> %3").arg(name, value, other.m_members.at(name)));
    return changed;
}

#undef VARO_SNAP
#undef VARO_SNAP_GET

} // namespace varo
