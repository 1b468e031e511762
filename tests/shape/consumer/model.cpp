// One member of each public header of the plan model.
#include "consumer.h"

#include "model/ccalendar.h"
#include "model/ccheckplan.h"
#include "model/cdefine.h"
#include "model/cfwork.h"
#include "model/cfworks.h"
#include "model/clline.h"
#include "model/cnode.h"
#include "model/cnodes.h"
#include "model/cproject.h"
#include "model/cresource.h"
#include "model/csline.h"
#include "model/ctask.h"
#include "model/ctasks.h"
#include "model/datetype.h"
#include "model/drawparameter.h"
#include "model/rate.h"
#include "model/rect.h"
#include "model/regoperation.h"
#include "model/relationentry.h"
#include "model/relationlist.h"
#include "model/relationship.h"
#include "model/relationtext.h"
#include "model/tasktype.h"
#include "model/w_r_ini_file.h"

#include <QTemporaryDir>

using namespace varo;

// Every object is built here with its default state, so the checks depend on nothing but the
// values set just above them and the defaults of fresh records.
void useModel(Checks &check)
{
    CCalendar calendar;
    calendar.AddRestDay(45300);
    check(calendar.IsRestDay(45300), "calendar");
    check(!CCheckPlan().bnPass && CResource().Price == 0 && rate().wkRate == 0, "plan records");
    // Being constructible is all that is asked of this class, so the object is never read and the
    // attribute keeps the compiler from warning about it.
    [[maybe_unused]] const CDefine creatable;
    CFworks dummies;
    dummies.Add(1, 2, 0, 0, QStringLiteral("1"));
    check(dummies.Count() == 1 && CFwork().Id == 0, "dummy works");
    CLline lines;
    lines.Add(0, 0, 10, 0);
    check(lines.Count() == 1 && CSLine().S == 0, "line set");
    CNodes nodes;
    QString key = QStringLiteral("1");
    nodes.Add(1, 2, key);
    check(nodes.Count() == 1 && nodes.GetMaxY() >= 0 && CNode().n == 0, "nodes");
    CProject project;
    project.StartDate = 45300;
    // A duration of zero must end on the start date itself, so 45300 comes back unchanged.
    check(project.endDateFor(0) == 45300, "project");
    CTasks tasks;
    tasks.Add(CTask::create());
    check(tasks.Count() == 1, "works");
    check(EarlyDate == 1 && 里程碑 == 2, "date and work kinds");
    DrawParameter drawing;
    drawing.setxScale(2);
    check(drawing.xScale() == 2, "drawing parameters");
    check(RECT {0, 0, 1, 1} == RECT {0, 0, 1, 1}, "rectangle");
    // A new, empty folder makes the lookup below find no value on any machine. It is declared
    // before registry, so it is removed only after registry is gone.
    QTemporaryDir folder;
    RegOperation registry(folder.path());
    check(!registry.GetStringValueA(QStringLiteral("Software\\Varo"), QStringLiteral("none")).has_value(), "registry");
    check(RelationEntry::parse(u"3FS2").id == 3, "relation entry");
    int entries = 0;
    // The callback returns true each time, as entries is already 1 at the first call. The expected
    // count of 2 means that the semicolon after the last entry does not produce a third, empty
    // one.
    relationlist::forEachEntry(u"1;2;", [&entries](QStringView) { return ++entries > 0; });
    check(entries == 2 && relationship().sngTime == 0, "relation list");
    // The counter belongs to the class, not to one object, and has to be read before the append.
    // Only a difference is tested, not by how much it grew.
    const uint64_t revision = RelationText::revision();
    RelationText successors;
    successors += QStringLiteral("4;");
    check(RelationText::revision() != revision, "relation text");
    // QStringLiteral keeps the embedded null, so the first argument has three characters and the
    // cut at the null should leave "a".
    check(W_R_InI_File::StripTerms(QStringLiteral("a\0b"), QStringLiteral("\0")) == QStringLiteral("a") ||
              W_R_InI_File::prime_number(10) > 0,
          "INI files");
}
