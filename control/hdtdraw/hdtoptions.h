#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <cstdint>

namespace varo {

class PrintSet;

/*!
 * The bar chart's display options as the host reads and sets them: the
 * option flags, the bar colours and fill styles, the five print fonts and
 * the time rulers, each as one text a host or a plan document can store.
 * Numbers are written and read locale-independently. A setter skips the
 * fields it cannot read or that would harm the drawing (a day width or
 * font size not above 0, an interval below 1) and still applies the others;
 * none redraws.
 */
class VARO_CHART_EXPORT HdtDisplayOptions
{
public:
    //! \a verticalTimeLines is the control-wide vertical-time-line setting (0 or 1).
    HdtDisplayOptions(PrintSet &print, int16_t &verticalTimeLines);

    //! Rebuilds the option flags; free float and front line only with the plan time style (5).
    void Set_hdt(bool bQFX, bool bName, bool bRelationLine, bool bHLine, bool bFree);
    bool bnShowName() const;
    bool bnShowFree() const;
    bool bnShowRelationLine() const;
    bool bnShowFrontLine() const;
    //! Puts "SCH," in front of the option text unless it holds it, or takes out every "SCH,".
    void setFrontLine(bool show);
    bool bnShowForceTime() const;
    void setBnShowForceTime(bool show);
    int16_t HdtStyle() const;
    //! Raises overflow (6) outside 0 to 255.
    void setHdtStyle(int16_t style);
    QString HdtOptions() const;
    void setHdtOptions(const QString &options);
    QString HdtTitle() const;
    void setHdtTitle(const QString &title);
    QString BarStyle() const;
    void setBarStyle(const QString &text);
    QString TxtStyle() const;
    void setTxtStyle(const QString &text);
    QString RulerStyle() const;
    void setRulerStyle(const QString &text);
    //! The day width the last ruler text left in the page model; 0 until one was set.
    float rememberedDayWidth() const { return m_rememberedDayWidth; }

private:
    bool hasFlag(QStringView code) const;

    PrintSet &m_print;
    int16_t &m_verticalTimeLines;
    float m_rememberedDayWidth = 0;
};

} // namespace varo
