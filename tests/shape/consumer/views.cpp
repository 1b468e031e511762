// One member of each public header of the view models.
#include "consumer.h"

#include "model/ctask.h"
#include "model/ctasks.h"
#include "views/charteditenums.h"
#include "views/cdwlt.h"
#include "views/chdt.h"
#include "views/cpic.h"
#include "views/cpics.h"
#include "views/cresume.h"
#include "views/cresumes.h"
#include "views/crulerset.h"
#include "views/cswlt.h"
#include "views/ctimeruler.h"
#include "views/ctxt.h"
#include "views/ctxts.h"
#include "views/layoutrelations.h"
#include "views/czyt.h"
#include "views/djxstruct.h"
#include "views/linklineregistry.h"
#include "views/linkspanindex.h"
#include "views/notegeometry.h"
#include "views/picturesource.h"
#include "views/pointapi.h"
#include "views/swltlinkindex.h"
#include "views/timescaledview.h"
#include "views/zoom.h"

using namespace varo;

// The views are built without a plan or a window; where a list of works is needed, a single new
// work stands in for the plan.
void useViews(Checks &check)
{
    check(实工作 == 4, "chart edit kinds");
    CDWLT network;
    check(network.SeleCount() == 0, "double-code view");
    CHDT bars;
    bars.setHdtBarHeightCM(0.5);
    // Equality is sound here because 0.5 is exact in both float and double; a value such as 0.1
    // would differ between the two.
    check(bars.HdtBarHeightCM() == 0.5f, "bar-chart view");
    CPics pictures;
    pictures.AddEx(std::make_shared<CPic>(), QStringLiteral("1"));
    check(pictures.Count() == 1 && CPic().Id == 0, "pictures");
    CresumeS resumes;
    resumes.Add(std::make_shared<Cresume>());
    check(resumes.Count() == 1, "move records");
    CRulerSet axis;
    check(axis.GetDatePos(10) > 0, "time axis");
    CSWLT singleCode;
    // A zoom of 0 is not kept but read back as 1, the same rule that usableZoom is checked for at
    // the end.
    singleCode.setPFDSX(0);
    check(singleCode.PFDSX() == 1, "single-code view");
    check(CTimeRuler::ChineseNumber(3, 0) == QStringLiteral("三"), "time ruler");
    CTxt note;
    note.setDragEndPointX(4);
    check(note.DragEndPointX() == 4, "note");
    check(!HasLeaderEnd(CTxt()), "note geometry");
    CTxtS notes;
    notes.Add(QStringLiteral("note"), 0, 0, 100, 100, 0, QStringLiteral("SimSun"), 9);
    check(notes.Count() == 1, "notes");
    CZYT resources;
    check(resources.Rows == 0 && DJXStruct().Number == 0, "resource view");
    LinkLineRegistry links;
    links.AddDJXStructNew(0, 0, 10, 10, 1, 2);
    check(links.GetDJXCount() == 1, "link lines");
    // The same one-work list serves the three relation checks below, and none of them adds to it.
    CTasks shown;
    shown.Add(CTask::create());
    LinkSpanIndex spans;
    // Nothing has been drawn, so the check sets only an upper bound: with one work in the list,
    // zero visits or one are both accepted.
    check(spans.visits(shown, nullptr, std::nullopt, 0, 10).size() <= 1, "link spans");
    LayoutRelations relations;
    // The state is recorded first and compared next. The list must not be altered between the two
    // calls, or changed would have a difference to report.
    relations.madeFrom(shown);
    check(!relations.changed(shown), "layout relations");
    SwltLinkIndex swltLinks;
    // A link needs two works, so a list of one gives none.
    check(swltLinks.links(shown).empty(), "single-code links");
    check(PictureSource::readImage(QStringLiteral("/no/such/picture.png")).status == PictureSource::Missing,
          "picture source");
    check(POINTAPI {1, 2} == POINTAPI {1, 2}, "point");
    check(TimeScaledView::UnitY() > 0, "time-scaled view");
    check(usableZoom(0) == 1, "zoom");
}
