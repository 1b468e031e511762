/*
 * Writes a plan as one XML document into an XmlSink: the root with its name and start date, then
 * calendar, display settings, works, notes of both charts, nodes and dummy works. Works go out as
 * a flat list, each parent before its children, so the outline is carried by their codes and
 * levels and not by nesting. Numbers and dates are turned into text by the shared m_text and
 * handed to the sink at once. A date that has no text does not fail the document: the date, or the
 * rest of that top-level work's outline, is left out and a line about it is added to m_skipped.
 * Writing a single work's outline raises an error instead.
 */
#include "interchange/xmlplanwriter.h"

#include "xml/xmlsink.h"

#include "base/vberror.h"
#include "model/ccalendar.h"
#include "model/cproject.h"
#include "model/ctasks.h"
#include "views/cdwlt.h"
#include "views/chdt.h"

#include <cmath>

namespace varo {

namespace {

//! The names of the document, spelled as readers expect them (case counts).
struct Tags
{
    // Shared by works, notes and dummy works, so a change of its spelling changes all three.
    const XmlTag id {QStringLiteral("id")};
    // Serves twice: as an attribute of the root for the plan's name and as an element of each
    // work.
    const XmlTag name {QStringLiteral("name")};
    const XmlTag wbs {QStringLiteral("wbs")};
    const XmlTag blevel {QStringLiteral("blevel")};
    const XmlTag kind {QStringLiteral("kind")};
    // The trailing underscore is only for C++, where break is a keyword, as template is further
    // down; the document's name has none.
    const XmlTag break_ {QStringLiteral("break")};
    const XmlTag join {QStringLiteral("join")};
    const XmlTag join1 {QStringLiteral("join1")};
    const XmlTag minspace {QStringLiteral("minspace")};
    const XmlTag rationcount {QStringLiteral("rationcount")};
    const XmlTag shorttime {QStringLiteral("shorttime")};
    const XmlTag template_ {QStringLiteral("template")};
    const XmlTag unit {QStringLiteral("unit")};
    const XmlTag wkerRate {QStringLiteral("wkerRate")};
    const XmlTag adjuste {QStringLiteral("adjuste")};
    const XmlTag adjusts {QStringLiteral("adjusts")};
    const XmlTag adjusttime {QStringLiteral("adjusttime")};
    const XmlTag breakinfo {QStringLiteral("breakinfo")};
    const XmlTag childnum {QStringLiteral("childnum")};
    const XmlTag contractid {QStringLiteral("contractid")};
    const XmlTag cx2 {QStringLiteral("cx2")};
    const XmlTag cy2 {QStringLiteral("cy2")};
    const XmlTag drawy {QStringLiteral("drawy")};
    const XmlTag drawnum {QStringLiteral("drawnum")};
    const XmlTag facte {QStringLiteral("facte")};
    const XmlTag facts {QStringLiteral("facts")};
    const XmlTag flow {QStringLiteral("flow")};
    const XmlTag flowinfo {QStringLiteral("flowinfo")};
    const XmlTag flowno {QStringLiteral("flowno")};
    const XmlTag forcetime {QStringLiteral("forcetime")};
    const XmlTag forcetime1 {QStringLiteral("forcetime1")};
    const XmlTag forcetype {QStringLiteral("forcetype")};
    const XmlTag ff {QStringLiteral("ff")};
    const XmlTag ft {QStringLiteral("ft")};
    const XmlTag layerinfo {QStringLiteral("layerinfo")};
    const XmlTag layerid {QStringLiteral("layerid")};
    const XmlTag ns {QStringLiteral("ns")};
    const XmlTag ne {QStringLiteral("ne")};
    const XmlTag maxwker {QStringLiteral("maxwker")};
    const XmlTag wkernum {QStringLiteral("wkernum")};
    const XmlTag plantime {QStringLiteral("plantime")};
    const XmlTag percent1 {QStringLiteral("percent1")};
    const XmlTag percent2 {QStringLiteral("percent2")};
    const XmlTag plane {QStringLiteral("plane")};
    const XmlTag plans {QStringLiteral("plans")};
    const XmlTag power {QStringLiteral("power")};
    const XmlTag remark {QStringLiteral("remark")};
    const XmlTag space {QStringLiteral("space")};
    const XmlTag tes {QStringLiteral("tes")};
    const XmlTag tef {QStringLiteral("tef")};
    const XmlTag tlf {QStringLiteral("tlf")};
    const XmlTag tls {QStringLiteral("tls")};
    const XmlTag wkamount {QStringLiteral("wkamount")};
    const XmlTag wktime {QStringLiteral("wktime")};
    const XmlTag waittime1 {QStringLiteral("waittime1")};
    const XmlTag waittime2 {QStringLiteral("waittime2")};
    const XmlTag painttes {QStringLiteral("painttes")};
    const XmlTag painttls {QStringLiteral("painttls")};
    const XmlTag dept {QStringLiteral("dept")};
    const XmlTag wdirt {QStringLiteral("wdirt")};
    const XmlTag qaim {QStringLiteral("qaim")};
    const XmlTag nameleft {QStringLiteral("nameleft")};
    // The capital R stands alone among the four name offsets, and since case counts it has to stay
    // as it is.
    const XmlTag nameRight {QStringLiteral("nameRight")};
    const XmlTag nametop {QStringLiteral("nametop")};
    const XmlTag namebottom {QStringLiteral("namebottom")};
    const XmlTag PlanGID {QStringLiteral("PlanGID")};
    const XmlTag readonly {QStringLiteral("readonly")};
    const XmlTag startdate {QStringLiteral("startdate")};
    const XmlTag enddate {QStringLiteral("enddate")};
    // Target of the processing instruction that opens the document, not an element.
    const XmlTag xml {QStringLiteral("xml")};
    const XmlTag root {QStringLiteral("root")};
    const XmlTag restdays {QStringLiteral("restdays")};
    const XmlTag restday {QStringLiteral("restday")};
    const XmlTag restweeklydays {QStringLiteral("restweeklydays")};
    const XmlTag restweeklyday {QStringLiteral("restweeklyday")};
    const XmlTag HdtOptions {QStringLiteral("HdtOptions")};
    const XmlTag HdtStyle {QStringLiteral("HdtStyle")};
    const XmlTag BarStyle {QStringLiteral("BarStyle")};
    const XmlTag TxtStyle {QStringLiteral("TxtStyle")};
    const XmlTag RulerStyle {QStringLiteral("RulerStyle")};
    const XmlTag tasks {QStringLiteral("tasks")};
    const XmlTag task {QStringLiteral("task")};
    const XmlTag HDT_txts {QStringLiteral("HDT_txts")};
    const XmlTag DWLT_txts {QStringLiteral("DWLT_txts")};
    const XmlTag DWLT_Nodes {QStringLiteral("DWLT_Nodes")};
    const XmlTag DWLT_dFws {QStringLiteral("DWLT_dFws")};
    const XmlTag txt {QStringLiteral("txt")};
    const XmlTag mText {QStringLiteral("mText")};
    const XmlTag MFONT {QStringLiteral("MFONT")};
    const XmlTag MFSIZE {QStringLiteral("MFSIZE")};
    const XmlTag Mcolor {QStringLiteral("Mcolor")};
    const XmlTag Mtop {QStringLiteral("Mtop")};
    const XmlTag Mleft {QStringLiteral("Mleft")};
    const XmlTag mWidth {QStringLiteral("mWidth")};
    const XmlTag MHEIGHT {QStringLiteral("MHEIGHT")};
    const XmlTag bnbold {QStringLiteral("bnbold")};
    const XmlTag bnItalic {QStringLiteral("bnItalic")};
    const XmlTag node {QStringLiteral("node")};
    const XmlTag n {QStringLiteral("n")};
    const XmlTag Nx {QStringLiteral("Nx")};
    const XmlTag Ny {QStringLiteral("Ny")};
    const XmlTag Text {QStringLiteral("Text")};
    // Used by nodes and by dummy works alike.
    const XmlTag color {QStringLiteral("color")};
    const XmlTag Stype {QStringLiteral("Stype")};
    const XmlTag CFwork {QStringLiteral("CFwork")};
    const XmlTag S {QStringLiteral("S")};
    const XmlTag E {QStringLiteral("E")};
    const XmlTag Mrel {QStringLiteral("Mrel")};
    const XmlTag Vh {QStringLiteral("Vh")};
    const XmlTag Y {QStringLiteral("Y")};
};

// The names are built once, on the first call, and shared by every writer after that; the language
// makes this first initialisation safe when threads meet in it. A work alone takes some seventy
// elements, so building the strings for each would be repeated for every work.
const Tags &tags()
{
    static const Tags names;
    return names;
}

//! A work's date that has no text, which ends the writing of the work's outline.
struct DateOutOfRange
{
    // Names the work and the element, without closing punctuation, because writeWorks and
    // writeTask each add their own ending to it.
    QString what;
};

} // namespace

XmlPlanWriter::XmlPlanWriter(const XmlPlanContent &content) : m_content(content) {}

// Each section method closes what it opened, so the sink is back at the root between calls and the
// last endElement here closes the root. The name and start date are attributes and therefore have
// to be given before the first section starts a child element.
void XmlPlanWriter::writeDocument(XmlSink &out)
{
    const Tags &t = tags();
    out.processingInstruction(t.xml, u"version=\"1.0\" standalone=\"yes\"");
    out.startElement(t.root);
    out.attribute(t.name, m_content.project.Name);
    try {
        // The text is made before the attribute is begun, so a date that cannot be written leaves
        // the root without a startdate, not with a half-written one. The rest of the document goes
        // on.
        const std::string_view start = m_text.date(m_content.project.StartDate);
        out.attribute(t.startdate, QString::fromLatin1(start.data(), qsizetype(start.size())));
    } catch (const VbError &) {
        m_skipped << QStringLiteral("工程的开始日期超出范围，没有写入");
    }
    writeCalendar(out);
    writeDisplay(out);
    writeWorks(out);
    writeNotes(t.HDT_txts, *m_content.barChart.DTXTS, out);
    writeNotes(t.DWLT_txts, *m_content.network.DTXTS, out);
    writeNodes(out);
    writeDummyWorks(out);
    out.endElement();
}

// Both lists go out even when empty. Rest days are dates; weekly rest days are the indexes of the
// flags that are set.
void XmlPlanWriter::writeCalendar(XmlSink &out)
{
    const Tags &t = tags();
    out.startElement(t.restdays);
    for (const double day : m_content.calendar.RestDays()) {
        try {
            // The date is formatted as an argument, before asciiElement runs, so a failing day
            // leaves no empty restday behind. Only that day is lost and the loop goes on with the
            // next.
            out.asciiElement(t.restday, m_text.date(day));
        } catch (const VbError &) {
            m_skipped << QStringLiteral("休息日 %1 超出日期范围，没有写入").arg(day);
        }
    }
    out.endElement();
    out.startElement(t.restweeklydays);
    // Only set flags are written, by index: with flags 0 and 6 set the section holds two elements,
    // "0" and "6". A flag that is off shows only by its absence.
    for (int16_t i = 0; i <= 13; ++i)
        if (m_content.calendar.GetWeeklyRest(i))
            out.asciiElement(t.restweeklyday, m_text.integer(i));
    out.endElement();
}

// These elements stand directly under the root, with no section around them. The texts are passed
// on as the content holds them; only HdtStyle is a number and is formatted here.
void XmlPlanWriter::writeDisplay(XmlSink &out)
{
    const Tags &t = tags();
    const PlanDisplayTexts &display = m_content.display;
    out.textElement(t.HdtOptions, display.HdtOptions);
    out.asciiElement(t.HdtStyle, m_text.integer(display.HdtStyle));
    out.textElement(t.BarStyle, display.BarStyle);
    out.textElement(t.TxtStyle, display.TxtStyle);
    out.textElement(t.RulerStyle, display.RulerStyle);
}

// The tasks element is written even when no work is, but ReadXmlPlan refuses such a document.
void XmlPlanWriter::writeWorks(XmlSink &out)
{
    out.startElement(tags().tasks);
    // Only top-level works are started from here; the others come out through their parents'
    // childTasks, and taking them from this list too would write them twice.
    for (const CTaskPtr &work : m_content.works)
        if (work && work->BLevel == 1) {
            // A cut ends just the outline it happened in. If 001 has the children 001001 and
            // 001002 and a date of 001001 fails, 001001 is closed early, 001002 is left out, and
            // the loop goes on with 002. The arguments bind to the literal before it is joined to
            // the cut, so a percent sign in a work's name within the cut is not taken for a place
            // marker.
            if (const QString cut = writeOutline(*work, out); !cut.isEmpty())
                m_skipped << cut + QStringLiteral("：这个工作余下的元素和顶层工作%1[%2]其后的子工作没有写入")
                                       .arg(work->Id)
                                       .arg(work->Name);
        }
    out.endElement();
}

// Writes the work and its subtree as bare task elements, without root or section. Here a cut is an
// error for the caller and leaves nothing in m_skipped; the elements sent before it have already
// gone to the sink, so the output is incomplete when this throws.
void XmlPlanWriter::writeTask(const CTask &work, XmlSink &out)
{
    if (const QString cut = writeOutline(work, out); !cut.isEmpty())
        throw VbError(VbError::Overflow, cut + u'。');
}

// Returns an empty text when the work and its whole subtree were written, otherwise the reason for
// the cut. Callers must stop at the first non-empty result, as the recursion does, so that no
// later work of the same outline follows a cut one.
QString XmlPlanWriter::writeOutline(const CTask &work, XmlSink &out)
{
    out.startElement(tags().task);
    try {
        writeTaskFields(work, out);
    } catch (const DateOutOfRange &cut) {
        // Closing the element keeps the document well-formed. The fields written before the bad
        // date stay: a failing forcetime leaves a task that holds id to flowno and nothing after.
        // Only DateOutOfRange is caught, so other errors pass through with the element still open.
        out.endElement();
        return cut.what;
    }
    out.endElement();
    // Children are written after their parent's element has ended, as its siblings, in depth-first
    // order: 001, 001001, 001002, then 002.
    for (const CTaskPtr &child : *work.childTasks)
        if (child)
            if (const QString cut = writeOutline(*child, out); !cut.isEmpty())
                return cut;
    return {};
}

// Writes the elements of one work in a fixed order. That order decides what survives a cut, since
// everything after the failing date is lost.
void XmlPlanWriter::writeTaskFields(const CTask &w, XmlSink &out)
{
    const Tags &t = tags();
    XmlFieldText &x = m_text;
    const auto date = [&x, &w](const XmlTag &tag, double serial) {
        try {
            // The conversion error is turned into a type of its own so that writeOutline can tell
            // a bad date from other errors of the same class. Passing name and tag to one arg call
            // fills both in a single pass, so a work's name containing "%3" is not replaced by the
            // tag.
            return x.date(serial);
        } catch (const VbError &) {
            throw DateOutOfRange {QStringLiteral("工作%1[%2]的 %3 日期超出范围").arg(w.Id).arg(w.Name, tag.name)};
        }
    };
    // An actual date on the zero day is one never set, and goes out as a bare time of day.
    const auto actualDate = [&date](const XmlTag &tag, double serial) {
        // Truncation takes every serial between -1 and 1 as the zero day: 0.75 gives 0 and goes
        // out as "0:00:00", its own fraction dropped, while 1.25 gives 1 and is formatted as a
        // date.
        return std::trunc(serial) == 0 ? std::string_view("0:00:00") : date(tag, serial);
    };
    // Free text goes through textElement; numbers, dates and booleans, whose characters are made
    // here, go through asciiElement. A field added later should keep to that split.
    out.asciiElement(t.id, x.integer(w.Id));
    out.textElement(t.name, w.Name);
    out.textElement(t.wbs, w.WBS);
    out.asciiElement(t.blevel, x.integer(w.BLevel));
    out.asciiElement(t.kind, x.integer(w.kind));
    out.asciiElement(t.break_, XmlFieldText::boolean(w.Break));
    out.textElement(t.join, w.join);
    out.textElement(t.join1, w.join1);
    out.asciiElement(t.minspace, x.single(w.MinSpace));
    out.asciiElement(t.rationcount, x.single(w.rationCount));
    out.asciiElement(t.shorttime, x.single(w.shortTime));
    out.textElement(t.template_, w.template_);
    out.textElement(t.unit, w.Unit);
    out.textElement(t.wkerRate, w.wkerRate);
    out.asciiElement(t.adjuste, x.single(w.adjustE));
    out.asciiElement(t.adjusts, x.single(w.adjustS));
    out.asciiElement(t.adjusttime, x.single(w.adjustTime));
    out.textElement(t.breakinfo, w.BreakInfo);
    out.asciiElement(t.childnum, x.integer(w.childNum));
    out.textElement(t.contractid, w.ContractID);
    out.asciiElement(t.cx2, x.integer(w.Cx2));
    out.asciiElement(t.cy2, x.integer(w.Cy2));
    out.asciiElement(t.drawy, x.integer(w.drawY));
    out.asciiElement(t.drawnum, x.integer(w.drawNum));
    out.asciiElement(t.facte, actualDate(t.facte, w.factE));
    out.asciiElement(t.facts, actualDate(t.facts, w.factS));
    out.asciiElement(t.flow, x.integer(w.Flow));
    out.textElement(t.flowinfo, w.FlowInfo);
    out.asciiElement(t.flowno, x.integer(w.FlowNo));
    // Unlike the actual dates, these two have no special case for the zero day: their serial goes
    // to the date conversion as it stands, and one it refuses cuts the outline.
    out.asciiElement(t.forcetime, date(t.forcetime, w.forceTime));
    out.asciiElement(t.forcetime1, date(t.forcetime1, w.forceTime1));
    out.asciiElement(t.forcetype, x.integer(w.forceType));
    out.asciiElement(t.ff, x.hundredths(w.FF));
    out.asciiElement(t.ft, x.hundredths(w.FT));
    out.textElement(t.layerinfo, w.layerInfo);
    out.asciiElement(t.layerid, x.integer(w.LayerID));
    out.asciiElement(t.ns, x.integer(w.Ns));
    out.asciiElement(t.ne, x.integer(w.Ne));
    out.asciiElement(t.maxwker, x.integer(w.MaxWker));
    out.asciiElement(t.wkernum, x.integer(w.wkerNum));
    out.asciiElement(t.plantime, x.hundredths(w.PlanTime));
    out.asciiElement(t.percent1, x.single(w.percent1));
    out.asciiElement(t.percent2, x.single(w.percent2));
    // Written as numbers, like the other calculated times, and not by the date lambda, so they
    // cannot cause a cut. The planned dates as such are startdate and enddate at the end.
    out.asciiElement(t.plane, x.hundredths(w.planE));
    out.asciiElement(t.plans, x.hundredths(w.planS));
    out.asciiElement(t.power, x.integer(w.power));
    out.textElement(t.remark, w.remark);
    out.textElement(t.space, w.Space);
    out.asciiElement(t.tes, x.hundredths(w.TES));
    out.asciiElement(t.tef, x.hundredths(w.TEF));
    out.asciiElement(t.tlf, x.hundredths(w.TLF));
    out.asciiElement(t.tls, x.hundredths(w.TLS));
    out.asciiElement(t.wkamount, x.single(w.wkAmount));
    out.asciiElement(t.wktime, x.single(w.wkTime));
    out.asciiElement(t.waittime1, x.single(w.waitTime1));
    out.asciiElement(t.waittime2, x.single(w.waitTime2));
    out.asciiElement(t.painttes, x.hundredths(w.PaintTES));
    out.asciiElement(t.painttls, x.hundredths(w.PaintTLS));
    out.textElement(t.dept, w.Dept);
    out.textElement(t.wdirt, w.Wdirt);
    out.textElement(t.qaim, w.Qaim);
    out.asciiElement(t.nameleft, x.integer(w.NameOffset.Left));
    out.asciiElement(t.nameRight, x.integer(w.NameOffset.Right));
    out.asciiElement(t.nametop, x.integer(w.NameOffset.Top));
    out.asciiElement(t.namebottom, x.integer(w.NameOffset.Bottom));
    // Belongs to the plan, not to the work: the same value is repeated in each task, as no element
    // outside the works carries it.
    out.textElement(t.PlanGID, m_content.planGID);
    out.asciiElement(t.readonly, XmlFieldText::boolean(w.readOnly));
    out.textElement(t.contractid, w.ContractID);
    double start = 0;
    double end = 0;
    // The dates are worked out from the project's start and not taken from stored fields. Being
    // last, a failure here costs this work one or both of these elements, but still leaves out the
    // works after it in the outline.
    w.getStartEnd(PlanDate, m_content.project.StartDate, start, end);
    out.asciiElement(t.startdate, date(t.startdate, start));
    out.asciiElement(t.enddate, date(t.enddate, end));
}

// Serves both charts, which differ only in the section's tag. A note has no dates, so nothing here
// adds to m_skipped. The id is written because ReplacePlanFromXml lets a note keep it if it is
// above zero and not yet held.
void XmlPlanWriter::writeNotes(const XmlTag &section, const CTxtS &notes, XmlSink &out)
{
    const Tags &t = tags();
    XmlFieldText &x = m_text;
    out.startElement(section);
    for (const CTxtPtr &note : notes) {
        if (!note)
            continue;
        out.startElement(t.txt);
        out.asciiElement(t.id, x.integer(note->Id));
        out.textElement(t.mText, note->mText);
        out.textElement(t.MFONT, note->MFONT);
        out.asciiElement(t.MFSIZE, x.integer(note->MFSIZE));
        out.asciiElement(t.Mcolor, x.integer(note->Mcolor));
        out.asciiElement(t.Mtop, x.single(note->Mtop));
        out.asciiElement(t.Mleft, x.single(note->Mleft));
        out.asciiElement(t.mWidth, x.integer(note->MWIDTH));
        out.asciiElement(t.MHEIGHT, x.integer(note->MHEIGHT));
        out.asciiElement(t.bnbold, XmlFieldText::boolean(note->bnbold));
        out.asciiElement(t.bnItalic, XmlFieldText::boolean(note->bnItalic));
        out.endElement();
    }
    out.endElement();
}

// Nodes are written in the order they are held, with no check for a number that occurs twice; on
// reading, ReadXmlPlan keeps the first of such nodes. Null entries are passed over, and an empty
// collection still gives its section.
void XmlPlanWriter::writeNodes(XmlSink &out)
{
    const Tags &t = tags();
    XmlFieldText &x = m_text;
    out.startElement(t.DWLT_Nodes);
    for (const CNodePtr &node : *m_content.network.dNodes) {
        if (!node)
            continue;
        out.startElement(t.node);
        out.asciiElement(t.n, x.integer(node->n));
        out.asciiElement(t.Nx, x.single(node->Nx));
        out.asciiElement(t.Ny, x.integer(node->Ny));
        out.textElement(t.Text, node->Text);
        out.asciiElement(t.color, x.integer(node->color));
        out.asciiElement(t.Stype, x.integer(node->Stype));
        out.endElement();
    }
    out.endElement();
}

// Follows the pattern of writeNodes: null entries are passed over and repeated ids are written as
// they are, of which ReadXmlPlan keeps the first.
void XmlPlanWriter::writeDummyWorks(XmlSink &out)
{
    const Tags &t = tags();
    XmlFieldText &x = m_text;
    out.startElement(t.DWLT_dFws);
    for (const CFworkPtr &dummy : *m_content.network.dFws) {
        if (!dummy)
            continue;
        out.startElement(t.CFwork);
        out.asciiElement(t.id, x.integer(dummy->Id));
        out.asciiElement(t.S, x.integer(dummy->S));
        out.asciiElement(t.E, x.integer(dummy->E));
        out.textElement(t.Mrel, dummy->Mrel);
        out.asciiElement(t.color, x.integer(dummy->c));
        out.asciiElement(t.Vh, x.integer(dummy->Vh));
        out.asciiElement(t.Y, x.integer(dummy->Y));
        out.endElement();
    }
    out.endElement();
}

} // namespace varo
