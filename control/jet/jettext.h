#pragma once

#include "varo_chart_export.h"

#include <QByteArrayView>
#include <QString>

namespace varo {

enum class JetVersion { Jet3, Jet4 };

namespace jettext {

/*!
 * A text as a Jet file stores it. Jet 3 keeps the bytes of the writer's
 * code page, CP936 for the plan files, whatever the file's sort order
 * says. Jet 4 keeps UTF-16LE; after the marker FF FE the text is
 * compressed: one byte per character, a zero byte switching between that
 * and two bytes per character.
 */
VARO_CHART_EXPORT QString decode(QByteArrayView bytes, JetVersion version);

} // namespace jettext

} // namespace varo
