#pragma once

#include "device/surface.h"
#include "varo_core_export.h"

#include <QByteArray>
#include <QRect>
#include <optional>

namespace varo::wmf {

/*!
 * Replays a Windows metafile onto any surface: a recording of ours, a ".wmf"
 * picture note, or a saved placeable file. The bits come from outside, so
 * every length, count and object index is checked against the record that
 * holds it; what cannot be read is passed over.
 */
class VARO_CORE_EXPORT WmfPlayer
{
public:
    //! Plays \a bits (a placeable file, or bare metafile bits). With \a target,
    //! the picture's window (its extent record, else the placeable bounding
    //! box) is mapped onto that box; without it, coordinates are used as they
    //! are. False when \a bits is not a metafile.
    static bool play(const QByteArray &bits, gfx::Surface &surface, std::optional<QRect> target = std::nullopt);
};

} // namespace varo::wmf
