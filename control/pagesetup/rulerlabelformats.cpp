/*
 * Keeps one table of ruler units with their sample label formats and answers from it: the list of
 * units, the formats of one unit, and a combo box filled with those formats. Units and formats
 * come out in table order, and a unit is found only by its exact text.
 */
#include "rulerlabelformats.h"

#include <QComboBox>

namespace varo {

namespace {

struct UnitFormats
{
    const char16_t *unit;
    QStringList formats;
};

const QList<UnitFormats> &formatTable()
{
    // The row of RulerUnitNone has to stay last, because RulerUnits() drops it by position.
    static const QList<UnitFormats> table{
        {u"年",
         {u"2001年"_qs, u"2001"_qs, u"二〇〇一年"_qs, u"二〇〇一"_qs, u"第一年"_qs, u"第1年"_qs, u"Y1,Y2,Y3..."_qs}},
        {u"季度", {u"第一季度"_qs, u"第1季度"_qs, u"1,2,3,4"_qs, u"Q1,Q2,Q3,Q4"_qs}},
        {u"月",
         {u"2001年1月"_qs, u"2001.1"_qs, u"二〇〇一年一月"_qs, u"1月"_qs, u"第1月,第2月..."_qs, u"2001.Jan"_qs,
          u"January"_qs, u"Jan"_qs, u"M1,M2,M3..."_qs}},
        {u"旬",
         {u"上旬,中旬,下旬"_qs, u"上,中,下"_qs, u"1月上"_qs, u"B,M,E"_qs, u"1.1,1.11,1.21"_qs,
          u"Jan.1,Jan.11,Jan.21"_qs, u"Jan.B,Jan.M,Jan.E"_qs}},
        {u"周",
         {u"第一周,第二周..."_qs, u"1,2,3,4..."_qs, u"1月16日(日)"_qs, u"1.16(日)"_qs, u"16"_qs,
          u"W1,W2,W3..."_qs}},
        {u"天",
         {u"1,2,3-31"_qs, u"1,2,3,4..."_qs, u"1.16"_qs, u"1.16(日)"_qs, u"日,一,二"_qs, u"Jan 1"_qs, u"Mon 1"_qs,
          u"Mon"_qs}},
        {RulerUnitNone, {QString::fromUtf16(RulerUnitNone)}},
    };
    return table;
}

} // namespace

QStringList RulerUnits(bool withNone)
{
    QStringList units;
    for (const UnitFormats &row : formatTable())
        units << QString::fromUtf16(row.unit);
    if (!withNone)
        units.removeLast();
    return units;
}

QStringList RulerLabelFormats(const QString &unit)
{
    for (const UnitFormats &row : formatTable())
        if (unit == row.unit)
            return row.formats;
    return {};
}

void FillRulerLabelFormats(QComboBox &box, const QString &unit)
{
    // Clearing and refilling can each change the current index, so a caller that listens to the
    // box blocks its signals first.
    box.clear();
    box.addItems(RulerLabelFormats(unit));
    box.setEnabled(unit != RulerUnitNone);
    box.setCurrentIndex(0);
}

} // namespace varo
