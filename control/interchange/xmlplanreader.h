#pragma once

#include "varo_chart_export.h"

#include "interchange/xmlplanread.h"

namespace varo {

class WorkRowsWriter;
class XmlElementStream;

/*!
 * Reads the XML plan document \a in whole into a plan aside, checking it
 * as it goes, so that nothing of the open plan (\a current, read only)
 * changes before the document proved good. Sections are found by name
 * wherever they stand (the first of each name counts) and every child
 * element of a section is one item; a task's work is read by
 * XmlTaskReader, notes, nodes and dummy works by XmlNetworkItems. A node
 * number or dummy-work id given twice keeps its first item. With
 * \a ShowXH, works whose contract id is empty or "0" are numbered by their
 * place among the tasks, from 1. Works the document gives no id get ids
 * reserved above every id it gives; the plan's id ceiling ends at least at
 * the largest id.
 *
 * With \a rows, each work the document gives an id is handed to it as it is
 * made, and every one handed is written once the last work is made; the
 * others are those of XmlPlanRead::unnumbered.
 *
 * What cannot be read is passed over and listed in XmlPlanRead::skipped
 * with its element and line, as the rest is read: a value its member
 * cannot take, the plan cannot hold (XmlFieldRange) or its column cannot
 * keep (the member keeps its value), a
 * note, node or dummy work holding such a value (not added), a work whose
 * id an earlier work has (not added).
 *
 * Refused with invalid argument (5), its description saying why and where:
 * a text that is no well-formed XML or has a DOCTYPE, a document of
 * another kind (one whose top element is not "root" or holds no "tasks"),
 * and one whose "tasks" hold no work: it would leave the plan, or the
 * work it is imported under, without works.
 */
VARO_CHART_EXPORT XmlPlanRead ReadXmlPlan(XmlElementStream &in, const CProject &current, bool ShowXH,
                                          WorkRowsWriter *rows = nullptr);

//! ReadXmlPlan of the document's works alone, as an import takes them: its other sections are not read.
VARO_CHART_EXPORT XmlPlanRead ReadXmlPlanWorks(XmlElementStream &in, const CProject &current);

} // namespace varo
