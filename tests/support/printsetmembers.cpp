#include "printsetmembers.h"

#include "base/vberror.h"
#include "device/printset.h"

#include <functional>

namespace varo {

namespace {

QString text(double value)
{
    return QString::number(value, 'g', 17);
}

QString text(const QString &value)
{
    return u'"' + value + u'"';
}

QString text(const FontType &font)
{
    return QStringList{font.FontName, text(font.FontColor), text(font.FontSize), text(font.FontBold),
                       text(font.FontItalic), text(font.FontUnderline), text(font.FontStrikethru)}
        .join(u',');
}

QString text(const void *object)
{
    return QString::number(quintptr(object), 16);
}

//! A member the page model forwards to a view model that may not be set.
QString forwarded(const std::function<QString()> &read)
{
    try {
        return read();
    } catch (const VbError &) {
        return u"<not set>"_qs;
    }
}

} // namespace

QStringList PrintSetMembers(const PrintSet &p)
{
    QStringList members;
    const auto add = [&](const char *name, const QString &value) {
        members.append(QString::fromLatin1(name) + u'=' + value);
    };
#define VARO_MEMBER(m) add(#m, text(p.m))
#define VARO_FORWARDED(m) add(#m, forwarded([&] { return text(p.m); }))
    VARO_MEMBER(pHcm); VARO_MEMBER(pWcm); VARO_MEMBER(bUPcm); VARO_MEMBER(bDOWNcm); VARO_MEMBER(bLcm);
    VARO_MEMBER(bRcm); VARO_MEMBER(bTitleCm); VARO_MEMBER(LinkWidthCM); VARO_MEMBER(SetRemark);
    VARO_MEMBER(SetRemarkHV); VARO_MEMBER(blnFit); VARO_MEMBER(PreSpace); VARO_MEMBER(PrintMarginX);
    VARO_MEMBER(PrintMarginY); VARO_MEMBER(PaperSize); VARO_MEMBER(Tname); VARO_MEMBER(aLLB); VARO_MEMBER(SetBH);
    VARO_MEMBER(SetRelC); VARO_MEMBER(SetTatal); VARO_MEMBER(SetDownTatal); VARO_MEMBER(SetResStyle);
    VARO_MEMBER(SetPX); VARO_MEMBER(SetPY); VARO_MEMBER(PnumX); VARO_MEMBER(PnumY); VARO_MEMBER(ShowNumX);
    VARO_MEMBER(ShowNumY); VARO_MEMBER(PResY); VARO_MEMBER(WYBC); VARO_MEMBER(WGJC); VARO_MEMBER(WdoneC);
    VARO_MEMBER(ZYC); VARO_MEMBER(WfreeC); VARO_MEMBER(StyleYB); VARO_MEMBER(StyleGJ); VARO_MEMBER(StyleDone);
    VARO_MEMBER(StyleZY); VARO_MEMBER(StyleFree); VARO_MEMBER(StyleBorder); VARO_MEMBER(BorderLineWeight);
    VARO_MEMBER(PsDate); VARO_MEMBER(PeD); VARO_MEMBER(Pad); VARO_MEMBER(PreviewPFDSX);
    VARO_MEMBER(PreviewAllPages); VARO_MEMBER(HDT_drawPFDSX); VARO_MEMBER(Swlt_drawPFDSX);
    VARO_MEMBER(mOtherDrawPFDSX); VARO_MEMBER(Flag); VARO_MEMBER(Device); VARO_MEMBER(ZDecimal);
    VARO_MEMBER(OffsetDay); VARO_MEMBER(lngTemp); VARO_MEMBER(PriRemarkW); VARO_MEMBER(PriRemarkH);
    VARO_MEMBER(mHDT.get()); VARO_MEMBER(mDWLT.get()); VARO_MEMBER(mSWLT.get()); VARO_MEMBER(mZYT.get());
    VARO_MEMBER(mCurPageX); VARO_MEMBER(mCurPageY); VARO_MEMBER(bDrawTimelineTitle); VARO_MEMBER(mInfoBarW);
    VARO_MEMBER(bShowInfoBar); VARO_MEMBER(mCurQFXDate); VARO_MEMBER(mCurDownTimeY); VARO_MEMBER(bShowTimeScale);
    VARO_MEMBER(bDJXFocus); VARO_MEMBER(curTLH); VARO_MEMBER(bShowHdtTL); VARO_MEMBER(RestDataColor);
    VARO_MEMBER(Orientation()); VARO_MEMBER(RemarkFont()); VARO_MEMBER(TitleFont()); VARO_MEMBER(WorkFont());
    VARO_MEMBER(SignFont()); VARO_MEMBER(TimeFont());
    VARO_FORWARDED(UnitX()); VARO_FORWARDED(RowHeight()); VARO_FORWARDED(TimeRulerHeight());
    VARO_FORWARDED(Ttext()); VARO_FORWARDED(blnShowRes()); VARO_FORWARDED(TStyle()); VARO_FORWARDED(Pstyle());
    VARO_FORWARDED(PerFixH()); VARO_FORWARDED(PerFixW()); VARO_FORWARDED(OffsetX()); VARO_FORWARDED(OffsetY());
    VARO_FORWARDED(PFDSX()); VARO_FORWARDED(drawPFDSX()); VARO_FORWARDED(blnTimeRegion());
    VARO_FORWARDED(StartTimeRegion()); VARO_FORWARDED(EndTimeRegion());
#undef VARO_MEMBER
#undef VARO_FORWARDED
    return members;
}

} // namespace varo
