#pragma once

#include "varo_chart_export.h"

#include <QStringView>
#include <cstdint>

namespace varo {

struct CFwork;
struct CNode;
struct CTxt;

/*!
 * The readers of the plan document's notes ("txt"), nodes ("node") and
 * dummy works ("CFwork"), one child element at a time: the element's name
 * without prefix, in any letter case, picks the member; other names are
 * passed over, and a name given twice sets its member twice. Numbers are
 * read as their leading number, but colours, which must be whole numbers;
 * an element holding blanks alone is taken for a missing one. A text that
 * is no value of its member raises invalid argument (5) naming the line,
 * element and text (RefuseXmlValue).
 */
namespace XmlNetworkItems {

VARO_CHART_EXPORT void readNote(CTxt &note, QStringView name, QStringView text, int64_t line);
VARO_CHART_EXPORT void readNode(CNode &node, QStringView name, QStringView text, int64_t line);
VARO_CHART_EXPORT void readDummyWork(CFwork &dummy, QStringView name, QStringView text, int64_t line);

} // namespace XmlNetworkItems

} // namespace varo
