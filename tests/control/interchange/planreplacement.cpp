/*
 * Turns a plan's state into lines of text, so that two plans can be compared line by line and the
 * first mismatch shown in a failure message. A control gets its working database on construction,
 * writes its plan as XML text and has it replaced from such text or from a stream. The picture is
 * taken from the model objects and from the works table in the live database, so a replacement
 * that updates only one of them shows as a difference.
 */
#include "planreplacement.h"

#include "interchange/xmlplandocument.h"
#include "interchange/xmlplanreplacement.h"
#include "xml/xmlelementstream.h"

#include "db/database.h"
#include "store/workingdatabase.h"
#include "views/cdwlt.h"
#include "views/chdt.h"

#include <QDateTime>

namespace varo {

namespace {

// Seventeen significant digits tell any two different finite doubles apart, so equal text means an
// equal value.
QString number(double value)
{
    return QString::number(value, 'g', 17);
}

// One line per work: texts first, then numbers, then parent and children, in a fixed order.
// Numbers of every type are widened to double so that one formatter serves them; floats and 32-bit
// integers lose nothing by it.
QString workLine(const CTask &t)
{
    QStringList m;
    for (const QString &text : {t.Name, t.WBS, QString(t.join), QString(t.join1), t.template_, t.Unit, t.wkerRate,
                                t.BreakInfo, t.ContractID, t.FlowInfo, t.layerInfo, t.remark, t.Space, t.Dept,
                                t.Wdirt, t.Qaim})
        m << text;
    for (const double value :
         {double(t.Id), double(t.BLevel), double(t.kind), double(t.Break), double(t.MinSpace),
          double(t.rationCount), double(t.shortTime), double(t.adjustE), double(t.adjustS), double(t.adjustTime),
          double(t.childNum), double(t.Cx2), double(t.Cy2), double(t.drawY), double(t.drawNum), t.factE, t.factS,
          double(t.Flow), double(t.FlowNo), t.forceTime, t.forceTime1, double(t.forceType), double(t.FF),
          double(t.FT), double(t.LayerID), double(t.Ns), double(t.Ne), double(t.MaxWker), double(t.wkerNum),
          double(t.PlanTime), double(t.percent1), double(t.percent2), double(t.planE), double(t.planS),
          double(t.power), double(t.TES), double(t.TEF), double(t.TLF), double(t.TLS), double(t.wkAmount),
          double(t.wkTime), double(t.waitTime1), double(t.waitTime2), double(t.PaintTES), double(t.PaintTLS),
          double(t.NameOffset.Left), double(t.NameOffset.Right), double(t.NameOffset.Top),
          double(t.NameOffset.Bottom), double(t.readOnly), double(t.drwPS), double(t.drwPF)})
        m << number(value);
    // A top-level work leaves this cell empty, which no parent id can look like.
    m << (t.Parent() ? QString::number(t.Parent()->Id) : QString());
    QStringList children;
    // The ids keep the order of the child list, so the same children in another order count as a
    // difference.
    for (const CTaskPtr &child : *t.childTasks)
        children << QString::number(child->Id);
    m << children.join(u',');
    return m.join(u'|');
}

void addNotes(QStringList &lines, const CTxtS &notes)
{
    for (const CTxtPtr &n : notes)
        lines << QStringList {QString::number(n->Id), n->mText, n->MFONT, QString::number(n->MFSIZE),
                              QString::number(n->Mcolor), number(n->Mtop), number(n->Mleft),
                              QString::number(n->MWIDTH), QString::number(n->MHEIGHT), QString::number(n->bnbold),
                              QString::number(n->bnItalic)}
                     .join(u'|');
    // Closes each list, even an empty one, so a note that moved to the other list is noticed: one
    // note in the first gives note, --, -- and in the second --, note, --.
    lines << QStringLiteral("--");
}

QStringList tableRows(Database &db)
{
    QStringList rows;
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 工作表 ORDER BY ID"));
    while (rs.next()) {
        QStringList values;
        // No column count is needed: the row ends at the first column without a valid value.
        for (int column = 0; rs.value(column).isValid(); ++column)
            values << rs.value(column).toString();
        rows << values.join(u'|');
    }
    return rows;
}

} // namespace

PlanControl::PlanControl()
{
    // A fixed moment instead of the clock, so the database does not vary from run to run by its
    // time.
    CreateWorkingDatabase(state, QDateTime(QDate(2026, 12, 13), QTime(9, 18, 39)));
}

QString PlanControl::document() const
{
    const PrintSet &print = *state.printSet;
    return SaveWorkInfoToXml({*state.Project, *state.Calendar, *state.Tasks, *print.mHDT, *print.mDWLT, {}, {}},
                             QString());
}

void PlanControl::replace(const QString &text)
{
    XmlElementStream in(text);
    replace(in);
}

void PlanControl::replace(XmlElementStream &in)
{
    ReplacePlanFromXml(state, state, in, false);
}

PlanPicture PlanPicture::of(ControlState &state)
{
    PlanPicture picture;
    for (const CTaskPtr &work : *state.Tasks)
        picture.works << workLine(*work);
    for (const double day : state.Calendar->RestDays())
        picture.calendar << number(day);
    // Fourteen flags, one for each day of a two-week pattern.
    for (int16_t i = 0; i <= 13; ++i)
        picture.calendar << QString::number(state.Calendar->GetWeeklyRest(i));
    addNotes(picture.notes, *state.printSet->mHDT->DTXTS);
    addNotes(picture.notes, *state.printSet->mDWLT->DTXTS);
    for (const CNodePtr &n : *state.dNodes)
        picture.network << QStringList {QString::number(n->n), number(n->Nx), QString::number(n->Ny), n->Text,
                                        QString::number(n->color), QString::number(n->Stype)}
                               .join(u'|');
    // These follow the nodes in the same list with no separator; they have seven cells where a
    // node has six.
    for (const CFworkPtr &f : *state.dFws)
        picture.network << QStringList {QString::number(f->Id), QString::number(f->S), QString::number(f->E),
                                        f->Mrel, QString::number(f->c), QString::number(f->Vh), QString::number(f->Y)}
                               .join(u'|');
    picture.project << state.Project->Name << number(state.Project->StartDate);
    picture.worksTable = tableRows(state.liveDatabase());
    return picture;
}

QString firstDifference(const PlanPicture &a, const PlanPicture &b)
{
    // The order decides which difference is told when there are several: the works come first,
    // their table last.
    const std::pair<const QStringList *, const QStringList *> parts[] = {
        {&a.works, &b.works},       {&a.calendar, &b.calendar}, {&a.notes, &b.notes},
        {&a.network, &b.network},   {&a.project, &b.project},   {&a.worksTable, &b.worksTable},
    };
    for (const auto &[x, y] : parts) {
        for (qsizetype i = 0; i < std::max(x->size(), y->size()); ++i) {
            const QString left = x->value(i, QStringLiteral("<none>"));
            const QString right = y->value(i, QStringLiteral("<none>"));
            if (left != right)
                return left + QStringLiteral("\n  ≠ ") + right;
        }
    }
    return {};
}

} // namespace varo
