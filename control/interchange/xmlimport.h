#pragma once

#include "varo_chart_export.h"

#include <QString>

namespace varo {

struct InteractionState;
class PlanDocument;
class XmlElementStream;

/*!
 * Adds the works of the XML plan document \a XmlString to the plan; nothing
 * else of the document is read.
 *
 * Under the current work they take the place of its subworks: its earlier
 * subworks go, with their rows and every relation naming them, their codes
 * follow its code, and it becomes a summary. Without a current work the document's top-level works follow
 * the plan's last one, numbered on from its highest top-level code in the
 * order of their own codes, and their subworks with them.
 *
 * The works take new ids, 2 apart above every id in use, and their
 * relations among themselves follow them; an entry naming a work the
 * document lacks would name a work of this plan, so it is dropped and the
 * user told. The plan is calculated and saved, and \a planGID takes the plan
 * GID the works carry. A work's level is that of its code.
 *
 * The document is read and checked whole first, and refused with a message
 * that changes nothing: text that does not parse, a document of another
 * kind or without works (ReadXmlPlanWorks), two works with one code, a
 * code that is empty, begins with "cut" or lies under no work of the
 * document, new ids beyond 32767. A calculation that refuses the plan (a
 * cycle) puts the plan and the works table back as well, and so does one
 * that cannot take it (times past the last date), with the plan file
 * read's message. What the reader passes over (a bad value,
 * a work whose id another has) is told, with the relations dropped, in one
 * warning after the import.
 *
 * True on a completed import; false for an empty text and on a refusal.
 */
VARO_CHART_EXPORT bool ImportXML(PlanDocument &state, InteractionState &interaction, const QString &XmlString,
                                 QString &planGID);
//! ImportXML of the document \a in; a refusal names \a source, the document's file, unless it is empty.
VARO_CHART_EXPORT bool ImportXML(PlanDocument &state, InteractionState &interaction, XmlElementStream &in,
                                 QString &planGID, const QString &source);

} // namespace varo
