#pragma once

#include "varo_chart_export.h"

#include <QStringView>
#include <cstdint>

namespace varo {

struct CFwork;
struct CNode;
struct CTxt;
class XmlSkipped;

/*!
 * The readers of the plan document's notes ("txt"), nodes ("node") and
 * dummy works ("CFwork"), one child element at a time: the element's name
 * without prefix, in any letter case, picks the member; other names are
 * passed over, and a name given twice sets its member twice. Numbers are
 * read as their leading number, but colours, which must be whole numbers;
 * an element holding blanks alone is taken for a missing one. A text that
 * is no value of its member, or longer than its column keeps, is told to
 * \a skipped with its line and element, and the reader gives false: the
 * item is then not added.
 */
namespace XmlNetworkItems {

VARO_CHART_EXPORT bool readNote(CTxt &note, QStringView name, QStringView text, int64_t line, XmlSkipped &skipped);
VARO_CHART_EXPORT bool readNode(CNode &node, QStringView name, QStringView text, int64_t line, XmlSkipped &skipped);
VARO_CHART_EXPORT bool readDummyWork(CFwork &dummy, QStringView name, QStringView text, int64_t line,
                                     XmlSkipped &skipped);

} // namespace XmlNetworkItems

} // namespace varo
